#pragma once

#include <QDialog>

class CTrovixDoc;
class QCheckBox;

// The ten options: five about behaviour, five naming the fields a search looks at. OK puts
// them into the document (they are written to the settings file at exit), Cancel leaves it.
// They do not touch the vault, so nothing is marked modified.
class COptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit COptionsDlg(CTrovixDoc& doc, QWidget* parent = nullptr);

    // The box of the option with this settings name ("MaskPassword", "ffName", ...).
    QCheckBox* box(const char* name) const;

    void OnOK();

private:
    struct Option
    {
        const char* name;
        qint32 CTrovixDoc::*field;
        QCheckBox* box;
    };

    CTrovixDoc& m_doc;
    QList<Option> m_options;
};
