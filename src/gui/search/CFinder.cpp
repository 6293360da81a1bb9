#include "CFinder.h"

#include "app/AppIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

QToolButton* barButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(loadIcon(QLatin1String(icon)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CFinder::CFinder(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("finder"));
    m_editFind = new QLineEdit(this);
    m_editFind->setObjectName(QStringLiteral("findText"));
    m_editFind->setPlaceholderText(tr("Find"));
    m_editFind->setClearButtonEnabled(true);
    m_editFind->setMaximumWidth(320);
    m_btnFindNext = barButton(this, "findNext", "find-next", tr("Find Next (Enter)"));
    m_btnHide = barButton(this, "hideFinder", "hide-finder", tr("Hide Find Bar (Esc)"));
    setFocusProxy(m_editFind);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    row->addWidget(m_editFind, 1);
    row->addWidget(m_btnFindNext);
    row->addWidget(m_btnHide);
    row->addStretch(0);

    // Every change counts, typed or not (the clear button, an undo in the box), as each one
    // changes what the tree should show.
    connect(m_editFind, &QLineEdit::textChanged, this, &CFinder::OnChangeFindText);
    connect(m_editFind, &QLineEdit::returnPressed, this, &CFinder::OnFindNext);
    connect(m_btnFindNext, &QToolButton::clicked, this, &CFinder::OnFindNext);
    connect(m_btnHide, &QToolButton::clicked, this, &CFinder::OnHideFinder);
}

void CFinder::OnChangeFindText(const QString& text)
{
    m_strFind = text;
    emit findRequested(m_strFind, true);
}

void CFinder::OnFindNext()
{
    emit findRequested(m_strFind, false);
}

void CFinder::OnHideFinder()
{
    emit hideClicked();
}

void CFinder::keyPressEvent(QKeyEvent* event)
{
    // The box and the buttons leave Escape to the bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnHideFinder();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CFinder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The previous text comes back selected: Enter searches on with it, typing replaces it.
    m_editFind->selectAll();
}
