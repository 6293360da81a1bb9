#include "COptionsDlg.h"

#include "settings/Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct OptionText
{
    const char* name;
    bool* field;
    const char* caption; // translated where the box is made
};

} // namespace

COptionsDlg::COptionsDlg(Settings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_pages(new QTabWidget(this))
{
    SearchFields& search = settings.searchFields;
    const OptionText kBehaviour[] = {
        {"OpenRecentFile", &settings.openRecentFile,
         QT_TRANSLATE_NOOP("COptionsDlg", "Open recent file on starting")},
        {"MinimazeAfterCopy", &settings.minimizeAfterCopy,
         QT_TRANSLATE_NOOP("COptionsDlg", "Minimize after copy")},
        {"MaskPassword", &settings.maskPassword, QT_TRANSLATE_NOOP("COptionsDlg", "Mask password")},
        {"SaveOldPassword", &settings.saveOldPassword,
         QT_TRANSLATE_NOOP("COptionsDlg", "Save old password")},
        {"ClearClipboard", &settings.clearClipboard,
         QT_TRANSLATE_NOOP("COptionsDlg", "Clear Clipboard on closing")},
    };
    const OptionText kSearchFields[] = {
        {"ffName", &search.name, QT_TRANSLATE_NOOP("COptionsDlg", "name")},
        {"ffLogin", &search.login, QT_TRANSLATE_NOOP("COptionsDlg", "login")},
        {"ffURL", &search.url, QT_TRANSLATE_NOOP("COptionsDlg", "url")},
        {"ffCustom", &search.custom, QT_TRANSLATE_NOOP("COptionsDlg", "custom")},
        {"ffComment", &search.comment, QT_TRANSLATE_NOOP("COptionsDlg", "comment")},
    };
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("Options"));
    // The ten boxes keep the page they always had, now the first of two.
    auto* general = new QWidget(m_pages);
    general->setObjectName(QStringLiteral("generalPage"));
    auto* layout = new QVBoxLayout(general);
    auto* searchFields = new QGroupBox(tr("Search fields"), general);
    searchFields->setObjectName(QStringLiteral("searchFields"));
    auto* searchLayout = new QVBoxLayout(searchFields);

    auto addBox = [this](const OptionText& option, QWidget* parent, QVBoxLayout* into) {
        auto* box = new QCheckBox(tr(option.caption), parent);
        box->setObjectName(QString::fromLatin1(option.name));
        box->setChecked(*option.field);
        into->addWidget(box);
        m_options.append({option.name, option.field, box});
    };
    for (const OptionText& option : kBehaviour)
        addBox(option, general, layout);
    layout->addSpacing(4);
    layout->addWidget(searchFields);
    for (const OptionText& option : kSearchFields)
        addBox(option, searchFields, searchLayout);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addTab(general, tr("General"));
    m_pages->addTab(makeSecurityPage(), tr("Security"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_pages);
    outer->addSpacing(6);
    outer->addWidget(buttons);
    setMinimumWidth(280);

    m_options.constFirst().box->setFocus(Qt::OtherFocusReason);
}

QCheckBox* COptionsDlg::box(const char* name) const
{
    for (const Option& option : m_options)
        if (qstrcmp(option.name, name) == 0)
            return option.box;
    return nullptr;
}

QWidget* COptionsDlg::makeSecurityPage()
{
    const SecurityOptions& security = m_settings.security;
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("securityPage"));
    auto* form = new QFormLayout;
    m_clipboardTimeout = new QSpinBox(page);
    m_clipboardTimeout->setObjectName(QStringLiteral("clipboardTimeoutSeconds"));
    m_clipboardTimeout->setRange(0, SecurityOptions::kMaxClipboardTimeoutSeconds);
    //: The clipboard timeout of 0 seconds: copies stay until the program ends
    m_clipboardTimeout->setSpecialValueText(tr("Never"));
    //: After the number of seconds
    m_clipboardTimeout->setSuffix(tr(" s"));
    m_clipboardTimeout->setValue(security.clipboardTimeoutSeconds);
    form->addRow(tr("&Clear copied values after:"), m_clipboardTimeout);
    m_lockAfter = new QSpinBox(page);
    m_lockAfter->setObjectName(QStringLiteral("lockAfterMinutes"));
    m_lockAfter->setRange(0, SecurityOptions::kMaxLockAfterMinutes);
    //: The lock time of 0 minutes: the window never locks by itself
    m_lockAfter->setSpecialValueText(tr("Never"));
    //: After the number of minutes
    m_lockAfter->setSuffix(tr(" min"));
    m_lockAfter->setValue(security.lockAfterMinutes);
    form->addRow(tr("&Lock after no input for:"), m_lockAfter);
    m_saveStrong = new QCheckBox(tr("Save new vaults in the strong format"), page);
    m_saveStrong->setObjectName(QStringLiteral("saveNewVaultsStrong"));
    m_saveStrong->setChecked(security.saveNewVaultsStrong);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addSpacing(4);
    layout->addWidget(m_saveStrong);
    layout->addStretch(1);
    return page;
}

void COptionsDlg::OnOK()
{
    for (const Option& option : m_options)
        *option.field = option.box->isChecked();
    m_settings.security.clipboardTimeoutSeconds = m_clipboardTimeout->value();
    m_settings.security.lockAfterMinutes = m_lockAfter->value();
    m_settings.security.saveNewVaultsStrong = m_saveStrong->isChecked();
    accept();
}
