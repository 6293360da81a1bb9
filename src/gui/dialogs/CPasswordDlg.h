#pragma once

#include "app/Prompt.h"
#include "tree/EntryDraft.h"

#include <QDialog>

class CCommentPage;
class CExpirationPage;
class CMainPage;
class QTabWidget;

// The entry editor: every field of one password entry on three pages, "Main", "Comment" and
// "Expiration". The pages edit a working copy; the entry is written only by OK, which also
// keeps the password history and stamps the times. Cancel leaves the entry as it was.
class CPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    CPasswordDlg(const EntryDialogContext& context, Prompt& prompt, PasswordItem& item,
                 QWidget* parent = nullptr);
    ~CPasswordDlg() override;

    QTabWidget* tabs() const { return m_tabs; }
    CMainPage* mainPage() const { return m_mainPage; }
    CCommentPage* commentPage() const { return m_commentPage; }
    CExpirationPage* expirationPage() const { return m_expirationPage; }

    const EntryDialogContext& context() const { return m_context; }
    Prompt& prompt() const { return m_prompt; }

    // Out of sight after a copy, when the user asked for it: the window behind the editor
    // goes, and the editor with it, so the value can be pasted elsewhere.
    void minimizeMainWindow();

    // OK: the pages' values go into the entry.
    void OnOK();

private:
    EntryDialogContext m_context;
    Prompt& m_prompt;
    PasswordItem& m_item;
    EntryDraft m_draft;
    QTabWidget* m_tabs;
    CMainPage* m_mainPage;
    CCommentPage* m_commentPage;
    CExpirationPage* m_expirationPage;
};
