#pragma once

#include <QString>
#include <QStringList>

// A password change replaces the database file by a re-keyed copy. While it runs, a safety copy of the file as
// it was lies beside it; a change that was interrupted (killed, power cut) leaves that copy behind. Whoever opens
// the database next puts things right with the stored password setting: when the file opens with it, the change
// is complete (or never started) and the leftovers go; otherwise the safety copy, which opens with it, is put
// back in place of the file by rename. The setting always opens one of the two.
namespace PendingPasswordChange {
enum class Outcome {
    NothingPending,
    // The file opens with the stored setting; leftovers were removed.
    Finished,
    // The safety copy opens with the stored setting and was put back in place of the file.
    RolledBack,
    // Someone holds the change lock: a change is running right now.
    Busy,
    // Neither the file nor the safety copy opens with the stored setting; everything is left as found.
    Unresolved,
};

QString safetyCopyPath(const QString& databasePath);
// Where the re-keyed working copies go: each change writes its own under this stem and a fresh ending, so that
// nothing an earlier attempt left (a hot journal above all) can be taken for part of it.
QString rekeyedCopyPath(const QString& databasePath);
QString freshRekeyedCopyPath(const QString& databasePath);
// Every file an interrupted change or restore leaves beside the database apart from the safety copy: working
// copies, partial safety copies, files being restored, and their journals.
QStringList leftovers(const QString& databasePath);
// Removes them all, durably. Only for a holder of the change lock.
void removeLeftovers(const QString& databasePath);
bool isPending(const QString& databasePath);

// Takes the change lock and settles an interrupted change.
Outcome recover(const QString& databasePath);
// The same for a caller that already holds the change lock.
Outcome recoverLocked(const QString& databasePath);
QString describe(Outcome outcome, const QString& databasePath);
} // namespace PendingPasswordChange
