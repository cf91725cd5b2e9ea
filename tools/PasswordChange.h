#pragma once

#include "PendingPasswordChange.h"

#include <QString>

#include <functional>

// Changes the password of the database file and the stored DatabasePassword setting together, so that at every
// moment, even when the change is killed, the file or its safety copy opens with the stored setting:
//   1. the current password is proved against the file itself, whose write lock is then held throughout;
//   2. a copy of the file is re-keyed to the new password, proved, and synced;
//   3. a safety copy of the file as it was is written (owner-only) and synced: from here the change is pending;
//   4. the re-keyed copy replaces the file by an atomic rename, and the folder is synced;
//   5. the new setting is stored durably;
//   6. the safety copy is removed.
// Whoever opens the database after an interruption settles it (PendingPasswordChange): before step 5 the safety
// copy goes back in place, from step 5 on the change is complete.
class PasswordChange {
public:
    enum class Step { CurrentPasswordProved, RekeyedCopyReady, SafetyCopyWritten, FileReplaced, SettingStored, Done };

    explicit PasswordChange(QString databasePath);

    bool change(const QString& currentPassword, const QString& newPassword);
    const QString& errorText() const { return m_errorText; }
    // What the change found and settled of an earlier, interrupted one (NothingPending when there was none).
    PendingPasswordChange::Outcome earlierChange() const { return m_earlierChange; }

    // Test seam: called after each step; answering false stops the change right there, as if it were killed
    // (nothing is tidied up, the locks go as they would with the process).
    void setAfterStepForTesting(std::function<bool(Step)> afterStep) { m_afterStep = std::move(afterStep); }

private:
    bool fail(const QString& text);
    bool reached(Step step);
    void discardCopies();

    QString m_databasePath;
    QString m_errorText;
    PendingPasswordChange::Outcome m_earlierChange = PendingPasswordChange::Outcome::NothingPending;
    std::function<bool(Step)> m_afterStep;
};
