#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class Vault;
struct SecurityOptions;

// The slim bar above the tree while a vault in the legacy format is open: one sentence on why
// the format protects nothing, "Convert…" (Save As with the strong type chosen) and "Keep"
// (hides the bar for that file from now on, remembered in the options by absolute path).
// Hidden for a strong vault, for a new vault that is still empty or that will be saved strong,
// and for a file the user kept.
class LegacyFormatBar : public QWidget
{
    Q_OBJECT
public:
    LegacyFormatBar(Vault& vault, SecurityOptions& security, QWidget* parent = nullptr);

    // Whether the bar belongs on the screen for the vault as it is now.
    static bool wanted(const Vault& vault, const SecurityOptions& security);

signals:
    void convertRequested();

public slots:
    // Shows or hides the bar as the vault now wants it.
    void refresh();

private:
    void keep();

    Vault& m_vault;
    SecurityOptions& m_security;
    QLabel* m_text = nullptr;
    QPushButton* m_convert = nullptr;
    QPushButton* m_keep = nullptr;
    bool m_keptUnsaved = false; // "Keep" on a vault without a file yet
};
