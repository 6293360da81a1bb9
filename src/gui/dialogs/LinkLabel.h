#pragma once

#include <QLabel>

// A line of text that acts as a link: blue and underlined, a pointing hand over it, and a
// click or Space on it reports clicked(). It takes the focus with Tab only, and leaves Enter
// to the dialog's default button.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
