// Test helper: the window's Save command, run over and over on a large vault whose root
// comment alternates between two versions, until the process is killed. The crash test
// kills it at random moments and then opens the vault through the window.
#include "ScriptedPrompt.h"
#include "app/CMainFrame.h"
#include "app/CTrovixDoc.h"
#include "app/Commands.h"
#include "tree/CTrovixView.h"
#include "tree/TreeCtrl.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    ScriptedPrompt prompt;
    CTrovixDoc doc{QString()};
    doc.settings().clearClipboard = 0;
    CMainFrame frame(doc, prompt);
    TreeCtrl& tree = frame.view()->tree();
    const int entries = args[2].toInt();
    for (int i = 0; i < entries; ++i) {
        auto entry = std::make_unique<PasswordItem>(QStringLiteral("Entry %1").arg(i), 0);
        entry->password = QStringLiteral("pw-%1").arg(i);
        tree.insertItem(tree.root(), std::move(entry), TreeCtrl::InsertAt::Last);
    }
    doc.vault().setPath(args[1]);
    doc.vault().setMasterPassword(QStringLiteral("pw"));
    QAction* save = frame.commands()->action(ID_FILE_SAVE);
    for (unsigned round = 0;; ++round) {
        tree.root()->record()->comment = QStringLiteral("version %1").arg(round % 2);
        doc.vault().setModified(true);
        save->trigger();
        if (doc.vault().isModified() || !prompt.calls.isEmpty())
            return 1;
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}
