// The password generator dialog: when it makes a password, the pool rules as the user sees
// them, the length field, and which choices OK and Cancel keep.
#include "ModalDriver.h"
#include "app/CTrovixDoc.h"
#include "dialogs/CGeneratorDlg.h"
#include "dialogs/StepSpinBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

class TestGeneratorDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { doc.reset(); }

    void pool_data();
    void pool();
    void repeatedCustomCharactersWeighMore();
    void length_data();
    void length();
    void whatMakesANewPassword_data();
    void whatMakesANewPassword();
    void twoPasswordsInARowDiffer();
    void okStoresTheChoicesAndReturnsTheTypedPassword();
    void cancelKeepsTheDocumentsChoices();
    void halfTypedLengthCountsAsTheLastNumber();

private:
    std::unique_ptr<CGeneratorDlg> open()
    {
        auto dialog = std::make_unique<CGeneratorDlg>(doc->generatorChoices());
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog;
    }
    QCheckBox* box(CGeneratorDlg* dialog, const QString& name)
    {
        return dialog->findChild<QCheckBox*>(name);
    }

    std::unique_ptr<CTrovixDoc> doc;
};

void TestGeneratorDlg::init()
{
    doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = 0;
}

void TestGeneratorDlg::pool_data()
{
    // The document's choices as upper, lower, digits, custom; then the box clicked after
    // opening ("" for none), and what the dialog shows at the end.
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("customChars");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<bool>>("ticked");

    QTest::newRow("initial choices") << QList<int>{1, 0, 0, 0} << ""
                                     << ""
                                     << "[A-Z]{7}" << QList<bool>{true, false, false, false};
    QTest::newRow("clearing the only class")
        << QList<int>{0, 0, 1, 0} << ""
        << "digits"
        << "[A-Z]{7}" << QList<bool>{true, false, false, false};
    QTest::newRow("custom alone, empty") << QList<int>{0, 0, 0, 1} << ""
                                         << ""
                                         << "[A-Z]{7}" << QList<bool>{true, false, false, true};
    QTest::newRow("custom alone, typed") << QList<int>{0, 0, 0, 1} << "x y"
                                         << ""
                                         << "[x y]{7}" << QList<bool>{false, false, false, true};
    QTest::newRow("adding digits") << QList<int>{0, 1, 0, 0} << ""
                                   << "digits"
                                   << "[a-z0-9]{7}" << QList<bool>{false, true, true, false};
    QTest::newRow("any non-zero choice is on")
        << QList<int>{0, 0, 2, 0} << ""
        << ""
        << "[0-9]{7}" << QList<bool>{false, false, true, false};
}

void TestGeneratorDlg::pool()
{
    QFETCH(QList<int>, choices);
    QFETCH(QString, customChars);
    QFETCH(QString, click);
    QFETCH(QString, pattern);
    QFETCH(QList<bool>, ticked);
    doc->generatorChoices().upper = choices[0];
    doc->generatorChoices().lower = choices[1];
    doc->generatorChoices().digits = choices[2];
    doc->generatorChoices().custom = choices[3];
    doc->generatorChoices().customChars = customChars;
    auto dialog = open();
    QVERIFY(dialog);
    if (!click.isEmpty())
        box(dialog.get(), click)->click();
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    // Several draws, so a pool that is too wide shows.
    for (int i = 0; i < 20; ++i) {
        const QString password = dialog->passwordEdit()->text();
        QVERIFY2(whole.match(password).hasMatch(), qPrintable(password));
        dialog->generateButton()->click();
    }
    const QList<bool> shown = {dialog->upperBox()->isChecked(), dialog->lowerBox()->isChecked(),
                               dialog->digitsBox()->isChecked(), dialog->customBox()->isChecked()};
    QCOMPARE(shown, ticked);
    QCOMPARE(dialog->upperBox()->text(), QStringLiteral("A..Z"));
}

void TestGeneratorDlg::repeatedCustomCharactersWeighMore()
{
    doc->generatorChoices().upper = 0;
    doc->generatorChoices().custom = 1;
    doc->generatorChoices().customChars = QStringLiteral("aaab");
    doc->generatorChoices().length = 4000;
    auto dialog = open();
    QVERIFY(dialog);
    const QString password = dialog->passwordEdit()->text();
    QCOMPARE(password.size(), 4000);
    const qsizetype a = password.count(QLatin1Char('a'));
    QCOMPARE(a + password.count(QLatin1Char('b')), 4000);
    // Three in four: 3000 expected, and a standard deviation near 27.
    QVERIFY2(a > 2800 && a < 3200, qPrintable(QString::number(a)));
}

void TestGeneratorDlg::length_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("length");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("above the arrows' range") << "150" << 150;
    QTest::newRow("the limit") << "4096" << 4096;
    // The field takes no number above the limit: the last digit is refused.
    QTest::newRow("beyond the limit") << "40960" << 4096;
}

void TestGeneratorDlg::length()
{
    QFETCH(QString, typed);
    QFETCH(int, length);
    auto dialog = open();
    QVERIFY(dialog);
    retype(dialog->lengthEdit(), typed);
    dialog->generateButton()->click();
    QCOMPARE(dialog->passwordEdit()->text().size(), length);
    QVERIFY(dialog->lengthEdit()->value() <= 4096);
}

void TestGeneratorDlg::whatMakesANewPassword_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("generates");
    QTest::addColumn<int>("lengthAfter");
    QTest::newRow("Generate") << "generate" << true << 7;
    QTest::newRow("a class box") << "lower" << true << 7;
    QTest::newRow("Custom box") << "custom" << true << 7;
    QTest::newRow("arrow up") << "up" << true << 8;
    QTest::newRow("arrow down") << "down" << true << 6;
    QTest::newRow("typing a length") << "type length" << false << 9;
    QTest::newRow("typing custom characters") << "type custom" << false << 7;
}

void TestGeneratorDlg::whatMakesANewPassword()
{
    QFETCH(QString, action);
    QFETCH(bool, generates);
    QFETCH(int, lengthAfter);
    auto dialog = open();
    QVERIFY(dialog);
    // The password that opening made.
    QCOMPARE(dialog->passwordEdit()->text().size(), 7);
    const QString marker = QStringLiteral("marker");
    dialog->passwordEdit()->setText(marker);
    if (action == QLatin1String("generate"))
        QTest::mouseClick(dialog->generateButton(), Qt::LeftButton);
    else if (action == QLatin1String("lower") || action == QLatin1String("custom"))
        box(dialog.get(), action)->click();
    else if (action == QLatin1String("up") || action == QLatin1String("down")) {
        dialog->lengthEdit()->setFocus();
        QTest::keyClick(dialog->lengthEdit(), action == "up" ? Qt::Key_Up : Qt::Key_Down);
    } else if (action == QLatin1String("type length"))
        retype(dialog->lengthEdit(), QStringLiteral("9"));
    else
        retype(dialog->customCharsEdit(), QStringLiteral("#%"));
    QCOMPARE(dialog->lengthEdit()->value(), lengthAfter);
    if (generates)
        QCOMPARE(dialog->passwordEdit()->text().size(), lengthAfter);
    else
        QCOMPARE(dialog->passwordEdit()->text(), marker);
}

void TestGeneratorDlg::twoPasswordsInARowDiffer()
{
    doc->generatorChoices().length = 16;
    auto dialog = open();
    QVERIFY(dialog);
    const QString first = dialog->passwordEdit()->text();
    dialog->generateButton()->click();
    QVERIFY(dialog->passwordEdit()->text() != first);
}

void TestGeneratorDlg::okStoresTheChoicesAndReturnsTheTypedPassword()
{
    auto dialog = open();
    QVERIFY(dialog);
    dialog->lowerBox()->click();
    dialog->upperBox()->click();
    dialog->customBox()->click();
    retype(dialog->customCharsEdit(), QStringLiteral("!!?"));
    retype(dialog->lengthEdit(), QStringLiteral("250"));
    retype(dialog->passwordEdit(), QStringLiteral("my own"));
    // Enter in a field is OK.
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->password(), QStringLiteral("my own"));
    QCOMPARE(doc->generatorChoices().length, 250);
    QCOMPARE(doc->generatorChoices().upper, 0);
    QCOMPARE(doc->generatorChoices().lower, 1);
    QCOMPARE(doc->generatorChoices().digits, 0);
    QCOMPARE(doc->generatorChoices().custom, 1);
    QCOMPARE(doc->generatorChoices().customChars, QStringLiteral("!!?"));

    // The next opening starts from them.
    auto again = open();
    QVERIFY(again);
    QCOMPARE(again->lengthEdit()->value(), 250);
    QVERIFY(again->lowerBox()->isChecked() && !again->upperBox()->isChecked());
    QCOMPARE(again->customCharsEdit()->text(), QStringLiteral("!!?"));
    QCOMPARE(again->passwordEdit()->text().size(), 250);
    again->reject();
}

void TestGeneratorDlg::cancelKeepsTheDocumentsChoices()
{
    doc->generatorChoices().length = 9;
    doc->generatorChoices().digits = 1;
    auto dialog = open();
    QVERIFY(dialog);
    dialog->digitsBox()->click();
    dialog->customBox()->click();
    retype(dialog->customCharsEdit(), QStringLiteral("xyz"));
    QTest::keyClick(dialog->lengthEdit(), Qt::Key_Up);
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(doc->generatorChoices().length, 9);
    QCOMPARE(doc->generatorChoices().upper, 1);
    QCOMPARE(doc->generatorChoices().digits, 1);
    QCOMPARE(doc->generatorChoices().custom, 0);
    QCOMPARE(doc->generatorChoices().customChars, QString());
}

void TestGeneratorDlg::halfTypedLengthCountsAsTheLastNumber()
{
    doc->generatorChoices().length = 9;
    auto dialog = open();
    QVERIFY(dialog);
    retype(dialog->lengthEdit(), QString());
    // A new password takes the last whole number, and the field shows it again.
    dialog->generateButton()->click();
    QCOMPARE(dialog->passwordEdit()->text().size(), 9);
    QCOMPARE(dialog->lengthEdit()->text(), QStringLiteral("9"));
    retype(dialog->lengthEdit(), QStringLiteral("-"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(doc->generatorChoices().length, 9);
}

QTEST_MAIN(TestGeneratorDlg)
#include "tst_generatordlg.moc"
