#pragma once

#include "PasswordGenerator.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class StepSpinBox;

// Builds a random password from the chosen character classes and length. A password is made
// as the dialog opens, at every click on a class, on "Generate" and on every step of the
// length; the user may type over it. The choices start from the ones given and go back there
// only through OK.
class CGeneratorDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kStepLowest = 0;
    static constexpr int kStepHighest = 100;

    explicit CGeneratorDlg(GeneratorChoices& choices, QWidget* parent = nullptr);

    // After OK: the password as it stood in its field, generated or typed over.
    QString password() const { return m_accepted; }

    QCheckBox* upperBox() const { return m_upper; }
    QCheckBox* lowerBox() const { return m_lower; }
    QCheckBox* digitsBox() const { return m_digits; }
    QCheckBox* customBox() const { return m_custom; }
    QLineEdit* customCharsEdit() const { return m_customChars; }
    StepSpinBox* lengthEdit() const { return m_length; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* generateButton() const { return m_generate; }

    // A new password from the controls as they stand; an empty pool ticks "A..Z" again.
    void OnGenerate();
    void OnOK();

private:
    GeneratorChoices choices() const;
    void showChoices(const GeneratorChoices& choices);

    GeneratorChoices& m_choices;
    QCheckBox* m_upper;
    QCheckBox* m_lower;
    QCheckBox* m_digits;
    QCheckBox* m_custom;
    QLineEdit* m_customChars;
    StepSpinBox* m_length;
    QLineEdit* m_password;
    QPushButton* m_generate;
    QString m_accepted;
};
