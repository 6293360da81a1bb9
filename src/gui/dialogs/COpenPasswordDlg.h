#pragma once

#include <QDialog>

class CTrovixDoc;
class QLineEdit;
class QPlainTextEdit;

// Asks for the password of the vault being opened, naming its file. It only hands the text
// over; whether it opens the vault is found out when the file is decrypted.
class COpenPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit COpenPasswordDlg(CTrovixDoc& doc, QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return m_password; }
    QPlainTextEdit* pathBox() const { return m_path; }

    // OK: the text goes to the document's enteredPassword as it stands, empty or not.
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CTrovixDoc& m_doc;
    QPlainTextEdit* m_path;
    QLineEdit* m_password;
};
