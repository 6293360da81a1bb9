#include "Commands.h"

#include "AppIcons.h"

#include <QKeySequence>
#include <QWidget>

namespace {

struct CommandInfo
{
    CommandId id;
    const char* objectName;
    const char* text; // English, translated under CommandSet when the action is made
    const char* icon; // resource icon name, or null
    QList<QKeySequence> keys;
};

// Captions and keys. Beyond the classic table (Ctrl+N/O/S, Ctrl+X/C/V with their
// Shift+Delete, Ctrl+Insert and Shift+Insert twins, Ctrl+Z and Alt+Backspace, F6 and
// Shift+F6) the desktop's usual keys are added: Save As, Quit, Delete, F2, Find and F1, and
// keys for the three field copies used most. Those keep clear of Ctrl+U and Ctrl+K, which
// line edits take on Linux desktops, and of Ctrl+Shift+U, which input methods take.
const QList<CommandInfo>& commandTable()
{
    static const QList<CommandInfo> table = {
        {ID_FILE_NEW,
         "actionNew",
         QT_TRANSLATE_NOOP("CommandSet", "&New"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_OPEN,
         "actionOpen",
         QT_TRANSLATE_NOOP("CommandSet", "&Open"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_SAVE,
         "actionSave",
         QT_TRANSLATE_NOOP("CommandSet", "&Save"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ID_FILE_SAVE_AS,
         "actionSaveAs",
         QT_TRANSLATE_NOOP("CommandSet", "Save &As..."),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {ID_FILE_IMPORT,
         "actionImport",
         QT_TRANSLATE_NOOP("CommandSet", "&Import..."),
         nullptr,
         {}},
        {ID_MASTER_PASSWORD,
         "actionMasterPassword",
         QT_TRANSLATE_NOOP("CommandSet", "Master Password"),
         nullptr,
         {}},
        {ID_OPTIONS, "actionOptions", QT_TRANSLATE_NOOP("CommandSet", "Options"), nullptr, {}},
        {ID_LOCK,
         "actionLock",
         QT_TRANSLATE_NOOP("CommandSet", "&Lock"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_L)}},
        {ID_APP_EXIT,
         "actionExit",
         QT_TRANSLATE_NOOP("CommandSet", "E&xit"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {ID_ADD_PASSWORD,
         "actionAddPassword",
         QT_TRANSLATE_NOOP("CommandSet", "Add &Password"),
         "key-add",
         {}},
        {ID_ADD_FOLDER,
         "actionAddFolder",
         QT_TRANSLATE_NOOP("CommandSet", "Add &Folder"),
         "folder-add",
         {}},
        {ID_VIEW_EDIT, "actionViewEdit", QT_TRANSLATE_NOOP("CommandSet", "View/Edit"), "edit", {}},
        {ID_RENAME,
         "actionRename",
         QT_TRANSLATE_NOOP("CommandSet", "&Rename"),
         nullptr,
         {QKeySequence(Qt::Key_F2)}},
        {ID_EDIT_CUT,
         "actionCut",
         QT_TRANSLATE_NOOP("CommandSet", "Cut"),
         "cut",
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_COPY,
         "actionCopy",
         QT_TRANSLATE_NOOP("CommandSet", "Copy"),
         "copy",
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_PASTE,
         "actionPaste",
         QT_TRANSLATE_NOOP("CommandSet", "Paste"),
         "paste",
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_DELETE,
         "actionDelete",
         QT_TRANSLATE_NOOP("CommandSet", "&Delete"),
         nullptr,
         {QKeySequence(Qt::Key_Delete)}},
        {ID_COPY_LOGIN,
         "actionCopyLogin",
         QT_TRANSLATE_NOOP("CommandSet", "Copy Login"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_B)}},
        {ID_COPY_PASSWORD,
         "actionCopyPassword",
         QT_TRANSLATE_NOOP("CommandSet", "Copy Password"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_COPY_URL,
         "actionCopyUrl",
         QT_TRANSLATE_NOOP("CommandSet", "Copy URL"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
        {ID_COPY_CUSTOM,
         "actionCopyCustom",
         QT_TRANSLATE_NOOP("CommandSet", "Copy Custom"),
         nullptr,
         {}},
        {ID_OPEN_URL, "actionOpenUrl", QT_TRANSLATE_NOOP("CommandSet", "Open URL"), nullptr, {}},
        {ID_HEALTH_REPORT,
         "actionHealthReport",
         QT_TRANSLATE_NOOP("CommandSet", "&Health Report..."),
         nullptr,
         {}},
        {ID_FIND,
         "actionFind",
         QT_TRANSLATE_NOOP("CommandSet", "Find"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {ID_HELP,
         "actionHelp",
         QT_TRANSLATE_NOOP("CommandSet", "Help"),
         nullptr,
         {QKeySequence(Qt::Key_F1)}},
        {ID_APP_ABOUT, "actionAbout", QT_TRANSLATE_NOOP("CommandSet", "About"), "about", {}},
        // Keys without a menu item. Undo has no handler: its keys are taken and do nothing.
        {ID_EDIT_UNDO,
         "actionUndo",
         QT_TRANSLATE_NOOP("CommandSet", "Undo"),
         nullptr,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_NEXT_PANE,
         "actionNextPane",
         QT_TRANSLATE_NOOP("CommandSet", "Next Pane"),
         nullptr,
         {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE,
         "actionPreviousPane",
         QT_TRANSLATE_NOOP("CommandSet", "Previous Pane"),
         nullptr,
         {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    return table;
}

} // namespace

CommandSet::CommandSet(QWidget* owner) : QObject(owner)
{
    for (const CommandInfo& info : commandTable()) {
        auto* action = new QAction(tr(info.text), owner);
        action->setObjectName(QLatin1String(info.objectName));
        if (info.icon)
            action->setIcon(loadIcon(QLatin1String(info.icon)));
        action->setShortcuts(info.keys);
        // Every pane of the window serves every key, so commands reach the tree whichever
        // pane holds the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(action);
        m_actions.insert(info.id, action);
        m_ids.append(info.id);
    }
}

const QList<CommandSet::Menu>& CommandSet::menuBar()
{
    static const QList<Menu> menus = {
        {QT_TRANSLATE_NOOP("CommandSet", "&File"),
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_IMPORT, 0,
          ID_MASTER_PASSWORD, ID_OPTIONS, 0, ID_LOCK, 0, ID_APP_EXIT}},
        {QT_TRANSLATE_NOOP("CommandSet", "&Edit"),
         {ID_ADD_PASSWORD, ID_ADD_FOLDER, 0, ID_VIEW_EDIT, ID_RENAME, 0, ID_EDIT_CUT, ID_EDIT_COPY,
          ID_EDIT_PASTE, ID_DELETE}},
        {QT_TRANSLATE_NOOP("CommandSet", "&Actions"),
         {ID_COPY_LOGIN, ID_COPY_PASSWORD, ID_COPY_URL, ID_COPY_CUSTOM, ID_OPEN_URL, 0, ID_FIND, 0,
          ID_HEALTH_REPORT}},
        {QT_TRANSLATE_NOOP("CommandSet", "&Help"), {ID_HELP, ID_APP_ABOUT}},
    };
    return menus;
}

const CommandLayout& CommandSet::popupMenu()
{
    static const CommandLayout items = {ID_ADD_PASSWORD, ID_ADD_FOLDER, ID_VIEW_EDIT,
                                        ID_RENAME,       ID_DELETE,     0,
                                        ID_EDIT_CUT,     ID_EDIT_COPY,  ID_EDIT_PASTE};
    return items;
}

const CommandLayout& CommandSet::commandBar()
{
    static const CommandLayout buttons = {ID_ADD_FOLDER, ID_ADD_PASSWORD, ID_VIEW_EDIT,  0,
                                          ID_EDIT_CUT,   ID_EDIT_COPY,    ID_EDIT_PASTE, 0,
                                          ID_APP_ABOUT};
    return buttons;
}
