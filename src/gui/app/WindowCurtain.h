#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;

// While the window is locked, every other window of the program is off the screen: dialogs
// and message boxes are hidden, never closed, so what was typed into them waits for the
// unlock. A modal dialog's run ends when it is hidden; runModal() runs it again once the
// curtain opens, so its caller sees one run from the first show to the user's OK or Cancel.
class WindowCurtain : public QObject
{
    Q_OBJECT
public:
    // The one curtain of the program.
    static WindowCurtain& instance();

    // Hides every shown top-level window but keep, and closes open menus.
    void close(const QWidget* keep);
    // Shows the hidden windows again (modal ones come back through runModal).
    void open();
    bool isClosed() const { return m_closed; }
    // Whether window is one the curtain hid and has not given back yet.
    bool isHidden(const QWidget* window) const;
    // The windows hidden now, for a test that walks them.
    QList<QWidget*> hiddenWindows() const;

    // Marks window as running modal (its run loop repeats over a lock); runModal does this.
    void beginModalRun(QWidget* window);
    void endModalRun(QWidget* window);
    // Takes window back from the curtain when it hid it; true when it did.
    bool claim(QWidget* window);
    // Waits, taking events, until the curtain opens. False when the program ends first.
    bool waitUntilOpen();

signals:
    void opened();

private:
    bool m_closed = false;
    QList<QPointer<QWidget>> m_hidden;
    QList<QPointer<QWidget>> m_modalRuns;
};

// Runs dialog modally through any lock that comes in between; its result, as exec gives it.
int runModal(QDialog& dialog);
