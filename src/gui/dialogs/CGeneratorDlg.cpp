#include "CGeneratorDlg.h"

#include "StepSpinBox.h"
#include "StrengthBar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

CGeneratorDlg::CGeneratorDlg(GeneratorChoices& choices, QWidget* parent)
    : QDialog(parent), m_choices(choices), m_upper(new QCheckBox(tr("A..Z"), this)),
      m_lower(new QCheckBox(tr("a..z"), this)), m_digits(new QCheckBox(tr("0..9"), this)),
      m_custom(new QCheckBox(tr("Custom"), this)), m_customChars(new QLineEdit(this)),
      m_length(new StepSpinBox(this)), m_password(new QLineEdit(this)),
      m_generate(new QPushButton(tr("Generate"), this))
{
    setObjectName(QStringLiteral("generatorDialog"));
    setWindowTitle(tr("Password Generator"));
    m_upper->setObjectName(QStringLiteral("upper"));
    m_lower->setObjectName(QStringLiteral("lower"));
    m_digits->setObjectName(QStringLiteral("digits"));
    m_custom->setObjectName(QStringLiteral("custom"));
    m_customChars->setObjectName(QStringLiteral("customChars"));
    m_length->setObjectName(QStringLiteral("length"));
    m_password->setObjectName(QStringLiteral("password"));
    m_generate->setObjectName(QStringLiteral("generate"));
    m_customChars->setAccessibleName(tr("Custom characters"));

    // Any length up to the generator's limit may be typed, a negative one too (it gives the
    // empty password); the arrows step within 0..100.
    m_length->setRange(std::numeric_limits<qint32>::min(), PasswordGenerator::kMaxLength);
    m_length->setStepRange(kStepLowest, kStepHighest);
    m_length->setMinimumWidth(
        m_length->fontMetrics().horizontalAdvance(QStringLiteral("-00000000000")));
    m_length->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Characters that look alike (l, 1, I; O, 0) are told apart in a fixed-width font.
    m_password->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_generate->setAutoDefault(false);

    auto* classes = new QGroupBox(this);
    classes->setObjectName(QStringLiteral("classes"));
    auto* classLayout = new QVBoxLayout(classes);
    classLayout->setSpacing(2);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_upper, m_lower, m_digits, m_custom, m_customChars})
        classLayout->addWidget(w);

    auto* lengthLabel = new QLabel(tr("Password length:"), this);
    lengthLabel->setObjectName(QStringLiteral("lengthLabel"));
    lengthLabel->setBuddy(m_length);
    auto* passwordLabel = new QLabel(tr("Password:"), this);
    passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    passwordLabel->setBuddy(m_password);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGeneratorDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    auto* charactersLabel = new QLabel(tr("Characters:"), this);
    charactersLabel->setObjectName(QStringLiteral("charactersLabel"));
    layout->addWidget(charactersLabel);
    layout->addWidget(classes);
    layout->addSpacing(4);
    layout->addWidget(lengthLabel);
    layout->addWidget(m_length, 0, Qt::AlignLeft);
    layout->addSpacing(4);
    layout->addWidget(passwordLabel);
    layout->addWidget(m_password);
    auto* strength = new StrengthBar(this);
    strength->watch(m_password);
    layout->addWidget(strength);
    layout->addStretch(1);
    layout->addSpacing(6);
    // "Generate" on its own at the left, apart from the buttons that close the dialog.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_generate);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    setMinimumWidth(320);

    setTabOrder(m_upper, m_lower);
    setTabOrder(m_lower, m_digits);
    setTabOrder(m_digits, m_custom);
    setTabOrder(m_custom, m_customChars);
    setTabOrder(m_customChars, m_length);
    setTabOrder(m_length, m_password);
    setTabOrder(m_password, m_generate);
    setTabOrder(m_generate, ok);
    setTabOrder(ok, cancel);

    // A class click makes a new password at once; a new custom text or a typed length waits
    // for the next one.
    for (QCheckBox* box : {m_upper, m_lower, m_digits, m_custom})
        connect(box, &QCheckBox::clicked, this, &CGeneratorDlg::OnGenerate);
    connect(m_generate, &QPushButton::clicked, this, &CGeneratorDlg::OnGenerate);
    connect(m_length, &StepSpinBox::stepped, this, &CGeneratorDlg::OnGenerate);

    showChoices(m_choices);
    OnGenerate();
    m_password->setFocus(Qt::OtherFocusReason);
}

GeneratorChoices CGeneratorDlg::choices() const
{
    GeneratorChoices c;
    // A length being typed ("" or "-") counts as the last whole number the field held.
    c.length = m_length->value();
    c.lower = m_lower->isChecked();
    c.digits = m_digits->isChecked();
    c.upper = m_upper->isChecked();
    c.custom = m_custom->isChecked();
    c.customChars = m_customChars->text();
    return c;
}

void CGeneratorDlg::showChoices(const GeneratorChoices& c)
{
    m_length->setValue(c.length);
    m_lower->setChecked(c.lower);
    m_digits->setChecked(c.digits);
    m_upper->setChecked(c.upper);
    m_custom->setChecked(c.custom);
    // Setting the same text again would move the cursor and drop the field's undo steps.
    if (m_customChars->text() != c.customChars)
        m_customChars->setText(c.customChars);
}

void CGeneratorDlg::OnGenerate()
{
    GeneratorChoices c = choices();
    const QString password = PasswordGenerator::generate(c);
    // The controls show the choices the password was made with: "A..Z" ticked again when the
    // pool was empty, and the length field its number once more.
    showChoices(c);
    m_password->setText(password);
    m_password->selectAll();
}

void CGeneratorDlg::OnOK()
{
    m_choices = choices();
    m_accepted = m_password->text();
    accept();
}
