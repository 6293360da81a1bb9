#pragma once

#include <QSpinBox>

// A number edit with arrows that step only within a narrow range, while any number of the
// wider typed range is kept as typed. Stepping from a typed value outside the step range
// lands on the nearer end of it.
class StepSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget* parent = nullptr);

    void setStepRange(int lowest, int highest);
    int stepLowest() const { return m_stepLowest; }
    int stepHighest() const { return m_stepHighest; }

    void stepBy(int steps) override;

signals:
    // An arrow, a key or the wheel stepped the value; typing does not.
    void stepped(int value);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_stepLowest = 0;
    int m_stepHighest = 99;
};
