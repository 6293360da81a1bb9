#pragma once

#include "app/Commands.h"

#include <QObject>

class DesktopServices;
class TreeCtrl;

// The enable rules of the window's commands, applied to every action whenever the selection
// changes, the clipboard changes or a menu opens.
class CommandState : public QObject
{
    Q_OBJECT
public:
    CommandState(TreeCtrl& tree, CommandSet& commands, DesktopServices& desktop,
                 QObject* parent = nullptr);

    bool isCommandEnabled(CommandId id) const;
    void updateCommandUI();
    // The same, asking the clipboard again first (a menu opens, the clipboard changed).
    void refreshCommandUI();

private:
    TreeCtrl& m_tree;
    CommandSet& m_commands;
    DesktopServices& m_desktop;
    // Whether the clipboard holds text. Asking it means a round trip to whichever program
    // owns it, so that happens when it changes and when a menu opens, not at every selection.
    bool m_pasteAvailable = false;
};
