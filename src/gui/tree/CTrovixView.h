#pragma once

#include "app/Commands.h"
#include "app/FinderSplitter.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <optional>

class CTrovixDoc;
class LongPress;
class Prompt;
class QMenu;
class SearchIndex;
class TreeCtrl;
class TreeNode;
class VaultSession;
struct PasswordItem;

// The tree of folders and password entries, and the handler of every command of the window
// (About excepted). It shows the core's TreeCtrl; the labels and the order live only there.
class CTrovixView : public QTreeView
{
    Q_OBJECT
public:
    CTrovixView(CTrovixDoc& doc, Prompt& prompt, QWidget* parent = nullptr);
    ~CTrovixView() override;

    TreeCtrl& tree() const { return *m_tree; }
    // The file commands' rules and the vault state they keep.
    VaultSession& session() const { return *m_session; }
    CTrovixDoc& document() const { return m_doc; }

    // Wiring done by the main frame before the initial update.
    void setCommands(CommandSet* commands) { m_commands = commands; }
    void setFinderSplitter(FinderSplitter* splitter) { m_splitter = splitter; }
    // A vault named on the command line, opened once the window shows.
    void setStartupVault(const QString& path) { m_startupVault = path; }

    // Builds the empty tree (the root alone, selected), the images and the pop-up menu.
    void OnInitialUpdate();

    // Enable rules, applied to every action whenever the selection changes or a menu opens.
    bool isCommandEnabled(CommandId id) const;
    void updateCommandUI();
    // The same, asking the clipboard again first (a menu opens, the clipboard changed).
    void refreshCommandUI();
    bool labelEditingEnabled() const { return m_editLabels; }
    bool isEditingLabel() const { return state() == EditingState; }
    QMenu* popupMenu() const { return m_popup; }
    // Ends a label edit in progress as if the user had pressed Enter.
    void finishLabelEdit();
    // The long press that opens the pop-up menu.
    LongPress* longPress() const { return m_longPress; }

    // Editing commands.
    void OnAddPassword();
    void OnAddFolder();
    void OnViewEdit();
    void OnRename();
    void OnDelete(bool confirm = true);
    bool OnBeginLabelEdit(const QModelIndex& index) const;
    void OnEndLabelEdit(const QPersistentModelIndex& edited, const std::optional<QString>& text);

    // Dialog and find bar commands.
    void OnMasterPassword();
    void OnOptions();
    void OnFind();
    // Selects the next item whose fields chosen in the options contain text: from the root,
    // or from the item after the selection; without a match the selection stays.
    void FindItem(const QString& text, bool fromTop);

    // File, clipboard and field commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnAppExit();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnCopyLogin();
    void OnCopyPassword();
    void OnCopyUrl();
    void OnCopyCustom();
    void OnOpenUrl();
    void OnHelp();

    // The open at start-up; the main window runs it once, when it first shows on the screen.
    void OnStartupOpen();
    // The start-up open has run to its end.
    bool startupOpenDone() const { return m_startupOpenDone; }

    using QTreeView::edit;

signals:
    // The selection or the clipboard changed: enable states need a look.
    void commandStateChanged();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TreeNode* selectedNode() const;
    // A key that belongs to one of the window's commands.
    bool isCommandKey(const QKeyEvent* event) const;
    void addItem(bool folder);
    void enableLabelEditing();
    void showPopup(const QPoint& globalPos);
    void copyField(QString PasswordItem::*field);

    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    TreeCtrl* m_tree;
    // The find bar's flat copy of the tree's text, made at the first search.
    SearchIndex* m_searchIndex = nullptr;
    std::unique_ptr<VaultSession> m_session;
    QPointer<CommandSet> m_commands;
    QPointer<FinderSplitter> m_splitter;
    QMenu* m_popup = nullptr;
    LongPress* m_longPress = nullptr;
    QString m_startupVault;
    bool m_editLabels = false;
    bool m_startupOpenDone = false;
    // Whether the clipboard holds text. Asking it means a round trip to whichever program
    // owns it, so that happens when it changes and when a menu opens, not at every selection.
    bool m_pasteAvailable = false;

    // The label edit in progress: the edited item, its editor, and the committed text.
    struct LabelEdit
    {
        QPersistentModelIndex index;
        QPointer<QWidget> editor;
        std::optional<QString> text;
    };
    std::optional<LabelEdit> m_labelEdit;
};
