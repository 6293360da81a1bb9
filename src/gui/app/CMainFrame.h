#pragma once

#include <QMainWindow>

class CFinder;
class CommandSet;
class CTrovixDoc;
class CTrovixView;
class FinderSplitter;
class Prompt;
class QToolBar;

// The program's window: the menu bar, the command bar, and the splitter with the tree above
// and the find bar below. It serves no command itself: every menu item, button and key goes
// to the tree view, whichever pane has the focus.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame(CTrovixDoc& doc, Prompt& prompt, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTrovixView* view() const { return m_view; }
    CFinder* finder() const { return m_finder; }
    FinderSplitter* splitter() const { return m_wndSplitter; }
    CommandSet* commands() const { return m_commands; }
    QToolBar* commandBar() const { return m_commandBar; }

protected:
    // Unsaved changes are offered for saving however the window is closed; Cancel keeps it.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void OnCreateClient();
    void routeCommands();
    void updateTitle();
    // The place the window had when it last closed, when that is on a screen now.
    void restorePlacement();
    void rememberPlacement();

    CTrovixDoc& m_doc;
    CommandSet* m_commands = nullptr;
    QToolBar* m_commandBar = nullptr;
    FinderSplitter* m_wndSplitter = nullptr;
    CTrovixView* m_view = nullptr;
    CFinder* m_finder = nullptr;
    bool m_startupOpenQueued = false;
};
