#include "CMainFrame.h"

#include "AppIcons.h"
#include "CTrovixDoc.h"
#include "Commands.h"
#include "FinderSplitter.h"
#include "VaultSession.h"
#include "WindowPlace.h"
#include "search/CFinder.h"
#include "tree/CTrovixView.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>

CMainFrame::CMainFrame(CTrovixDoc& doc, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(loadIcon(QStringLiteral("trovix")));
    m_view = new CTrovixView(doc, prompt);
    m_finder = new CFinder;
    OnCreate();
    OnCreateClient();
    routeCommands();
    m_view->OnInitialUpdate();
    connect(&doc, &CTrovixDoc::vaultPathChanged, this, &CMainFrame::updateTitle);
    connect(&doc, &CTrovixDoc::modifiedChanged, this, &CMainFrame::updateTitle);
    updateTitle();
    restorePlacement();
}

CMainFrame::~CMainFrame()
{
    // A window closed without a close event (the program ends otherwise) keeps its place too.
    if (isVisible())
        rememberPlacement();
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
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(layout.title));
        menu->setObjectName(QStringLiteral("menu") +
                            QString::fromLatin1(layout.title).remove(QLatin1Char('&')));
        for (int id : layout.items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_commands->action(CommandId(id)));
        }
        // Enable states are checked again whenever a menu is about to open.
        connect(menu, &QMenu::aboutToShow, m_view, &CTrovixView::refreshCommandUI);
    }

    m_commandBar = addToolBar(QStringLiteral("Commands"));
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
    setCentralWidget(m_wndSplitter);
    m_view->setCommands(m_commands);
    m_view->setFinderSplitter(m_wndSplitter);
    connect(m_finder, &CFinder::hideClicked, m_wndSplitter, &FinderSplitter::HideFinderRow);
    connect(m_finder, &CFinder::findRequested, m_view, &CTrovixView::FindItem);
    m_view->setFocus();
}

void CMainFrame::routeCommands()
{
    CTrovixView* view = m_view;
    using Handler = void (CTrovixView::*)();
    const QList<QPair<CommandId, Handler>> routes = {
        {ID_FILE_NEW, &CTrovixView::OnFileNew},
        {ID_FILE_OPEN, &CTrovixView::OnFileOpen},
        {ID_FILE_SAVE, &CTrovixView::OnFileSave},
        {ID_FILE_SAVE_AS, &CTrovixView::OnFileSaveAs},
        {ID_APP_EXIT, &CTrovixView::OnAppExit},
        {ID_MASTER_PASSWORD, &CTrovixView::OnMasterPassword},
        {ID_OPTIONS, &CTrovixView::OnOptions},
        {ID_ADD_PASSWORD, &CTrovixView::OnAddPassword},
        {ID_ADD_FOLDER, &CTrovixView::OnAddFolder},
        {ID_VIEW_EDIT, &CTrovixView::OnViewEdit},
        {ID_RENAME, &CTrovixView::OnRename},
        {ID_EDIT_CUT, &CTrovixView::OnEditCut},
        {ID_EDIT_COPY, &CTrovixView::OnEditCopy},
        {ID_EDIT_PASTE, &CTrovixView::OnEditPaste},
        {ID_COPY_LOGIN, &CTrovixView::OnCopyLogin},
        {ID_COPY_PASSWORD, &CTrovixView::OnCopyPassword},
        {ID_COPY_URL, &CTrovixView::OnCopyUrl},
        {ID_COPY_CUSTOM, &CTrovixView::OnCopyCustom},
        {ID_OPEN_URL, &CTrovixView::OnOpenUrl},
        {ID_FIND, &CTrovixView::OnFind},
        {ID_HELP, &CTrovixView::OnHelp},
    };
    for (const auto& [id, handler] : routes) {
        // A command ends a label edit first, as leaving the edit box would.
        connect(m_commands->action(id), &QAction::triggered, view, [view, handler = handler] {
            view->finishLabelEdit();
            (view->*handler)();
        });
    }
    connect(m_commands->action(ID_DELETE), &QAction::triggered, view, [view] {
        view->finishLabelEdit();
        view->OnDelete(true);
    });
    connect(m_commands->action(ID_NEXT_PANE), &QAction::triggered, m_wndSplitter,
            &FinderSplitter::nextPane);
    connect(m_commands->action(ID_PREV_PANE), &QAction::triggered, m_wndSplitter,
            &FinderSplitter::previousPane);
    // Undo (ID_EDIT_UNDO) has no handler on purpose. About is the application's.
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
        QMetaObject::invokeMethod(m_view, &CTrovixView::OnStartupOpen, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A label still being typed counts as a change to save.
    m_view->finishLabelEdit();
    if (m_view->session().queryClose()) {
        rememberPlacement();
        event->accept();
    } else
        event->ignore();
}

void CMainFrame::updateTitle()
{
    // "vault.trv — Trovix", or "Trovix" alone without a vault file; "[*]" becomes the
    // modified marker.
    const QString& path = m_doc.vaultPath();
    setWindowFilePath(path);
    if (path.isEmpty())
        setWindowTitle(QStringLiteral("Trovix[*]"));
    else {
        // A "[*]" in the file name itself is doubled so that it shows literally.
        const QString name =
            QFileInfo(path).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        setWindowTitle(QStringLiteral("%1[*] \u2014 Trovix").arg(name));
    }
    setWindowModified(m_doc.isModified());
}
