#include "BreachTestUtil.h"
#include "health/HealthReportFormat.h"
#include "health/VaultAnalyzer.h"
#include "storage/VaultTimeText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr VaultTime kNow = 1700000000; // 2023-11-14
constexpr VaultTime kDay = 86400;

const QString kStrong = QStringLiteral("x7#Kp9!mQ2$vL8@wZ4");
const QString kStrong2 = QStringLiteral("Gq4!zR8#mW2$tB6^yN");
const QString kShared = QStringLiteral("Q8$wz!R2m#Lp5^tY");

PasswordItem* addEntry(TreeNode* parent, const QString& name, const QString& password,
                       qint32 periodDays = 0, VaultTime lastChanged = kNow)
{
    auto item = std::make_unique<PasswordItem>(name, kNow);
    item->password = password;
    item->periodDays = periodDays;
    item->lastChanged = lastChanged;
    return static_cast<PasswordItem*>(parent->appendChild(std::move(item))->record());
}

// One case of each finding, and neighbours that must not be found.
std::unique_ptr<TreeNode> sampleVault()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    TreeNode* work = root->appendChild(std::make_unique<FolderItem>(QStringLiteral("Work"), kNow));
    addEntry(work, "Mail", kStrong, 30, kNow - 31 * kDay);                    // expired
    addEntry(work, "Wiki", kStrong2, 30, kNow - 20 * kDay);                   // in 10 days
    addEntry(work, "Due now", "Hc7!pV3#kX9$", 30, kNow - 30 * kDay);          // at now
    addEntry(work, "Fresh", "Nb5@qT1&wJ6*", 30, kNow - 15 * kDay);            // in 15 days
    addEntry(work, "Negative period", "Lm2%sD8!rF4#", -5, kNow - 400 * kDay); // never
    TreeNode* sub = work->appendChild(std::make_unique<FolderItem>(QStringLiteral("a/b"), kNow));
    addEntry(sub, "Bank", kShared);
    addEntry(root.get(), "Forum", QStringLiteral("password")); // weak, breached
    addEntry(root.get(), "Note", QString());                   // no password
    addEntry(root.get(), "Another note", QString());
    addEntry(root.get(), "Shop", kShared); // reuses Bank's
    return root;
}

QStringList paths(const HealthReport& report, HealthIssue issue)
{
    QStringList out;
    for (const HealthFinding& f : report.findings) {
        if (f.issue != issue)
            continue;
        QStringList group;
        for (const HealthEntry& e : f.entries) {
            group += e.path.join(u'|');
            if (entryPath(e.node) != e.path)
                return {QStringLiteral("node and path disagree")};
        }
        out += group.join(u'+');
    }
    return out;
}

} // namespace

class TestVaultAnalyzer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void eachFinding();
    void findingDetails();
    void breachListErrorKeepsTheRest();
    void textForm();
    void jsonForm();
    void cleanVault();
    void progressCanStop();

private:
    QString breachListWith(const QStringList& passwords);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVaultAnalyzer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestVaultAnalyzer::breachListWith(const QStringList& passwords)
{
    QList<BreachLine> lines = breachLines(500);
    for (int i = 0; i < passwords.size(); ++i)
        lines.append({sha1Hex(passwords[i]), 1000 + i});
    std::sort(lines.begin(), lines.end(),
              [](const BreachLine& a, const BreachLine& b) { return a.hex < b.hex; });
    const QString path = m_dir->filePath(QStringLiteral("breaches.txt"));
    return writeBytes(path, breachText(lines, "\r\n")) ? path : QString();
}

void TestVaultAnalyzer::eachFinding()
{
    const auto root = sampleVault();
    AnalyzeOptions options;
    options.breachListPath = breachListWith({QStringLiteral("password"), QString()});
    const HealthReport report = analyzeVault(root.get(), kNow, options);
    QVERIFY2(report.ok(), qPrintable(report.breachError));
    QVERIFY(report.breachChecked);
    QCOMPARE(report.entries, 10);
    QCOMPARE(report.emptyPasswords, 2);
    QCOMPARE(report.distinctPasswords, 7);

    QCOMPARE(paths(report, HealthIssue::Expired), QStringList{"Work|Mail"});
    QCOMPARE(paths(report, HealthIssue::ExpiringSoon), (QStringList{"Work|Wiki", "Work|Due now"}));
    QCOMPARE(paths(report, HealthIssue::Reused), QStringList{"Work|a/b|Bank+Shop"});
    QCOMPARE(paths(report, HealthIssue::Weak), QStringList{"Forum"});
    // The empty password's digest is in the list too, but an empty password is not judged.
    QCOMPARE(paths(report, HealthIssue::Breached), QStringList{"Forum"});
    // Grouped by issue, in the order of the issues.
    for (qsizetype i = 1; i < report.findings.size(); ++i)
        QVERIFY(report.findings[i - 1].issue <= report.findings[i].issue);
}

void TestVaultAnalyzer::findingDetails()
{
    const auto root = sampleVault();
    AnalyzeOptions options;
    options.breachListPath = breachListWith({QStringLiteral("password")});
    const HealthReport report = analyzeVault(root.get(), kNow, options);
    for (const HealthFinding& f : report.findings) {
        switch (f.issue) {
        case HealthIssue::Expired:
            QCOMPARE(f.expires, kNow - kDay);
            break;
        case HealthIssue::ExpiringSoon:
            QVERIFY(f.expires == kNow + 10 * kDay || f.expires == kNow);
            break;
        case HealthIssue::Weak:
            QCOMPARE(f.score, 0);
            break;
        case HealthIssue::Breached:
            QCOMPARE(f.breachCount, 1000);
            break;
        case HealthIssue::Reused:
            QCOMPARE(f.entries.size(), 2);
            break;
        }
    }
    // A wider warning window takes in the entry due in 15 days; a stricter weak level
    // takes in more passwords.
    options.expiringWithinDays = 15;
    options.weakAtMost = 4;
    const HealthReport wide = analyzeVault(root.get(), kNow, options);
    QCOMPARE(wide.count(HealthIssue::ExpiringSoon), 3);
    QCOMPARE(wide.count(HealthIssue::Weak), 8); // every entry with a password
}

void TestVaultAnalyzer::breachListErrorKeepsTheRest()
{
    const auto root = sampleVault();
    AnalyzeOptions options;
    options.breachListPath = m_dir->filePath(QStringLiteral("nowhere.txt"));
    const HealthReport report = analyzeVault(root.get(), kNow, options);
    QVERIFY(!report.ok());
    QVERIFY(!report.breachChecked);
    QVERIFY2(report.breachError.contains("does not exist"), qPrintable(report.breachError));
    QCOMPARE(report.count(HealthIssue::Breached), 0);
    QCOMPARE(report.count(HealthIssue::Expired), 1);
    QCOMPARE(report.count(HealthIssue::Weak), 1);
    QCOMPARE(report.count(HealthIssue::Reused), 1);
}

void TestVaultAnalyzer::textForm()
{
    const auto root = sampleVault();
    AnalyzeOptions options;
    options.breachListPath = breachListWith({QStringLiteral("password")});
    const HealthReport report = analyzeVault(root.get(), kNow, options);
    const QString text = healthReportText(report);
    QVERIFY2(text.startsWith("10 entries, 7 different passwords, 2 without a password.\n"),
             qPrintable(text));
    const QStringList expected = {
        "\nExpired (1):\n  Work/Mail: expired " + formatVaultTimeText(kNow - kDay) + "\n",
        "\nExpiring within 14 days (2):\n",
        "\nPasswords used by more than one entry (1):\n  2 entries share a password:\n"
        "    Work/a/b/Bank\n    Shop\n",
        "\nWeak passwords (1):\n  Forum: Very weak\n",
        "\nPasswords in the breach list (1):\n  Forum: seen 1000 times\n",
    };
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString& secret : {kStrong, kStrong2, kShared})
        QVERIFY(!text.contains(secret));
    // The caller may write paths its own way.
    const QString custom = healthReportText(
        report, [](const HealthEntry& e) { return e.path.join(QStringLiteral(" > ")); });
    QVERIFY2(custom.contains("    Work > a/b > Bank\n"), qPrintable(custom));
}

void TestVaultAnalyzer::jsonForm()
{
    const auto root = sampleVault();
    AnalyzeOptions options;
    options.breachListPath = breachListWith({QStringLiteral("password")});
    const QJsonObject o = healthReportJson(analyzeVault(root.get(), kNow, options)).object();
    QCOMPARE(o["entries"].toInt(), 10);
    QCOMPARE(o["emptyPasswords"].toInt(), 2);
    QCOMPARE(o["distinctPasswords"].toInt(), 7);
    QCOMPARE(o["now"].toInteger(), kNow);
    QCOMPARE(o["breachList"].toObject()["checked"].toBool(), true);
    const QJsonObject expired = o["expired"].toArray().at(0).toObject();
    QCOMPARE(expired["path"].toArray(), QJsonArray({"Work", "Mail"}));
    QCOMPARE(expired["expiresEpoch"].toInteger(), kNow - kDay);
    QCOMPARE(o["expiringSoon"].toArray().size(), 2);
    QCOMPARE(o["reused"].toArray().at(0).toObject()["entries"].toArray(),
             QJsonArray({QJsonArray({"Work", "a/b", "Bank"}), QJsonArray({"Shop"})}));
    const QJsonObject weak = o["weak"].toArray().at(0).toObject();
    QCOMPARE(weak["strength"].toString(), QStringLiteral("Very weak"));
    QCOMPARE(weak["score"].toInt(), 0);
    QCOMPARE(o["breached"].toArray().at(0).toObject()["count"].toInteger(), 1000);
    QVERIFY(!healthReportJson(analyzeVault(root.get(), kNow, options))
                 .toJson()
                 .contains(kShared.toUtf8()));

    options.breachListPath = m_dir->filePath(QStringLiteral("nowhere.txt"));
    const QJsonObject failed = healthReportJson(analyzeVault(root.get(), kNow, options)).object();
    QVERIFY(failed["breachList"].toObject()["error"].toString().contains("does not exist"));
    QCOMPARE(failed["breached"].toArray().size(), 0);
}

void TestVaultAnalyzer::cleanVault()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    addEntry(root.get(), "Only", kStrong);
    const HealthReport report = analyzeVault(root.get(), kNow, {});
    QVERIFY(report.ok());
    QVERIFY(report.findings.isEmpty());
    QVERIFY(!report.breachChecked);
    QCOMPARE(healthReportText(report),
             "1 entry, 1 different password, 0 without a password.\nNo problems found.\n");
    QVERIFY(analyzeVault(nullptr, kNow, {}).findings.isEmpty());
}

void TestVaultAnalyzer::progressCanStop()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    for (int i = 0; i < 1000; ++i)
        addEntry(root.get(), QString::number(i), QStringLiteral("pw%1").arg(i));
    QList<int> seen;
    AnalyzeOptions options;
    options.progress = [&](int done, int total) {
        seen.append(done);
        return total == 1000 && done < 512;
    };
    const HealthReport report = analyzeVault(root.get(), kNow, options);
    QVERIFY(report.cancelled);
    QVERIFY(!report.ok());
    QVERIFY(report.findings.isEmpty());
    QCOMPARE(seen, (QList<int>{0, 256, 512}));
}

QTEST_GUILESS_MAIN(TestVaultAnalyzer)
#include "tst_vaultanalyzer.moc"
