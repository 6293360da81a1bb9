#include "CExpirationPage.h"

#include "StepSpinBox.h"
#include "tree/EntryDraft.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <limits>

namespace {

// The date edit's lowest date stands for "no date": a time outside the years a date edit can
// show (a period of millions of days, forward or back).
const QDate kNoDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);

// The desktop's short date, but always with four-digit years: an expiry decades ahead must
// not read as one a century earlier.
QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QDateEdit* makeDateDisplay(QWidget* parent, const QString& name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(name);
    date->setReadOnly(true);
    date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    date->setFocusPolicy(Qt::NoFocus);
    date->setDateRange(kNoDate, kLastDate);
    date->setSpecialValueText(CExpirationPage::tr("none"));
    date->setDisplayFormat(shortDateFormat());
    return date;
}

void showTime(QDateEdit* date, std::optional<VaultTime> time)
{
    // Milliseconds must fit 64 bits for the conversion; beyond that no date edit could show
    // the year anyway.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
    QDate day;
    if (time && *time > -kLimit && *time < kLimit)
        day = QDateTime::fromSecsSinceEpoch(*time).date();
    date->setDate(day.isValid() && day > kNoDate && day <= kLastDate ? day : kNoDate);
}

} // namespace

CExpirationPage::CExpirationPage(QWidget* parent)
    : QWidget(parent), m_period(new StepSpinBox(this)),
      m_lastChanged(makeDateDisplay(this, QStringLiteral("lastChanged"))),
      m_expiration(makeDateDisplay(this, QStringLiteral("expiration"))),
      m_expirationLabel(new QLabel(tr("Expiration date"), this))
{
    setObjectName(QStringLiteral("expirationPage"));
    m_period->setObjectName(QStringLiteral("period"));
    m_expirationLabel->setObjectName(QStringLiteral("expirationLabel"));
    m_period->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    m_period->setStepRange(kStepLowest, kStepHighest);
    m_period->setAlignment(Qt::AlignRight);
    m_period->setMinimumWidth(
        m_period->fontMetrics().horizontalAdvance(QStringLiteral("-00000000000")));
    m_period->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* periodLabel = new QLabel(tr("Period (days)"), this);
    periodLabel->setObjectName(QStringLiteral("periodLabel"));
    periodLabel->setBuddy(m_period);
    auto* lastChangedLabel = new QLabel(tr("Last changed"), this);
    lastChangedLabel->setObjectName(QStringLiteral("lastChangedLabel"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(periodLabel);
    layout->addWidget(m_period, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(lastChangedLabel);
    layout->addWidget(m_lastChanged, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(m_expirationLabel);
    layout->addWidget(m_expiration, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Typed digits and arrow steps alike show the new date at once.
    connect(m_period, &QSpinBox::valueChanged, this, &CExpirationPage::OnPeriodChanged);
}

void CExpirationPage::load(const EntryDraft& draft)
{
    m_lastChangedTime = draft.lastChanged;
    showTime(m_lastChanged, draft.lastChanged);
    m_period->setValue(draft.periodDays);
    OnPeriodChanged();
}

void CExpirationPage::save(EntryDraft& draft) const
{
    // The last-changed time is only shown here; the expiry date is derived and never kept.
    // The field takes whole numbers only, and one left half-typed ("" or "-") returns to its
    // last whole number when the field loses the focus; value() is that number meanwhile.
    draft.periodDays = m_period->value();
}

void CExpirationPage::OnPeriodChanged()
{
    const qint32 period = m_period->value();
    showTime(m_expiration, ExpirationTime(m_lastChangedTime, period));
    m_expiration->setVisible(period != 0);
    m_expirationLabel->setVisible(period != 0);
}
