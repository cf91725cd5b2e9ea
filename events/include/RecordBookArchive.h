#pragma once

#include <QDate>
#include <QString>

// What a record book file holds, shown before a copy replaces the record book.
struct RecordBookSummary {
    QString owner;
    qint64 contestants = 0;
    qint64 scores = 0;
    qint64 addresses = 0;
    // Null when the book holds no scores.
    QDate newestScore;
};

// Whether the program got the record book to itself for as long as it runs.
enum class RunningHold {
    Held,
    // Another copy of the program runs on the same application folder.
    ProgramRunning,
    // Another process (a password change) is changing the record book.
    ChangeRunning,
};

// How a record book file (a copy) answered when it was opened and checked.
enum class CopyCheck {
    Good,
    // Missing or unreadable file.
    Unreadable,
    // Not readable with that password (or not an encrypted database at all; the engine cannot tell the two apart).
    WrongPassword,
    // Opened, but the integrity check failed.
    Damaged,
    // Not a copy of this program's record book whatever the password: a text file, a database in the clear, a
    // file that is no whole number of pages, or a database whose schema is not the record book's own.
    NotARecordBookCopy,
};

// Copies of the record book: back up, check, restore. Served by the data library, which alone opens the
// encrypted file; passwords cross only as arguments and are never stored, logged or shown.
class RecordBookArchive {
public:
    virtual ~RecordBookArchive() = default;

    // Writes a verified copy of the record book to targetPath with the current password, while the program runs.
    // An existing file at targetPath is replaced only once the new copy has been verified.
    virtual bool backUp(const QString& targetPath, QString* failure) = 0;
    // Opens a copy with a password (a null password means the record book's current one), runs the integrity
    // check and reads its summary.
    virtual CopyCheck inspect(const QString& copyPath, const QString& password, RecordBookSummary* summary,
                              QString* failure) = 0;
    // Replaces the record book with a verified copy (re-keyed with the current password) by an atomic rename. The
    // replaced file is kept as a dated copy in backups/, whose path lands in keptCopy. A null copyPassword means
    // the current one.
    virtual bool restore(const QString& copyPath, const QString& copyPassword, QString* keptCopy, QString* failure) = 0;
    // Takes the application folder's and the record book's locks for the rest of this process, so that neither a
    // second copy of the program nor a password change runs while the program does.
    virtual RunningHold holdWhileRunning() = 0;
};

extern "C" {
// Answers a new archive (owned by the caller), or nullptr.
using CreateRecordBookArchiveFunction = RecordBookArchive* (*)();
}

inline constexpr const char* kCreateRecordBookArchiveSymbol = "createRecordBookArchive";
