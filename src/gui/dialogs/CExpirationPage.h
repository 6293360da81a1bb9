#pragma once

#include "tree/VaultItem.h"

#include <QWidget>

#include <optional>

class QDateEdit;
class QLabel;
class StepSpinBox;
struct EntryDraft;

// The editor's "Expiration" page: the period in days, the time the password last changed,
// and the date it expires, which shows only while the period is not 0. The arrows step the
// period within 0..1000; any whole number typed is kept, a negative one too.
class CExpirationPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStepLowest = 0;
    static constexpr int kStepHighest = 1000;

    explicit CExpirationPage(QWidget* parent = nullptr);

    void load(const EntryDraft& draft);
    void save(EntryDraft& draft) const;

    StepSpinBox* periodEdit() const { return m_period; }
    QDateEdit* lastChangedDate() const { return m_lastChanged; }
    QDateEdit* expirationDate() const { return m_expiration; }
    QLabel* expirationLabel() const { return m_expirationLabel; }

private:
    // Recomputes the expiration from the period as it stands.
    void OnPeriodChanged();

    StepSpinBox* m_period;
    QDateEdit* m_lastChanged;
    QDateEdit* m_expiration;
    QLabel* m_expirationLabel;
    VaultTime m_lastChangedTime = 0;
};
