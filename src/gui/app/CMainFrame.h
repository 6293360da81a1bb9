#pragma once

#include <QMainWindow>

#include <memory>

class CFinder;
class CommandSet;
class CommandState;
class CTrovixDoc;
class CTrovixView;
class FinderSplitter;
class LegacyFormatBar;
class MergeBar;
class LockScreen;
class Prompt;
class VaultSync;
class QToolBar;
struct Controllers;

// The program's window: the menu bar, the command bar, and the splitter with the tree above
// and the find bar below. It serves no command itself: every menu item, button and key goes
// to one of the command controllers, whichever pane has the focus.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame(CTrovixDoc& doc, Prompt& prompt, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTrovixView* view() const { return m_view; }
    CFinder* finder() const { return m_finder; }
    FinderSplitter* splitter() const { return m_wndSplitter; }
    LegacyFormatBar* legacyBar() const { return m_legacyBar; }
    CommandSet* commands() const { return m_commands; }
    QToolBar* commandBar() const { return m_commandBar; }
    Controllers& controllers() const { return *m_controllers; }
    CommandState* commandState() const { return m_commandState; }
    VaultSync* sync() const { return m_sync; }
    MergeBar* mergeBar() const { return m_mergeBar; }
    LockScreen* lockScreen() const { return m_lockScreen; }

    // A vault named on the command line, opened once the window shows.
    void setStartupVault(const QString& path) { m_startupVault = path; }
    // The open at start-up; the window runs it once, when it first shows on the screen.
    void OnStartupOpen();
    // The start-up open has run to its end.
    bool startupOpenDone() const { return m_startupOpenDone; }

protected:
    // Unsaved changes are offered for saving however the window is closed; Cancel keeps it.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void OnCreateClient();
    void setUpSync(Prompt& prompt);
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
    LegacyFormatBar* m_legacyBar = nullptr;
    std::unique_ptr<Controllers> m_controllers;
    CommandState* m_commandState = nullptr;
    VaultSync* m_sync = nullptr;
    MergeBar* m_mergeBar = nullptr;
    LockScreen* m_lockScreen = nullptr;
    QString m_startupVault;
    bool m_startupOpenQueued = false;
    bool m_startupOpenDone = false;
};
