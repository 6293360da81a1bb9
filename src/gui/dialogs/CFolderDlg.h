#pragma once

#include <QDialog>

class CommentEdit;
struct VaultItem;

// Shows and edits the comment of one folder, the top folder included. Its name is a tree
// matter (Rename), not this dialog's.
class CFolderDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFolderDlg(VaultItem& folder, QWidget* parent = nullptr);

    CommentEdit* commentEdit() const { return m_comment; }

    // OK: the comment goes into the folder, which counts as modified now, changed or not.
    void OnOK();

private:
    VaultItem& m_folder;
    CommentEdit* m_comment;
};
