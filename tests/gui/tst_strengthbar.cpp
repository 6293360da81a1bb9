// The strength bar under the password in the entry editor and in the generator: it follows the
// field as the user types, masked or not.
#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "dialogs/CGeneratorDlg.h"
#include "dialogs/CMainPage.h"
#include "dialogs/CPasswordDlg.h"
#include "dialogs/StrengthBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

class TestStrengthBar : public QObject
{
    Q_OBJECT
private slots:
    void followsTheField_data();
    void followsTheField();
};

// Three setups: the editor masked, the editor plain, and the generator plain. Each gets three
// texts, with rows named like "editor masked, random". An empty field is expected to give level -1
// and no words.
void TestStrengthBar::followsTheField_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("words");
    const QList<std::tuple<QString, bool>> dialogs = {
        {"editor", true}, {"editor", false}, {"generator", false}};
    for (const auto& [dialog, masked] : dialogs) {
        const QByteArray name = (dialog + (masked ? " masked" : "")).toUtf8();
        QTest::newRow(name + ", empty") << dialog << masked << "" << -1 << "";
        QTest::newRow(name + ", common word") << dialog << masked << "password" << 0 << "Very weak";
        QTest::newRow(name + ", random")
            << dialog << masked << "q7#Vx!2mLp9@Zt4w" << 4 << "Very strong";
    }
}

void TestStrengthBar::followsTheField()
{
    QFETCH(QString, dialog);
    QFETCH(bool, masked);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, words);
    CTrovixDoc doc{QString()};
    ScriptedPrompt prompt;
    PasswordItem entry(QStringLiteral("Entry"));
    // The entry starts with a non-empty password that differs from every typed text, so the dialog
    // opens with something to judge and the bar must change as the user types.
    entry.password = QStringLiteral("something else entirely 9!");
    std::unique_ptr<QDialog> window;
    QLineEdit* field = nullptr;
    if (dialog == QLatin1String("editor")) {
        // The first flag is the masking under test.
        const EntryDialogContext context{masked, false, true, doc.generatorChoices(), doc.desktop};
        auto editor = std::make_unique<CPasswordDlg>(context, prompt, entry);
        field = editor->mainPage()->passwordEdit();
        window = std::move(editor);
    } else {
        auto generator = std::make_unique<CGeneratorDlg>(doc.generatorChoices());
        field = generator->passwordEdit();
        window = std::move(generator);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = window->findChild<StrengthBar*>(QStringLiteral("strengthBar"));
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(field->echoMode() == QLineEdit::Password, masked);
    // What the dialog opened with is judged at once.
    QVERIFY(bar->level() >= 0);

    // Select all, then Backspace, clears the field through the keyboard. The new text is then
    // typed one key at a time, so the bar must follow real edits and not only setText.
    field->selectAll();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, password);

    // Checked after the last key; for "password" the result is level 0, "Very weak".
    QCOMPARE(bar->level(), level);
    QCOMPARE(bar->words(), words);
    // The label inside the bar must show the same words the bar reports.
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("strengthWords"))->text(), words);
}

QTEST_MAIN(TestStrengthBar)
#include "tst_strengthbar.moc"
