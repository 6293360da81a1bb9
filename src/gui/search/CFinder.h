#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

// The find bar: one line below the tree with the search text, a find-next button and a
// button that puts the bar away. The search itself runs in the tree view.
class CFinder : public QWidget
{
    Q_OBJECT
public:
    explicit CFinder(QWidget* parent = nullptr);

    QLineEdit* m_editFind;
    QToolButton* m_btnFindNext;
    QToolButton* m_btnHide;
    QString m_strFind;

signals:
    void findTextChanged(const QString& text);
    void findNextClicked();
    void hideClicked();
};
