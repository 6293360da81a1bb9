#include "FinderSplitter.h"

#include <QApplication>
#include <QVBoxLayout>

FinderSplitter::FinderSplitter(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("finderSplitter"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(kGap);
}

void FinderSplitter::setPanes(QWidget* tree, QWidget* finder)
{
    m_tree = tree;
    m_finder = finder;
    // The tree takes whatever the bar leaves; the bar keeps the height of its contents.
    m_rows->addWidget(tree, 1);
    m_rows->addWidget(finder, 0);
    finder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tree->show();
    HideFinderRow();
}

void FinderSplitter::addBarAboveTree(QWidget* bar)
{
    bar->setParent(this);
    m_rows->insertWidget(0, bar, 0);
}

void FinderSplitter::HideFinderRow()
{
    m_finderHidden = true;
    if (!m_finder)
        return;
    // The bar holding the focus gives it to the tree, which becomes the active pane.
    QWidget* focus = QApplication::focusWidget();
    if (m_tree && focus && (focus == m_finder || m_finder->isAncestorOf(focus)))
        m_tree->setFocus(Qt::OtherFocusReason);
    m_finder->hide();
    // At once, not at the next event: the tree has the whole height as soon as the call returns.
    m_rows->activate();
}

void FinderSplitter::ShowFinderRow()
{
    m_finderHidden = false;
    if (!m_finder)
        return;
    m_finder->show();
    m_rows->activate();
}

void FinderSplitter::nextPane()
{
    if (m_finderHidden || !m_tree || !m_finder)
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool inFinder = focus && (focus == m_finder || m_finder->isAncestorOf(focus));
    if (inFinder)
        m_tree->setFocus(Qt::OtherFocusReason);
    else
        m_finder->setFocus(Qt::OtherFocusReason);
}
