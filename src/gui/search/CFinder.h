#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

// The find bar: one line below the tree with the search text, a find-next button and a
// button that puts the bar away. The bar keeps only the text; the walk runs in the tree
// view, which gets every request through findRequested.
class CFinder : public QWidget
{
    Q_OBJECT
public:
    explicit CFinder(QWidget* parent = nullptr);

    QLineEdit* m_editFind;
    QToolButton* m_btnFindNext;
    QToolButton* m_btnHide;
    QString m_strFind;

    // The text changed: search again from the top of the tree.
    void OnChangeFindText(const QString& text);
    // Find next (the button or Enter): search on from the item after the selection.
    void OnFindNext();
    // The hide button or Escape.
    void OnHideFinder();

signals:
    void findRequested(const QString& text, bool fromTop);
    void hideClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
