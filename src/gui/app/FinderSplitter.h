#pragma once

#include <QPointer>
#include <QWidget>

// The window's client area, split in two rows: the tree above, the find bar below. The bar's
// row starts hidden and the tree fills the area; while the row shows, the tree keeps the
// client height less kFinderRowHeight and the bar takes what is left below a one-pixel gap,
// however the window is resized. The rows are fixed: there is no handle to drag.
class FinderSplitter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFinderRowHeight = 25;
    static constexpr int kGap = 1;

    explicit FinderSplitter(QWidget* parent = nullptr);
    // Both panes become children of the splitter; the find bar's row is hidden at once.
    void setPanes(QWidget* tree, QWidget* finder);
    QWidget* treePane() const { return m_tree; }
    QWidget* finderPane() const { return m_finder; }

    bool m_bFinderHidden = false;
    void HideFinderRow();
    void ShowFinderRow();

    // F6 and Shift+F6: move the focus between the panes while both show.
    void nextPane();
    void previousPane() { nextPane(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();

    QPointer<QWidget> m_tree;
    QPointer<QWidget> m_finder;
};
