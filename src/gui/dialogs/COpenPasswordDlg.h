#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// Asks for the password of the vault being opened, naming its file. It only hands the text
// over; whether it opens the vault is found out when the file is decrypted.
class COpenPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit COpenPasswordDlg(const QString& path, QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return m_password; }
    QPlainTextEdit* pathBox() const { return m_path; }

    // After OK: the text as it stands, empty or not.
    QString password() const;
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_path;
    QLineEdit* m_password;
};
