#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>

// Command identifiers. The standard commands keep the usual framework numbers and the
// program's own ones start at 32771, so a command is known by the same number everywhere.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_MASTER_PASSWORD = 32771,
    ID_OPTIONS = 32772,
    ID_ADD_PASSWORD = 32773,
    ID_ADD_FOLDER = 32774,
    ID_VIEW_EDIT = 32775,
    ID_RENAME = 32776,
    ID_DELETE = 32777,
    ID_COPY_LOGIN = 32778,
    ID_COPY_PASSWORD = 32779,
    ID_COPY_URL = 32780,
    ID_COPY_CUSTOM = 32781,
    ID_OPEN_URL = 32782,
    ID_FIND = 32783,
    ID_HELP = 32784,
    ID_FILE_IMPORT = 32790,
    ID_HEALTH_REPORT = 32791,
    ID_LOCK = 32785,
};

// A menu or bar layout: command ids in order, 0 for a separator.
using CommandLayout = QList<int>;

// One action per command, shared by the menus, the command bar, the pop-up menu and the
// keyboard, so a command has one enabled state wherever it appears.
class CommandSet : public QObject
{
    Q_OBJECT
public:
    // The actions belong to owner, whose window their shortcuts serve.
    explicit CommandSet(QWidget* owner);

    QAction* action(CommandId id) const { return m_actions.value(id); }
    const QList<CommandId>& ids() const { return m_ids; }

    struct Menu
    {
        const char* title; // English: CommandSet::tr() gives the shown title
        CommandLayout items;
    };
    static const QList<Menu>& menuBar();
    static const CommandLayout& popupMenu();
    static const CommandLayout& commandBar();

private:
    QHash<int, QAction*> m_actions;
    QList<CommandId> m_ids;
};
