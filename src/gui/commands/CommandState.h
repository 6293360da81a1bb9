#pragma once

#include "app/Commands.h"

#include <QObject>

#include <functional>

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
    // Whether Lock can run now (the vault has a master password).
    void setLockCheck(std::function<bool()> canLock) { m_canLock = std::move(canLock); }
    // While locked only Exit, Help and About stay.
    void setLocked(bool locked);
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
    bool m_locked = false;
    std::function<bool()> m_canLock;
};
