#pragma once

#include <QWidget>

class CPasswordDlg;
class QLineEdit;
class QToolButton;
struct EntryDraft;

// The editor's "Main" page: login, password, URL and custom value, each with a copy button,
// and beside the password the generator, beside the URL the button that opens it.
class CMainPage : public QWidget
{
    Q_OBJECT
public:
    // showPlain: the password in clear, else one "*" per character. minimizeAfterCopy: the
    // copy buttons put the program out of sight after copying.
    CMainPage(CPasswordDlg& editor, bool showPlain, bool minimizeAfterCopy);

    void load(const EntryDraft& draft);
    void save(EntryDraft& draft) const;
    void focusLogin();

    QLineEdit* loginEdit() const { return m_login; }
    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* urlEdit() const { return m_url; }
    QLineEdit* customEdit() const { return m_custom; }

    // The buttons' commands. The copies and Open URL take the text as it stands in the edit.
    void OnCopy(QLineEdit* field);
    void OnGenerate();
    void OnOpenUrl();

private:
    QToolButton* makeButton(const QString& name, const QString& icon, const QString& tip);

    CPasswordDlg& m_editor;
    bool m_minimizeAfterCopy;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_url;
    QLineEdit* m_custom;
};
