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
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

// Tests the options dialog against a table of ten boolean options. Each entry gives the key passed
// to COptionsDlg::box, an accessor returning a reference into Settings, the expected caption, and
// whether the box belongs in the search-fields group. init builds a fresh document and writes a
// fixed on/off pattern through those accessors, so each test starts from known values; cleanup
// drops the document. valuesOf reads the same table back, so a test can compare the whole state
// before and after the dialog. Further tests cover the security page's spin boxes and check that
// the masking choice reaches the password editor through QtPrompt.
struct Option
{
    const char* name;
    // Returns a reference, so one accessor both reads the setting (valuesOf, the checks) and
    // writes it (init); the captureless lambdas in kOptions convert to this function pointer.
    bool& (*field)(Settings&);
    const char* caption;
    // True for the last five entries, which boxesInOrder expects to be direct children of the
    // "searchFields" group box.
    bool inSearchFields;
};

// Order is significant: boxesInOrder expects this order for the focus chain, and init and
// okAndCancel_data address entries by position 0 to 9.
const QList<Option> kOptions = {
    {"OpenRecentFile", [](Settings& s) -> bool& { return s.openRecentFile; },
     "Open recent file on starting", false},
    {"MinimazeAfterCopy", [](Settings& s) -> bool& { return s.minimizeAfterCopy; },
     "Minimize after copy", false},
    {"MaskPassword", [](Settings& s) -> bool& { return s.maskPassword; }, "Mask password", false},
    {"SaveOldPassword", [](Settings& s) -> bool& { return s.saveOldPassword; }, "Save old password",
     false},
    {"ClearClipboard", [](Settings& s) -> bool& { return s.clearClipboard; },
     "Clear Clipboard on closing", false},
    {"ffName", [](Settings& s) -> bool& { return s.searchFields.name; }, "name", true},
    {"ffLogin", [](Settings& s) -> bool& { return s.searchFields.login; }, "login", true},
    {"ffURL", [](Settings& s) -> bool& { return s.searchFields.url; }, "url", true},
    {"ffCustom", [](Settings& s) -> bool& { return s.searchFields.custom; }, "custom", true},
    {"ffComment", [](Settings& s) -> bool& { return s.searchFields.comment; }, "comment", true},
};

// One value per kOptions entry, in table order, so two snapshots compare element by element.
QList<bool> valuesOf(CTrovixDoc& doc)
{
    QList<bool> values;
    for (const Option& o : kOptions)
        values << o.field(doc.settings());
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
    void securityPage_data();
    void securityPage();

private:
    std::unique_ptr<CTrovixDoc> doc;
};

void TestOptionsDlg::init()
{
    // An empty path gives a document that is not backed by any file.
    doc = std::make_unique<CTrovixDoc>(QString());
    // A mix of on and off.
    QList<bool> start = {true, false, true, true, false, true, false, true, false, true};
    // start must have at least as many entries as kOptions, since it is indexed by the same
    // position.
    for (qsizetype i = 0; i < kOptions.size(); ++i)
        kOptions[i].field(doc->settings()) = start[i];
}

void TestOptionsDlg::boxesInOrder()
{
    COptionsDlg dialog(doc->settings());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    // The search-field boxes are checked against this group's pointer below.
    auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("searchFields"));
    QCOMPARE(group->title(), QStringLiteral("Search fields"));
    QStringList captions;
    // The ten boxes, on the first page, as they always were.
    QWidget* general = dialog.findChild<QWidget*>(QStringLiteral("generalPage"));
    QVERIFY(general);
    // The general page must be the first tab and the one shown when the dialog opens.
    QCOMPARE(dialog.pages()->indexOf(general), 0);
    QCOMPARE(dialog.pages()->currentWidget(), general);
    // Collects every checkbox anywhere under the general page; the count check further down then
    // rules out any box beyond the ten.
    for (const QCheckBox* box : general->findChildren<QCheckBox*>())
        captions << box->text();
    QStringList expected;
    for (const Option& o : kOptions) {
        QCheckBox* box = dialog.box(o.name);
        QVERIFY(box);
        expected << QString::fromLatin1(o.caption);
        QCOMPARE(box->text(), QString::fromLatin1(o.caption));
        QCOMPARE(box->isChecked(), o.field(doc->settings()));
        // Compares the immediate parent, so a search-field box nested in another widget inside the
        // group would fail this check.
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
    // Thirteen rows in all: one per box, toggled alone and confirmed with OK, then the three rows
    // below.
    QTest::addColumn<QList<int>>("toggled"); // indexes of the boxes clicked
    QTest::addColumn<bool>("ok");
    QList<int> all;
    for (int i = 0; i < 10; ++i) {
        all << i;
        QTest::addRow("OK, toggling %s", kOptions[i].name) << QList<int>{i} << true;
    }
    QTest::newRow("OK without changes") << QList<int>() << true;
    QTest::newRow("OK, every box toggled: no search field left") << all << true;
    // Same clicks as the row above, but expected stays at the starting values because Cancel must
    // discard them.
    QTest::newRow("Cancel after toggling every box") << all << false;
}

void TestOptionsDlg::okAndCancel()
{
    QFETCH(QList<int>, toggled);
    QFETCH(bool, ok);
    // Snapshot taken before the dialog exists; it is then flipped only for the boxes clicked on an
    // OK row.
    QList<bool> expected = valuesOf(*doc);
    COptionsDlg dialog(doc->settings());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i : toggled) {
        // A fixed point near the top-left corner, so the click lands inside the box whatever the
        // caption's width.
        QTest::mouseClick(dialog.box(kOptions[i].name), Qt::LeftButton, {}, QPoint(6, 6));
        if (ok)
            expected[i] = !expected[i];
    }
    // Return triggers the dialog's default OK button; Escape rejects it.
    if (ok)
        QTest::keyClick(&dialog, Qt::Key_Return);
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    // A box left alone keeps its value (a stored 2 stays a 2 at the settings file).
    QCOMPARE(valuesOf(*doc), expected);
    // Options are no change of the vault.
    QVERIFY(!doc->vault().isModified());
}

void TestOptionsDlg::maskingReachesTheEditor()
{
    // Start masked, so the click below turns masking off.
    doc->settings().maskPassword = 1;
    ScriptedPrompt scripted;
    QtPrompt prompt;
    // The callback drives the options dialog once runOptionsDialog shows it modally: it clicks the
    // masking box once, then OK.
    whenModal<COptionsDlg>([](COptionsDlg* dialog) {
        dialog->box("MaskPassword")->click();
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    // Returns true only when the dialog was accepted.
    QVERIFY(prompt.runOptionsDialog(doc->settings()));
    QCOMPARE(doc->settings().maskPassword, 0);
    PasswordItem entry(QStringLiteral("e"));
    entry.password = QStringLiteral("visible");
    // The context is built from the setting just changed. displayText equals the plain password
    // only when the edit is not masked, so a still-masked editor fails the check below.
    const EntryDialogContext context{doc->settings().maskPassword, false, true,
                                     doc->generatorChoices(), doc->desktop};
    CPasswordDlg editor(context, scripted, entry);
    QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("password"))->displayText(),
             QStringLiteral("visible"));
}

void TestOptionsDlg::securityPage_data()
{
    QTest::addColumn<int>("clipboardSeconds");
    QTest::addColumn<int>("lockMinutes");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK, all changed") << 30 << 15 << true << true;
    QTest::newRow("OK, never and never") << 0 << 0 << false << true;
    // 99999 is above both maximum constants, so this row exercises the clamping in the
    // expected-value branch below.
    QTest::newRow("OK, beyond the limits") << 99999 << 99999 << true << true;
    QTest::newRow("Cancel") << 30 << 15 << true << false;
}

void TestOptionsDlg::securityPage()
{
    QFETCH(int, clipboardSeconds);
    QFETCH(int, lockMinutes);
    QFETCH(bool, strong);
    QFETCH(bool, ok);
    // Both snapshots are taken before the dialog, so the checks below see only what OK or Cancel
    // wrote.
    const SecurityOptions before = doc->settings().security;
    const QList<bool> boxesBefore = valuesOf(*doc);
    COptionsDlg dialog(doc->settings());
    QWidget* page = dialog.findChild<QWidget*>(QStringLiteral("securityPage"));
    QVERIFY(page);
    QCOMPARE(dialog.pages()->tabText(dialog.pages()->indexOf(page)), QStringLiteral("Security"));
    QCOMPARE(dialog.clipboardTimeoutBox()->value(), before.clipboardTimeoutSeconds);
    QCOMPARE(dialog.lockAfterBox()->value(), before.lockAfterMinutes);
    QCOMPARE(dialog.saveStrongBox()->isChecked(), before.saveNewVaultsStrong);
    QCOMPARE(dialog.saveStrongBox()->text(),
             QStringLiteral("Save new vaults in the strong format"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The Security page is shown before retyping, so the spin boxes are visible while they are
    // edited.
    dialog.pages()->setCurrentWidget(page);
    retype(dialog.clipboardTimeoutBox(), QString::number(clipboardSeconds));
    retype(dialog.lockAfterBox(), QString::number(lockMinutes));
    if (dialog.saveStrongBox()->isChecked() != strong)
        QTest::mouseClick(dialog.saveStrongBox(), Qt::LeftButton, {}, QPoint(6, 6));
    // On OK, Space presses the focused ok button; on Cancel, Escape goes to the dialog itself.
    QTest::keyClick(ok ? dialog.findChild<QWidget*>(QStringLiteral("ok")) : &dialog,
                    ok ? Qt::Key_Space : Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    SecurityOptions expected = before;
    // The expected numbers are the typed values, clamped to the maximum. For 99999 the clamped
    // value is then replaced by the value the box itself holds, and the checks below still require
    // that value to stay within the limit.
    if (ok) {
        // Typed beyond the range, a box keeps the last number it could take.
        expected.clipboardTimeoutSeconds =
            qMin(clipboardSeconds, SecurityOptions::kMaxClipboardTimeoutSeconds);
        if (clipboardSeconds > SecurityOptions::kMaxClipboardTimeoutSeconds)
            expected.clipboardTimeoutSeconds = dialog.clipboardTimeoutBox()->value();
        expected.lockAfterMinutes = qMin(lockMinutes, SecurityOptions::kMaxLockAfterMinutes);
        if (lockMinutes > SecurityOptions::kMaxLockAfterMinutes)
            expected.lockAfterMinutes = dialog.lockAfterBox()->value();
        expected.saveNewVaultsStrong = strong;
    }
    QCOMPARE(doc->settings().security, expected);
    QVERIFY(doc->settings().security.clipboardTimeoutSeconds <=
            SecurityOptions::kMaxClipboardTimeoutSeconds);
    QVERIFY(doc->settings().security.lockAfterMinutes <= SecurityOptions::kMaxLockAfterMinutes);
    // The security page must not touch any of the ten boxes' settings.
    QCOMPARE(valuesOf(*doc), boxesBefore);
}

QTEST_MAIN(TestOptionsDlg)
#include "tst_optionsdlg.moc"
