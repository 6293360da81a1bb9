#include "COptionsDlg.h"

#include "settings/Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct OptionText
{
    const char* name;
    bool* field;
    const char* caption; // translated where the box is made
};

} // namespace

COptionsDlg::COptionsDlg(Settings& settings, QWidget* parent) : QDialog(parent)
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
    auto* layout = new QVBoxLayout(this);
    auto* searchFields = new QGroupBox(tr("Search fields"), this);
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
        addBox(option, this, layout);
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
    layout->addSpacing(6);
    layout->addWidget(buttons);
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

void COptionsDlg::OnOK()
{
    for (const Option& option : m_options)
        *option.field = option.box->isChecked();
    accept();
}
