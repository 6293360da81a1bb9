#pragma once

#include <QDialog>

struct Settings;
class QCheckBox;

// The ten options: five about behaviour, five naming the fields a search looks at. OK puts
// them into the settings it was given (written to the settings file at exit), Cancel leaves
// them.
// They do not touch the vault, so nothing is marked modified.
class COptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit COptionsDlg(Settings& settings, QWidget* parent = nullptr);

    // The box of the option with this settings name ("MaskPassword", "ffName", ...).
    QCheckBox* box(const char* name) const;

    void OnOK();

private:
    struct Option
    {
        const char* name;
        bool* field;
        QCheckBox* box;
    };

    QList<Option> m_options;
};
