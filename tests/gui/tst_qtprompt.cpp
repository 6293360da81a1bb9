// The prompt seam on real message boxes: icon, buttons, and which answer Enter and Escape give.
#include "app/QtPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Answer = Prompt::Answer;
using Buttons = Prompt::Buttons;

namespace {

// What the message box showed, filled in from inside the box's own event loop. The defaults, no
// icon and no buttons, make the comparisons fail if no box ever appeared.
struct SeenBox
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Waits for the modal box, notes what it shows, then presses key (or clicks the button).
void answerBox(SeenBox* seen, Qt::Key key, QMessageBox::StandardButton click)
{
    // A zero-delay timer runs this once events are processed, which happens while the prompt's box
    // is up. The lambda captures by value, so the caller's SeenBox must still exist when it runs;
    // the caller is then still waiting for the prompt to return.
    QTimer::singleShot(0, [=] {
        QMessageBox* box = nullptr;
        // Polls until the active modal widget is a QMessageBox. If none appears in time, nothing
        // is recorded or answered.
        const bool shown = QTest::qWaitFor([&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box != nullptr;
        });
        if (!shown)
            return;
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        // A given button is clicked; NoButton means the key is pressed instead.
        if (click != QMessageBox::NoButton)
            box->button(click)->click();
        else
            QTest::keyClick(box, key);
    });
}

} // namespace

class TestQtPrompt : public QObject
{
    Q_OBJECT
private slots:
    void question_data();
    void question();
    void mergeQuestion_data();
    void mergeQuestion();
    void message();
};

void TestQtPrompt::question_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("click");
    QTest::addColumn<Answer>("expected");
    const int none = QMessageBox::NoButton;
    // Enter never confirms a delete, and never throws away unsaved changes.
    QTest::newRow("yes/no, Enter") << Buttons::YesNo << int(Qt::Key_Return) << none << Answer::No;
    QTest::newRow("yes/no, Escape") << Buttons::YesNo << int(Qt::Key_Escape) << none << Answer::No;
    QTest::newRow("yes/no, Yes") << Buttons::YesNo << 0 << int(QMessageBox::Yes) << Answer::Yes;
    // Once Cancel is on offer, Enter gives Yes and Escape gives Cancel.
    QTest::newRow("yes/no/cancel, Enter")
        << Buttons::YesNoCancel << int(Qt::Key_Return) << none << Answer::Yes;
    QTest::newRow("yes/no/cancel, Escape")
        << Buttons::YesNoCancel << int(Qt::Key_Escape) << none << Answer::Cancel;
    QTest::newRow("yes/no/cancel, No")
        << Buttons::YesNoCancel << 0 << int(QMessageBox::No) << Answer::No;
}

// Every question is shown with the Critical icon, and with exactly Yes and No, plus Cancel only
// for YesNoCancel.
void TestQtPrompt::question()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, key);
    QFETCH(int, click);
    QFETCH(Answer, expected);
    QtPrompt prompt;
    SeenBox seen;
    answerBox(&seen, Qt::Key(key), QMessageBox::StandardButton(click));
    const Answer answer = prompt.question(QStringLiteral("Delete it?"), buttons);
    QCOMPARE(answer, expected);
    QCOMPARE(seen.text, QStringLiteral("Delete it?"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard |= QMessageBox::Cancel;
    QCOMPARE(seen.buttons, standard);
}

void TestQtPrompt::mergeQuestion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("click"); // a button's object name; empty: the key
    QTest::addColumn<Answer>("expected");
    // Enter merges, the answer that loses nothing; Escape cancels.
    QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << Answer::Merge;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QString() << Answer::Cancel;
    // The Merge and Overwrite buttons are found by their object names, so those names are part of
    // what the prompt must keep.
    QTest::newRow("Overwrite") << 0 << "overwriteButton" << Answer::Overwrite;
    QTest::newRow("Merge") << 0 << "mergeButton" << Answer::Merge;
}

void TestQtPrompt::mergeQuestion()
{
    QFETCH(int, key);
    QFETCH(QString, click);
    QFETCH(Answer, expected);
    QtPrompt prompt;
    QStringList shown;
    // The lambda captures by reference, so shown and click must stay alive while it runs; the
    // prompt's question call below keeps this function waiting until the box is answered.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box != nullptr;
            }))
            return;
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        if (click.isEmpty())
            QTest::keyClick(box, Qt::Key(key));
        else
            box->findChild<QPushButton*>(click)->click();
    });
    const Answer answer =
        prompt.question(QStringLiteral("Changed."), Buttons::MergeOverwriteCancel);
    QCOMPARE(answer, expected);
    // Exactly three buttons, two of which carry these texts with their & mnemonics.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.contains(QStringLiteral("&Merge")));
    QVERIFY(shown.contains(QStringLiteral("&Overwrite")));
}

// A plain message has no icon and only an Ok button, and Return closes it.
void TestQtPrompt::message()
{
    QtPrompt prompt;
    SeenBox seen;
    answerBox(&seen, Qt::Key_Return, QMessageBox::NoButton);
    prompt.showMessage(QStringLiteral("Incorrect file format."));
    QCOMPARE(seen.text, QStringLiteral("Incorrect file format."));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestQtPrompt)
#include "tst_qtprompt.moc"
