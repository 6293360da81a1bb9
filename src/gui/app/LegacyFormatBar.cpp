#include "LegacyFormatBar.h"

#include "settings/TrovixSettings.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString keptName(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

LegacyFormatBar::LegacyFormatBar(Vault& vault, SecurityOptions& security, QWidget* parent)
    : QWidget(parent), m_vault(vault), m_security(security)
{
    setObjectName(QStringLiteral("legacyFormatBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    m_text = new QLabel(tr("Anyone who has this file can break its legacy format."), this);
    m_text->setObjectName(QStringLiteral("legacyFormatText"));
    // Wrapped to the window's width; the label's own size policy keeps its height-for-width,
    // so the bar grows a line rather than cut the sentence.
    m_text->setWordWrap(true);
    layout->addWidget(m_text, 1);
    m_convert = new QPushButton(tr("Convert…"), this);
    m_convert->setObjectName(QStringLiteral("legacyConvertButton"));
    m_convert->setToolTip(tr("Save the vault in the strong format"));
    layout->addWidget(m_convert);
    m_keep = new QPushButton(tr("Keep"), this);
    m_keep->setObjectName(QStringLiteral("legacyKeepButton"));
    m_keep->setToolTip(tr("Keep this file in the legacy format and hide this bar for it"));
    layout->addWidget(m_keep);

    connect(m_convert, &QPushButton::clicked, this, &LegacyFormatBar::convertRequested);
    connect(m_keep, &QPushButton::clicked, this, &LegacyFormatBar::keep);
    connect(&m_vault, &Vault::pathChanged, this, [this] {
        m_keptUnsaved = false;
        refresh();
    });
    connect(&m_vault, &Vault::formatChanged, this, &LegacyFormatBar::refresh);
    // A new vault gets the bar once it holds something that would be saved in the legacy format.
    TreeCtrl* tree = &m_vault.tree();
    connect(tree, &QAbstractItemModel::rowsInserted, this, &LegacyFormatBar::refresh);
    connect(tree, &QAbstractItemModel::rowsRemoved, this, &LegacyFormatBar::refresh);
    connect(tree, &QAbstractItemModel::modelReset, this, &LegacyFormatBar::refresh);
    refresh();
}

bool LegacyFormatBar::wanted(const Vault& vault, const SecurityOptions& security)
{
    if (vault.format() != VaultFormat::Legacy)
        return false;
    if (vault.path().isEmpty())
        return !security.saveNewVaultsStrong && vault.tree().count() > 1;
    return !security.keptLegacyVaults.contains(keptName(vault.path()));
}

void LegacyFormatBar::refresh()
{
    setVisible(wanted(m_vault, m_security) && !(m_keptUnsaved && m_vault.path().isEmpty()));
}

void LegacyFormatBar::keep()
{
    // A new vault has no file to remember: the bar goes until the vault has a file.
    if (m_vault.path().isEmpty()) {
        m_keptUnsaved = true;
    } else {
        const QString name = keptName(m_vault.path());
        if (!m_security.keptLegacyVaults.contains(name))
            m_security.keptLegacyVaults.append(name);
    }
    refresh();
}
