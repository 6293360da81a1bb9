// The options dialog: the ten boxes in their order, OK and Cancel, and the editor following
// the masking option.
#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPasswordDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

struct Option
{
    const char* name;
    qint32 CTrovixDoc::*field;
    const char* caption;
    bool inSearchFields;
};

const QList<Option> kOptions = {
    {"OpenRecentFile", &CTrovixDoc::OpenRecentFile, "Open recent file on starting", false},
    {"MinimazeAfterCopy", &CTrovixDoc::MinimazeAfterCopy, "Minimize after copy", false},
    {"MaskPassword", &CTrovixDoc::MaskPassword, "Mask password", false},
    {"SaveOldPassword", &CTrovixDoc::SaveOldPassword, "Save old password", false},
    {"ClearClipboard", &CTrovixDoc::ClearClipboard, "Clear Clipboard on closing", false},
    {"ffName", &CTrovixDoc::ffName, "name", true},
    {"ffLogin", &CTrovixDoc::ffLogin, "login", true},
    {"ffURL", &CTrovixDoc::ffURL, "url", true},
    {"ffCustom", &CTrovixDoc::ffCustom, "custom", true},
    {"ffComment", &CTrovixDoc::ffComment, "comment", true},
};

QList<qint32> valuesOf(const CTrovixDoc& doc)
{
    QList<qint32> values;
    for (const Option& o : kOptions)
        values << doc.*o.field;
    return values;
}

} // namespace

class TestOptionsDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { doc.reset(); }

    void boxesInOrder();
    void okAndCancel_data();
    void okAndCancel();
    void maskingReachesTheEditor();

private:
    std::unique_ptr<CTrovixDoc> doc;
};

void TestOptionsDlg::init()
{
    doc = std::make_unique<CTrovixDoc>(QString());
    // A mix of on and off, one of them stored as 2.
    QList<qint32> start = {1, 0, 2, 1, 0, 1, 0, 1, 0, 1};
    for (qsizetype i = 0; i < kOptions.size(); ++i)
        doc.get()->*kOptions[i].field = start[i];
}

void TestOptionsDlg::boxesInOrder()
{
    COptionsDlg dialog(*doc);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("searchFields"));
    QCOMPARE(group->title(), QStringLiteral("Search fields"));
    QStringList captions;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
        captions << box->text();
    QStringList expected;
    for (const Option& o : kOptions) {
        QCheckBox* box = dialog.box(o.name);
        QVERIFY(box);
        expected << QString::fromLatin1(o.caption);
        QCOMPARE(box->text(), QString::fromLatin1(o.caption));
        QCOMPARE(box->isChecked(), doc.get()->*o.field != 0);
        QCOMPARE(box->parentWidget() == group, o.inSearchFields);
    }
    QCOMPARE(captions.size(), 10);
    // The keyboard visits them in the same order.
    QWidget* w = dialog.box(kOptions.first().name);
    for (const Option& o : kOptions) {
        QCOMPARE(w, dialog.box(o.name));
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
    }
}

void TestOptionsDlg::okAndCancel_data()
{
    QTest::addColumn<QList<int>>("toggled"); // indexes of the boxes clicked
    QTest::addColumn<bool>("ok");
    QList<int> all;
    for (int i = 0; i < 10; ++i) {
        all << i;
        QTest::addRow("OK, toggling %s", kOptions[i].name) << QList<int>{i} << true;
    }
    QTest::newRow("OK without changes") << QList<int>() << true;
    QTest::newRow("OK, every box toggled: no search field left") << all << true;
    QTest::newRow("Cancel after toggling every box") << all << false;
}

void TestOptionsDlg::okAndCancel()
{
    QFETCH(QList<int>, toggled);
    QFETCH(bool, ok);
    QList<qint32> expected = valuesOf(*doc);
    COptionsDlg dialog(*doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i : toggled) {
        QTest::mouseClick(dialog.box(kOptions[i].name), Qt::LeftButton, {}, QPoint(6, 6));
        if (ok)
            expected[i] = expected[i] ? 0 : 1;
    }
    if (ok)
        QTest::keyClick(&dialog, Qt::Key_Return);
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    // A box left alone keeps its stored number, 2 included.
    QCOMPARE(valuesOf(*doc), expected);
    // Options are no change of the vault.
    QVERIFY(!doc->isModified());
}

void TestOptionsDlg::maskingReachesTheEditor()
{
    doc->MaskPassword = 1;
    ScriptedPrompt scripted;
    QtPrompt prompt;
    whenModal<COptionsDlg>([](COptionsDlg* dialog) {
        dialog->box("MaskPassword")->click();
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    QVERIFY(prompt.runOptionsDialog(*doc));
    QCOMPARE(doc->MaskPassword, 0);
    PasswordItem entry(QStringLiteral("e"));
    entry.password = QStringLiteral("visible");
    CPasswordDlg editor(*doc, scripted, entry);
    QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("password"))->displayText(),
             QStringLiteral("visible"));
}

QTEST_MAIN(TestOptionsDlg)
#include "tst_optionsdlg.moc"
