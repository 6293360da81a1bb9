#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// How hard a password is to guess, as a bar of five steps with the words beside it ("Weak",
// "Strong", ...). It follows a password field as the user types, whether the field shows the
// password or masks it; an empty field shows an empty bar and no words.
class StrengthBar : public QWidget
{
    Q_OBJECT
public:
    explicit StrengthBar(QWidget* parent = nullptr);

    // Judges the edit's text now and at every change from now on.
    void watch(QLineEdit* edit);
    void setPassword(QStringView password);

    // -1 for no password, else the score 0..4.
    int level() const { return m_level; }
    QString words() const;

    // "Very weak" ... "Very strong" for the scores 0..4, in the window's language.
    static QString strengthWords(int score);

private:
    class Meter;
    Meter* m_meter;
    QLabel* m_words;
    int m_level = -1;
};
