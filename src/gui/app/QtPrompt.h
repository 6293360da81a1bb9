#pragma once

#include "Prompt.h"

#include <QPointer>
#include <QWidget>

// The prompt seam on real widgets: message boxes owned by the main window.
class QtPrompt : public Prompt
{
public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void message(const QString& text, Icon icon = Icon::None) override;
    Answer question(const QString& text, Buttons buttons, Icon icon = Icon::Stop) override;

    bool runFolderDialog(VaultItem& folder) override;
    bool runEntryDialog(const EntryDialogContext& context, PasswordItem& entry) override;
    bool runOptionsDialog(Settings& settings) override;
    std::optional<QString> runMasterPasswordDialog(const QString& current) override;
    std::optional<QString> runOpenPasswordDialog(const QString& path) override;
    std::optional<QString> runGeneratorDialog(GeneratorChoices& choices) override;
    void runAboutDialog(DesktopServices& desktop) override;
    QString chooseVaultFile(FileDialog form, const QString& start) override;
    QString chooseFileToOpen(const QString& title, const QStringList& filters,
                             const QString& start) override;

private:
    // The window a box or dialog belongs to: the modal dialog in front, else the main window.
    QWidget* owner() const;

    QPointer<QWidget> m_parent;
};
