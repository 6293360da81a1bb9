#include "FinderSplitter.h"

#include <QApplication>

FinderSplitter::FinderSplitter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("finderSplitter"));
}

void FinderSplitter::setPanes(QWidget* tree, QWidget* finder)
{
    m_tree = tree;
    m_finder = finder;
    tree->setParent(this);
    finder->setParent(this);
    tree->show();
    HideFinderRow();
}

void FinderSplitter::HideFinderRow()
{
    m_bFinderHidden = true;
    if (!m_finder)
        return;
    // The bar holding the focus gives it to the tree, which becomes the active pane.
    QWidget* focus = QApplication::focusWidget();
    if (m_tree && focus && (focus == m_finder || m_finder->isAncestorOf(focus)))
        m_tree->setFocus(Qt::OtherFocusReason);
    m_finder->hide();
    layoutRows();
}

void FinderSplitter::ShowFinderRow()
{
    m_bFinderHidden = false;
    if (!m_finder)
        return;
    layoutRows();
    m_finder->show();
}

void FinderSplitter::nextPane()
{
    if (m_bFinderHidden || !m_tree || !m_finder)
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool inFinder = focus && (focus == m_finder || m_finder->isAncestorOf(focus));
    if (inFinder)
        m_tree->setFocus(Qt::OtherFocusReason);
    else
        m_finder->setFocus(Qt::OtherFocusReason);
}

QSize FinderSplitter::sizeHint() const
{
    return m_tree ? m_tree->sizeHint() : QWidget::sizeHint();
}

QSize FinderSplitter::minimumSizeHint() const
{
    return m_tree ? m_tree->minimumSizeHint() : QWidget::minimumSizeHint();
}

void FinderSplitter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void FinderSplitter::layoutRows()
{
    if (!m_tree)
        return;
    const int client = height();
    if (m_bFinderHidden || !m_finder) {
        m_tree->setGeometry(0, 0, width(), client);
        return;
    }
    const int treeHeight = qMax(0, client - kFinderRowHeight);
    const int finderTop = qMin(client, treeHeight + kGap);
    m_tree->setGeometry(0, 0, width(), treeHeight);
    m_finder->setGeometry(0, finderTop, width(), client - finderTop);
}
