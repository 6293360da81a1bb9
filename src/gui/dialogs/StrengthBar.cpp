#include "StrengthBar.h"

#include "health/PasswordStrength.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kSteps = PasswordStrength::kMaxScore + 1;

// From red for "Very weak" to green for "Very strong"; dark enough to be seen on light and
// on dark window colours alike.
QColor levelColor(int level)
{
    static const QColor colors[kSteps] = {QColor(0xC6, 0x28, 0x28), QColor(0xE6, 0x51, 0x00),
                                          QColor(0xF9, 0xA8, 0x25), QColor(0x7C, 0xB3, 0x42),
                                          QColor(0x2E, 0x7D, 0x32)};
    return colors[qBound(0, level, kSteps - 1)];
}

} // namespace

// The five steps: as many filled as the level reaches, the rest hollow.
class StrengthBar::Meter : public QWidget
{
public:
    explicit Meter(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {100, 6}; }
    QSize minimumSizeHint() const override { return {kSteps * 6, 6}; }
    void setLevel(int level)
    {
        m_level = level;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int gap = 3;
        const int step = (width() - gap * (kSteps - 1)) / kSteps;
        // A faint shade of the text, which shows on light and dark windows alike.
        QColor hollow = palette().color(QPalette::WindowText);
        hollow.setAlphaF(0.2f);
        for (int i = 0; i < kSteps; ++i) {
            const QRect cell(i * (step + gap), 0, step, height());
            if (i <= m_level)
                painter.fillRect(cell, levelColor(m_level));
            else
                painter.fillRect(cell, hollow);
        }
    }

private:
    int m_level = -1;
};

StrengthBar::StrengthBar(QWidget* parent)
    : QWidget(parent), m_meter(new Meter(this)), m_words(new QLabel(this))
{
    setObjectName(QStringLiteral("strengthBar"));
    m_meter->setObjectName(QStringLiteral("strengthMeter"));
    m_words->setObjectName(QStringLiteral("strengthWords"));
    // Room for the longest words, so the bar keeps its length as they change.
    int widest = 0;
    for (int score = 0; score < kSteps; ++score)
        widest = qMax(widest, m_words->fontMetrics().horizontalAdvance(strengthWords(score)));
    m_words->setMinimumWidth(widest);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_meter, 1, Qt::AlignVCenter);
    layout->addWidget(m_words);
    setPassword({});
}

void StrengthBar::watch(QLineEdit* edit)
{
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { setPassword(text); });
    setPassword(edit->text());
}

void StrengthBar::setPassword(QStringView password)
{
    m_level = password.isEmpty() ? -1 : PasswordStrength::estimate(password).score;
    m_meter->setLevel(m_level);
    m_words->setText(words());
    //: How the strength bar is read out; %1 the strength in words
    setAccessibleName(tr("Password strength: %1").arg(words()));
}

QString StrengthBar::words() const
{
    return m_level < 0 ? QString() : strengthWords(m_level);
}

QString StrengthBar::strengthWords(int score)
{
    switch (qBound(0, score, PasswordStrength::kMaxScore)) {
    case 0:
        return tr("Very weak");
    case 1:
        return tr("Weak");
    case 2:
        return tr("Fair");
    case 3:
        return tr("Strong");
    default:
        return tr("Very strong");
    }
}
