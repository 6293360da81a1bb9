#pragma once

#include <QDialog>

class CTrovixDoc;
class Prompt;
class QLineEdit;

// Sets the master password the vault is saved with, typed twice. It opens showing the
// current one in both fields; two empty fields leave the vault without one.
class CMasterPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    CMasterPasswordDlg(CTrovixDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    // Takes a confirmed password; only a different one marks the vault modified.
    static void storePassword(CTrovixDoc& doc, const QString& password);

    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* confirmEdit() const { return m_confirm; }

    // OK: a mismatch is reported and the dialog stays open with both fields as typed.
    void OnOK();

private:
    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
};
