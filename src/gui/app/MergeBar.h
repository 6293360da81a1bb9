#pragma once

#include <QFrame>

class QPushButton;

// The slim bar above the tree that says the vault file was changed by another program while
// the window has unsaved changes, and offers to merge that change in now. "Later" hides it;
// the next Save asks at the latest.
class MergeBar : public QFrame
{
    Q_OBJECT
public:
    explicit MergeBar(QWidget* parent = nullptr);

    QPushButton* mergeButton() const { return m_merge; }
    QPushButton* laterButton() const { return m_later; }

signals:
    void mergeRequested();

private:
    QPushButton* m_merge;
    QPushButton* m_later;
};
