#pragma once

#include <QDialog>

struct Settings;
class QCheckBox;
class QSpinBox;
class QTabWidget;

// The ten options: five about behaviour, five naming the fields a search looks at, on the
// first page; the second page holds the security options (clipboard time, lock time, the
// format of new vaults). OK puts them into the settings it was given (written to the settings
// file at exit), Cancel leaves them.
// They do not touch the vault, so nothing is marked modified.
class COptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit COptionsDlg(Settings& settings, QWidget* parent = nullptr);

    // The box of the option with this settings name ("MaskPassword", "ffName", ...).
    QCheckBox* box(const char* name) const;
    QTabWidget* pages() const { return m_pages; }
    QSpinBox* clipboardTimeoutBox() const { return m_clipboardTimeout; }
    QSpinBox* lockAfterBox() const { return m_lockAfter; }
    QCheckBox* saveStrongBox() const { return m_saveStrong; }

    void OnOK();

private:
    struct Option
    {
        const char* name;
        bool* field;
        QCheckBox* box;
    };

    QWidget* makeSecurityPage();

    Settings& m_settings;
    QList<Option> m_options;
    QTabWidget* m_pages;
    QSpinBox* m_clipboardTimeout = nullptr;
    QSpinBox* m_lockAfter = nullptr;
    QCheckBox* m_saveStrong = nullptr;
};
