#pragma once

#include <QDialog>

class Prompt;
class QLineEdit;

// Asks for the master password the vault is saved with, typed twice. It opens showing the
// current one in both fields; two empty fields leave the vault without one.
class CMasterPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    CMasterPasswordDlg(const QString& current, Prompt& prompt, QWidget* parent = nullptr);

    // After OK: the confirmed password.
    QString password() const;

    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* confirmEdit() const { return m_confirm; }

    // OK: a mismatch is reported and the dialog stays open with both fields as typed.
    void OnOK();

private:
    Prompt& m_prompt;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
};
