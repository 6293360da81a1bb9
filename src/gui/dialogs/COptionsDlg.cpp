#include "COptionsDlg.h"

#include "app/CTrovixDoc.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct OptionText
{
    const char* name;
    qint32 CTrovixDoc::*field;
    const char* caption; // translated where the box is made
};

const OptionText kBehaviour[] = {
    {"OpenRecentFile", &CTrovixDoc::OpenRecentFile,
     QT_TRANSLATE_NOOP("COptionsDlg", "Open recent file on starting")},
    {"MinimazeAfterCopy", &CTrovixDoc::MinimazeAfterCopy,
     QT_TRANSLATE_NOOP("COptionsDlg", "Minimize after copy")},
    {"MaskPassword", &CTrovixDoc::MaskPassword, QT_TRANSLATE_NOOP("COptionsDlg", "Mask password")},
    {"SaveOldPassword", &CTrovixDoc::SaveOldPassword,
     QT_TRANSLATE_NOOP("COptionsDlg", "Save old password")},
    {"ClearClipboard", &CTrovixDoc::ClearClipboard,
     QT_TRANSLATE_NOOP("COptionsDlg", "Clear Clipboard on closing")},
};

const OptionText kSearchFields[] = {
    {"ffName", &CTrovixDoc::ffName, QT_TRANSLATE_NOOP("COptionsDlg", "name")},
    {"ffLogin", &CTrovixDoc::ffLogin, QT_TRANSLATE_NOOP("COptionsDlg", "login")},
    {"ffURL", &CTrovixDoc::ffURL, QT_TRANSLATE_NOOP("COptionsDlg", "url")},
    {"ffCustom", &CTrovixDoc::ffCustom, QT_TRANSLATE_NOOP("COptionsDlg", "custom")},
    {"ffComment", &CTrovixDoc::ffComment, QT_TRANSLATE_NOOP("COptionsDlg", "comment")},
};

} // namespace

COptionsDlg::COptionsDlg(CTrovixDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("Options"));
    auto* layout = new QVBoxLayout(this);
    auto* searchFields = new QGroupBox(tr("Search fields"), this);
    searchFields->setObjectName(QStringLiteral("searchFields"));
    auto* searchLayout = new QVBoxLayout(searchFields);

    auto addBox = [this](const OptionText& option, QWidget* parent, QVBoxLayout* into) {
        auto* box = new QCheckBox(tr(option.caption), parent);
        box->setObjectName(QString::fromLatin1(option.name));
        // Any non-zero value is on, as the settings file may hold 2 or -1.
        box->setChecked(m_doc.*option.field != 0);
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
    for (const Option& option : m_options) {
        // A box left as it was keeps the stored number, so a 2 stays a 2.
        const bool on = option.box->isChecked();
        if (on != (m_doc.*option.field != 0))
            m_doc.*option.field = on ? 1 : 0;
    }
    accept();
}
