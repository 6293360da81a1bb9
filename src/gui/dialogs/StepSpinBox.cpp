#include "StepSpinBox.h"

#include <algorithm>

StepSpinBox::StepSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setAccelerated(true);
}

void StepSpinBox::setStepRange(int lowest, int highest)
{
    m_stepLowest = lowest;
    m_stepHighest = std::max(lowest, highest);
}

void StepSpinBox::stepBy(int steps)
{
    // In 64 bits: a typed value near the ends of int plus a wheel step cannot overflow.
    const qint64 target = qint64(value()) + qint64(steps) * singleStep();
    const int next = int(std::clamp<qint64>(target, m_stepLowest, m_stepHighest));
    setValue(next);
    selectAll();
    emit stepped(value());
}

QAbstractSpinBox::StepEnabled StepSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (value() < m_stepHighest)
        enabled |= StepUpEnabled;
    if (value() > m_stepLowest)
        enabled |= StepDownEnabled;
    return enabled;
}
