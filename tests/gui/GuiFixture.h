#pragma once

// A whole window on a document that reads and writes no settings, with scripted prompts, and
// small helpers to build and read trees by path ("Work/Alpha"; a trailing "/" makes a folder).
#include "ScriptedPrompt.h"
#include "app/CMainFrame.h"
#include "app/CTrovixDoc.h"
#include "app/Commands.h"
#include "commands/Controllers.h"
#include "tree/CTrovixView.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

struct GuiFixture
{
    ScriptedPrompt prompt;
    std::unique_ptr<CTrovixDoc> doc = std::make_unique<CTrovixDoc>(QString());
    std::unique_ptr<CMainFrame> frame = std::make_unique<CMainFrame>(*doc, prompt);
    CTrovixView* view = frame->view();
    TreeCtrl& tree = view->tree();

    GuiFixture()
    {
        // No clipboard clearing at the end of each test.
        doc->settings().clearClipboard = 0;
        frame->show();
        frame->activateWindow();
        (void)QTest::qWaitForWindowExposed(frame.get());
        // The start-up open (with no last vault, it opens nothing) runs before the test does.
        (void)QTest::qWaitFor([this] { return frame->startupOpenDone(); });
    }
    ~GuiFixture()
    {
        frame.reset();
        doc.reset();
    }

    // Builds the listed items under the root in the given order (no sorting).
    void build(const QStringList& paths)
    {
        for (QString path : paths) {
            const bool folder = path.endsWith(QLatin1Char('/'));
            if (folder)
                path.chop(1);
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            TreeNode* parent = slash < 0 ? tree.root() : node(path.left(slash));
            const QString name = path.mid(slash + 1);
            std::unique_ptr<VaultItem> record;
            if (folder)
                record = std::make_unique<FolderItem>(name);
            else
                record = std::make_unique<PasswordItem>(name);
            tree.insertItem(parent, std::move(record), TreeCtrl::InsertAt::Last);
        }
        doc->vault().setModified(false);
    }

    // The node at path; "" is the root.
    TreeNode* node(const QString& path) const
    {
        TreeNode* n = tree.root();
        if (path.isEmpty())
            return n;
        for (const QString& part : path.split(QLatin1Char('/'))) {
            TreeNode* next = nullptr;
            for (int i = 0; n && i < n->childCount() && !next; ++i)
                if (n->child(i)->label() == part)
                    next = n->child(i);
            n = next;
        }
        return n;
    }

    void select(const QString& path) { tree.selectItem(node(path)); }

    // Labels of the children; folders end in "/".
    QStringList children(const QString& path = {}) const
    {
        QStringList out;
        const TreeNode* n = node(path);
        for (int i = 0; n && i < n->childCount(); ++i)
            out << n->child(i)->label() +
                       (n->child(i)->isFolder() ? QStringLiteral("/") : QString());
        return out;
    }

    // Ends the open label edit with key (Return commits, Escape cancels) and waits for the
    // editor to go, as the commit is queued.
    bool endEdit(Qt::Key key)
    {
        QLineEdit* e = editor();
        if (!e)
            return false;
        QTest::keyClick(e, key);
        return QTest::qWaitFor([this] { return !view->isEditingLabel(); });
    }

    // The label editor, while one is open.
    QLineEdit* editor() const
    {
        for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};
