#include "CMainFrame.h"

#include "AppIcons.h"
#include "BusyWork.h"
#include "CTrovixDoc.h"
#include "ClipboardStatus.h"
#include "Commands.h"
#include "FinderSplitter.h"
#include "IdleWatch.h"
#include "LegacyFormatBar.h"
#include "LockScreen.h"
#include "MergeBar.h"
#include "VaultSync.h"
#include "WindowPlace.h"
#include "commands/CommandRouter.h"
#include "commands/CommandState.h"
#include "commands/Controllers.h"
#include "search/CFinder.h"
#include "tree/CTrovixView.h"
#include "vault/Vault.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

CMainFrame::CMainFrame(CTrovixDoc& doc, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(loadIcon(QStringLiteral("trovix")));
    m_view = new CTrovixView(doc.vault().tree());
    m_finder = new CFinder;
    OnCreate();
    OnCreateClient();
    m_controllers = std::make_unique<Controllers>(doc, prompt, *m_view, *m_wndSplitter);
    // The strong format's key derivation takes a noticeable moment: off the window's thread.
    m_controllers->files.setSlowWorkRunner(BusyWork::runnerFor(this));
    m_controllers->files.setSecurityOptions(&doc.settings().security);
    connect(m_legacyBar, &LegacyFormatBar::convertRequested, this,
            [this] { m_controllers->files.OnFileConvertToStrong(); });
    setUpSync(prompt);
    routeCommands(*m_commands, *m_controllers, *m_view, *m_wndSplitter, *this);
    connect(m_finder, &CFinder::findRequested, this, [this](const QString& text, bool fromTop) {
        m_controllers->search.FindItem(text, fromTop);
    });
    m_commandState = new CommandState(doc.vault().tree(), *m_commands, doc.desktop, this);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, m_commandState, &CommandState::refreshCommandUI);
    for (int id : CommandSet::popupMenu()) {
        if (id == 0)
            m_view->popupMenu()->addSeparator();
        else
            m_view->popupMenu()->addAction(m_commands->action(CommandId(id)));
    }
    connect(m_view->popupMenu(), &QMenu::aboutToShow, m_commandState,
            &CommandState::refreshCommandUI);
    // The lock: its page beside the vault's (the bars, the tree and the find bar), the idle
    // time, and the commands it leaves.
    m_lockScreen = new LockScreen(*this, takeCentralWidget(), *m_view, m_controllers->lock);
    m_lockScreen->idleWatch().setMinutesSource(
        [&doc] { return doc.settings().security.lockAfterMinutes; });
    m_commandState->setLockCheck([this] { return m_controllers->lock.canLock(); });
    connect(&m_controllers->lock, &LockCommands::lockedChanged, m_commandState,
            &CommandState::setLocked);
    // While locked the vault's file is neither read again nor merged: that waits for the
    // unlock, which reads the file as it is then.
    connect(&m_controllers->lock, &LockCommands::lockedChanged, m_sync, [this](bool locked) {
        m_sync->setPaused(locked);
        if (locked && m_controllers->lock.vaultReleased())
            m_sync->forgetBase();
    });
    // Queued: a new master password marks the vault modified before the vault holds it.
    connect(&doc.vault(), &Vault::modifiedChanged, m_commandState, &CommandState::updateCommandUI,
            Qt::QueuedConnection);
    connect(&doc.vault(), &Vault::pathChanged, m_commandState, &CommandState::updateCommandUI,
            Qt::QueuedConnection);
    m_commandState->updateCommandUI();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    new ClipboardStatus(*statusBar(), doc.desktop.clipboardGuard(), this);
    connect(&doc.vault(), &Vault::pathChanged, this, &CMainFrame::updateTitle);
    connect(&doc.vault(), &Vault::modifiedChanged, this, &CMainFrame::updateTitle);
    updateTitle();
    restorePlacement();
}

CMainFrame::~CMainFrame()
{
    // A window closed without a close event (the program ends otherwise) keeps its place too.
    if (isVisible())
        rememberPlacement();
}

void CMainFrame::setUpSync(Prompt& prompt)
{
    // The vault's file as others write it too: lock, watch, merge; the bar above the tree
    // offers a merge while there are unsaved changes.
    m_sync = new VaultSync(m_doc.vault(), prompt, this);
    m_sync->setView(m_view);
    m_sync->setSlowWorkRunner(BusyWork::runnerFor(this));
    m_controllers->files.setSync(m_sync);
    m_mergeBar = new MergeBar;
    m_wndSplitter->addBarAboveTree(m_mergeBar);
    connect(m_sync, &VaultSync::changePendingChanged, m_mergeBar, &QWidget::setVisible);
    connect(m_mergeBar, &MergeBar::mergeRequested, m_sync, [this] {
        m_view->finishLabelEdit();
        m_sync->mergeNow();
    });
}

void CMainFrame::restorePlacement()
{
    const std::optional<QRect> place =
        placeOnScreens(m_doc.window.geometry, availableScreens(), kFrameAllowance);
    if (!place) {
        // The default: a tall, narrow window where the desktop puts new windows.
        resize(420, 560);
        return;
    }
    setGeometry(*place);
    if (m_doc.window.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::rememberPlacement()
{
    m_doc.window.geometry = normalGeometry();
    m_doc.window.maximized = windowState().testFlag(Qt::WindowMaximized);
}

void CMainFrame::OnCreate()
{
    m_commands = new CommandSet(this);
    for (const CommandSet::Menu& layout : CommandSet::menuBar()) {
        QMenu* menu = menuBar()->addMenu(CommandSet::tr(layout.title));
        menu->setObjectName(QStringLiteral("menu") +
                            QString::fromLatin1(layout.title).remove(QLatin1Char('&')));
        for (int id : layout.items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_commands->action(CommandId(id)));
        }
    }

    m_commandBar = addToolBar(tr("Commands"));
    m_commandBar->setObjectName(QStringLiteral("commandBar"));
    m_commandBar->setMovable(false);
    m_commandBar->setFloatable(false);
    m_commandBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_commandBar->setIconSize(QSize(24, 24));
    m_commandBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int id : CommandSet::commandBar()) {
        if (id == 0)
            m_commandBar->addSeparator();
        else
            m_commandBar->addAction(m_commands->action(CommandId(id)));
    }
}

void CMainFrame::OnCreateClient()
{
    m_wndSplitter = new FinderSplitter(this);
    m_wndSplitter->setPanes(m_view, m_finder);
    // The legacy format's bar sits above the tree, in the central widget with the splitter.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_legacyBar = new LegacyFormatBar(m_doc.vault(), m_doc.settings().security, central);
    column->addWidget(m_legacyBar);
    column->addWidget(m_wndSplitter, 1);
    setCentralWidget(central);
    connect(m_finder, &CFinder::hideClicked, m_wndSplitter, &FinderSplitter::HideFinderRow);
    m_view->setFocus();
}

void CMainFrame::OnStartupOpen()
{
    if (m_startupVault.isEmpty()) {
        m_controllers->files.OpenLastVault(m_doc.settings().openRecentFile);
    } else {
        const QString path = m_startupVault;
        m_startupVault.clear();
        m_controllers->files.openStartupVault(path);
    }
    m_startupOpenDone = true;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The start-up open waits until the window is on the screen where the desktop put it, so
    // the password prompt and the messages it may bring open centred on the window.
    if (!m_startupOpenQueued && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && !m_startupOpenQueued &&
        windowHandle()->isExposed()) {
        m_startupOpenQueued = true;
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &CMainFrame::OnStartupOpen, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A label still being typed counts as a change to save.
    m_view->finishLabelEdit();
    if (m_controllers->files.queryClose()) {
        rememberPlacement();
        event->accept();
    } else
        event->ignore();
}

void CMainFrame::updateTitle()
{
    // "vault.trv — Trovix", or "Trovix" alone without a vault file; "[*]" becomes the
    // modified marker.
    const QString& path = m_doc.vault().path();
    setWindowFilePath(path);
    if (path.isEmpty())
        //: The product name; "[*]" is where the unsaved-changes marker goes
        setWindowTitle(tr("Trovix[*]"));
    else {
        // A "[*]" in the file name itself is doubled so that it shows literally.
        const QString name =
            QFileInfo(path).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        //: %1 the vault's file name; "[*]" is where the unsaved-changes marker goes
        setWindowTitle(tr("%1[*] — Trovix").arg(name));
    }
    setWindowModified(m_doc.vault().isModified());
}
