// The find bar in the window: what typing, find-next, Enter, Escape and the Find command do
// to the tree's selection and to the bar. Which texts match which fields is the core's walk,
// proven in its own tests; here the options' flags and the bar's steps reach it.
#include "GuiFixture.h"
#include "app/FinderSplitter.h"
#include "search/CFinder.h"

namespace {

// Types text one key at a time, as a user would: every key is a change of the text.
void type(QLineEdit* box, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
}

QString pathOf(const TreeNode* node)
{
    if (!node)
        return QStringLiteral("(none)");
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(node->label());
    return names.join(u'/');
}

} // namespace

class TestFinder : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void matchInAClosedFolderIsShown();
    void showingAndHiding();
};

// Work and Deep start closed. Banking has a folder comment; passwords are distinct words.
void TestFinder::steps_data()
{
    QTest::addColumn<int>("flags"); // name, login, url, custom, comment
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("selected"); // "" is the root
    const int all = 0x1f;
    const auto s = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* step : list)
            out << QString::fromUtf8(step);
        return out;
    };
    QTest::newRow("m selects the root") << all << s({"pick:alpha", "type:m"}) << "";
    QTest::newRow("each change searches from the top")
        << all << s({"pick:alpha", "type:alpha"}) << "Work/Alpha";
    QTest::newRow("find next goes on from the selection")
        << all << s({"type:alpha", "next"}) << "alpha";
    QTest::newRow("Enter is find next") << all << s({"type:alpha", "enter"}) << "alpha";
    QTest::newRow("find next on the last match stays")
        << all << s({"type:alpha", "next", "next", "enter"}) << "alpha";
    QTest::newRow("find next from an item picked by hand")
        << all << s({"type:a", "pick:Work/Deep", "next"}) << "Work/Deep/Leaf";
    QTest::newRow("find next with nothing selected starts at the top")
        << all << s({"type:alpha", "pick:", "next"}) << "Work/Alpha";
    QTest::newRow("deleting the text leaves the selection")
        << all << s({"type:alpha", "erase"}) << "Work/Alpha";
    QTest::newRow("a text without a match leaves the selection")
        << all << s({"type:alpha", "type:z"}) << "Work/Alpha";
    QTest::newRow("login only") << 0x02 << s({"type:SMITH"}) << "Banking/My Bank";
    QTest::newRow("names left out") << 0x1e << s({"pick:Work", "type:leaf"}) << "Work";
    QTest::newRow("all fields off") << 0 << s({"pick:Work", "type:a"}) << "Work";
    QTest::newRow("entry comments, not folder comments") << 0x10 << s({"type:word"}) << "alpha";
    QTest::newRow("passwords never") << all << s({"pick:Work", "type:qxv7"}) << "Work";
    QTest::newRow("case beyond ASCII") << all << s({"type:σοφια"}) << "Work/Deep/Leaf";
}

void TestFinder::steps()
{
    QFETCH(int, flags);
    QFETCH(QStringList, steps);
    QFETCH(QString, selected);
    GuiFixture f;
    f.build({"Banking/", "Banking/My Bank", "Work/", "Work/Deep/", "Work/Deep/Leaf", "Work/Alpha",
             "alpha"});
    f.node(QStringLiteral("Banking"))->record()->comment = QStringLiteral("shared word");
    PasswordItem* bank = asPassword(f.node(QStringLiteral("Banking/My Bank"))->record());
    bank->login = QStringLiteral("jo.smith");
    bank->password = QStringLiteral("qxv7-hidden");
    asPassword(f.node(QStringLiteral("Work/Deep/Leaf"))->record())->login = QStringLiteral("ΣΟΦΙΑ");
    asPassword(f.node(QStringLiteral("alpha"))->record())->comment = QStringLiteral("a word");
    f.doc->settings().searchFields.name = flags & 1;
    f.doc->settings().searchFields.login = flags & 2;
    f.doc->settings().searchFields.url = flags & 4;
    f.doc->settings().searchFields.custom = flags & 8;
    f.doc->settings().searchFields.comment = (flags & 16) != 0;

    f.frame->controllers().search.OnFind();
    CFinder* finder = f.frame->finder();
    QLineEdit* box = finder->m_editFind;
    QTRY_VERIFY(box->hasFocus());
    for (const QString& step : std::as_const(steps)) {
        const QString arg = step.section(u':', 1);
        if (step.startsWith(QLatin1String("type:")))
            type(box, arg);
        else if (step == QLatin1String("next"))
            QTest::mouseClick(finder->m_btnFindNext, Qt::LeftButton);
        else if (step == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (step == QLatin1String("erase")) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (step == QLatin1String("pick:"))
            f.tree.selectionModel()->clear();
        else if (step.startsWith(QLatin1String("pick:")))
            f.select(arg);
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(pathOf(f.tree.caret()), selected);
    // The search moves the selection, never the keys: they stay in the box.
    QVERIFY(box->hasFocus());
    QVERIFY(!finder->isHidden());
}

void TestFinder::matchInAClosedFolderIsShown()
{
    GuiFixture f;
    QStringList items{"Bulk/", "Bulk/Inner/"};
    for (int i = 0; i < 300; ++i)
        items << QStringLiteral("Bulk/Entry %1").arg(i, 3, 10, QLatin1Char('0'));
    items << "Bulk/Inner/Needle";
    f.build(items);
    const QModelIndex bulk = f.tree.indexOf(f.node(QStringLiteral("Bulk")));
    QVERIFY(!f.view->isExpanded(bulk));

    f.frame->controllers().search.OnFind();
    QLineEdit* box = f.frame->finder()->m_editFind;
    type(box, QStringLiteral("needle"));
    TreeNode* needle = f.node(QStringLiteral("Bulk/Inner/Needle"));
    QCOMPARE(f.tree.caret(), needle);
    QVERIFY(f.view->isExpanded(bulk));
    QVERIFY(f.view->isExpanded(f.tree.indexOf(needle->parent())));
    // Scrolled to, below three hundred rows.
    QTRY_VERIFY(f.view->viewport()->rect().contains(f.view->visualRect(f.tree.indexOf(needle))));
    QVERIFY(box->hasFocus());
}

void TestFinder::showingAndHiding()
{
    GuiFixture f;
    f.build({"Work/", "Work/Alpha", "alpha", "beta"});
    FinderSplitter* splitter = f.frame->splitter();
    CFinder* finder = f.frame->finder();
    QLineEdit* box = finder->m_editFind;

    // Ctrl+F from the tree shows the bar with the keys in the box.
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!splitter->isFinderHidden());
    QTRY_VERIFY(box->hasFocus());
    type(box, QStringLiteral("alpha"));
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Work/Alpha")));

    // Escape puts the bar away and gives the tree the keys.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(splitter->isFinderHidden());
    QVERIFY(finder->isHidden());
    QTRY_VERIFY(f.view->hasFocus());

    // Showing again runs no search: the item picked meanwhile stays selected. The old text
    // is back, selected, so Enter searches on with it and typing replaces it.
    f.select(QStringLiteral("beta"));
    f.frame->commands()->action(ID_FIND)->trigger();
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("beta")));
    QCOMPARE(box->text(), QStringLiteral("alpha"));
    QCOMPARE(box->selectedText(), QStringLiteral("alpha"));
    f.select(QStringLiteral("Work"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Work/Alpha")));
    type(box, QStringLiteral("bet"));
    QCOMPARE(box->text(), QStringLiteral("bet"));
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("beta")));

    // Escape with the keys on a button of the bar hides it too.
    finder->m_btnFindNext->setFocus();
    QTest::keyClick(finder->m_btnFindNext, Qt::Key_Escape);
    QVERIFY(splitter->isFinderHidden());
}

QTEST_MAIN(TestFinder)
#include "tst_finder.moc"
