#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The window's client area, split in two rows: the tree above, the find bar below. The bar's
// row starts hidden and the tree fills the area; while the row shows, the bar takes the
// height its font asks for, below a one-pixel gap, and the tree the rest, however the window
// is resized. The rows are fixed: there is no handle to drag.
class FinderSplitter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 1;

    explicit FinderSplitter(QWidget* parent = nullptr);
    // Both panes become children of the splitter; the find bar's row is hidden at once.
    void setPanes(QWidget* tree, QWidget* finder);
    // A slim bar in a row of its own above the tree, taking no room while hidden.
    void addBarAboveTree(QWidget* bar);
    QWidget* treePane() const { return m_tree; }
    QWidget* finderPane() const { return m_finder; }

    bool isFinderHidden() const { return m_finderHidden; }
    void HideFinderRow();
    void ShowFinderRow();

    // F6 and Shift+F6: move the focus between the panes while both show.
    void nextPane();
    void previousPane() { nextPane(); }

private:
    QVBoxLayout* m_rows;
    QPointer<QWidget> m_tree;
    QPointer<QWidget> m_finder;
    bool m_finderHidden = false;
};
