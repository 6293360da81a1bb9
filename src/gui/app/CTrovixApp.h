#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class CMainFrame;
class CTrovixDoc;
class Prompt;
class QtPrompt;

// Start-up and shutdown of the program. The document comes first, so the window and every
// view see loaded settings; at exit, once the window is gone, the settings are written back.
class CTrovixApp : public QObject
{
    Q_OBJECT
public:
    // settingsPath empty: a run that neither reads nor writes settings. prompt null: message
    // boxes and dialogs on the screen; tests pass a scripted one.
    explicit CTrovixApp(const QString& settingsPath, Prompt* prompt = nullptr,
                        QObject* parent = nullptr);
    ~CTrovixApp() override;

    // Builds the document and the window and shows it; false ends the program at once.
    // arguments are the program's command line, the program name first.
    bool InitInstance(const QStringList& arguments);
    // Closes the window (if still open), saves the settings and destroys the document.
    void ExitInstance();

    void OnAppAbout();

    CTrovixDoc* document() const { return m_doc.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    Prompt& prompt() const;

private:
    QString m_settingsPath;
    std::unique_ptr<QtPrompt> m_qtPrompt;
    Prompt* m_prompt;
    std::unique_ptr<CTrovixDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
