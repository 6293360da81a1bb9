#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// What the window shows while locked: the vault's file name, a field for its master password
// and Unlock. Nothing of the vault's content.
class LockedView : public QWidget
{
    Q_OBJECT
public:
    explicit LockedView(QWidget* parent = nullptr);

    // Fresh for a new lock: the name shown, the field empty, no message.
    void reset(const QString& fileName);
    // Why the last unlock failed; the field is emptied for the next try.
    void showMessage(const QString& text);
    void focusPassword();

    QLineEdit* passwordEdit() const { return m_password; }

signals:
    void unlockRequested(const QString& password);

private:
    void requestUnlock();

    QLabel* m_fileName;
    QLineEdit* m_password;
    QPushButton* m_unlock;
    QLabel* m_message;
};
