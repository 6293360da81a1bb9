#include "CTrovixApp.h"

#include "CMainFrame.h"
#include "CTrovixDoc.h"
#include "Commands.h"
#include "QtPrompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CTrovixApp::CTrovixApp(const QString& settingsPath, Prompt* prompt, QObject* parent)
    : QObject(parent), m_settingsPath(settingsPath), m_prompt(prompt)
{
    if (!m_prompt) {
        m_qtPrompt = std::make_unique<QtPrompt>();
        m_prompt = m_qtPrompt.get();
    }
}

CTrovixApp::~CTrovixApp()
{
    ExitInstance();
}

Prompt& CTrovixApp::prompt() const
{
    return *m_prompt;
}

bool CTrovixApp::InitInstance(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Keeps your passwords in an encrypted vault."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("vault"),
                                 tr("A vault file to open instead of the last one."),
                                 //: How --help writes the optional vault argument
                                 tr("[vault]"));
    // --help and --version print and end the process here, as command-line programs do.
    parser.process(arguments);
    if (parser.positionalArguments().size() > 1) {
        qWarning("trovix: give at most one vault file");
        return false;
    }

    m_doc = std::make_unique<CTrovixDoc>(m_settingsPath);
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_prompt);
    if (m_qtPrompt)
        m_qtPrompt->setParentWidget(m_frame.get());
    connect(m_frame->commands()->action(ID_APP_ABOUT), &QAction::triggered, this,
            &CTrovixApp::OnAppAbout);
    if (!parser.positionalArguments().isEmpty())
        m_frame->setStartupVault(parser.positionalArguments().constFirst());
    m_frame->show();
    return true;
}

void CTrovixApp::ExitInstance()
{
    // The window first: closing it records its place, which is saved with the options.
    m_frame.reset();
    if (m_doc)
        m_doc->saveSettings();
    m_doc.reset();
}

void CTrovixApp::OnAppAbout()
{
    m_prompt->runAboutDialog(m_doc->desktop);
}
