/*
 * Pairs each command id with its controller call and connects each action's triggered signal to
 * it. The connection ends any open label edit first, through a lambda. Pane switching and the
 * view's own signals are connected directly, without that step. Every lambda holds references to
 * the controllers, view and window, so those must outlive the connections. Using the view or
 * splitter as context ends each connection when that object is destroyed.
 */
#include "CommandRouter.h"

#include "Controllers.h"
#include "app/Commands.h"
#include "app/FinderSplitter.h"
#include "tree/CTrovixView.h"

#include <functional>

void routeCommands(CommandSet& commands, Controllers& c, CTrovixView& view,
                   FinderSplitter& splitter, QWidget& window)
{
    // The table is local; only the handlers copied out of it survive the call.
    const QList<QPair<CommandId, std::function<void()>>> routes = {
        {ID_FILE_NEW, [&c] { c.files.OnFileNew(); }},
        {ID_FILE_OPEN, [&c] { c.files.OnFileOpen(); }},
        {ID_FILE_SAVE, [&c] { c.files.OnFileSave(); }},
        {ID_FILE_SAVE_AS, [&c] { c.files.OnFileSaveAs(); }},
        {ID_FILE_IMPORT, [&c] { c.imports.OnImport(); }},
        {ID_HEALTH_REPORT, [&c] { c.health.OnHealthReport(); }},
        // Closing the window asks about unsaved changes, as closing it any other way does.
        {ID_APP_EXIT, [&window] { window.close(); }},
        {ID_MASTER_PASSWORD, [&c] { c.edit.OnMasterPassword(); }},
        {ID_OPTIONS, [&c] { c.edit.OnOptions(); }},
        {ID_LOCK, [&c] { c.lock.OnLock(); }},
        {ID_ADD_PASSWORD, [&c] { c.edit.OnAddPassword(); }},
        {ID_ADD_FOLDER, [&c] { c.edit.OnAddFolder(); }},
        {ID_VIEW_EDIT, [&c] { c.edit.OnViewEdit(); }},
        {ID_RENAME, [&c] { c.edit.OnRename(); }},
        {ID_DELETE, [&c] { c.edit.OnDelete(true); }},
        {ID_EDIT_CUT, [&c] { c.clipboard.OnEditCut(); }},
        {ID_EDIT_COPY, [&c] { c.clipboard.OnEditCopy(); }},
        {ID_EDIT_PASTE, [&c] { c.clipboard.OnEditPaste(); }},
        {ID_COPY_LOGIN, [&c] { c.fields.OnCopyLogin(); }},
        {ID_COPY_PASSWORD, [&c] { c.fields.OnCopyPassword(); }},
        {ID_COPY_URL, [&c] { c.fields.OnCopyUrl(); }},
        {ID_COPY_CUSTOM, [&c] { c.fields.OnCopyCustom(); }},
        {ID_OPEN_URL, [&c] { c.fields.OnOpenUrl(); }},
        {ID_FIND, [&c] { c.search.OnFind(); }},
        {ID_HELP, [&c] { c.fields.OnHelp(); }},
    };
    for (const auto& [id, handler] : routes) {
        QObject::connect(commands.action(id), &QAction::triggered, &view,
                         [&view, handler = handler] {
                             // Ending the edit before the handler runs means the command sees the
                             // tree with the typed label already applied, not half-edited.
                             view.finishLabelEdit();
                             handler();
                         });
    }
    // These two skip the label-edit step, so moving between panes leaves an edit box as it is.
    QObject::connect(commands.action(ID_NEXT_PANE), &QAction::triggered, &splitter,
                     &FinderSplitter::nextPane);
    QObject::connect(commands.action(ID_PREV_PANE), &QAction::triggered, &splitter,
                     &FinderSplitter::previousPane);
    // The view's own requests: Enter or a double click on an entry, and a finished label edit.
    QObject::connect(&view, &CTrovixView::openItemRequested, &view, [&c] { c.edit.OnViewEdit(); });
    // The persistent index still names the edited item if rows moved meanwhile; a missing text,
    // meaning a cancelled edit, is passed on as it came.
    QObject::connect(&view, &CTrovixView::labelEditEnded, &view,
                     [&c](const QPersistentModelIndex& index, const std::optional<QString>& text) {
                         c.edit.OnEndLabelEdit(index, text);
                     });
    // Undo (ID_EDIT_UNDO) has no handler on purpose. About is the application's.
}
