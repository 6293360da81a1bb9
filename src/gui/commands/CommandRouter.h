#pragma once

class CommandSet;
class CTrovixView;
class FinderSplitter;
class QWidget;
struct Controllers;

// Connects every action of the window to the controller that serves it. A command ends a
// label edit first, as leaving the edit box would.
void routeCommands(CommandSet& commands, Controllers& controllers, CTrovixView& view,
                   FinderSplitter& splitter, QWidget& window);
