/*
 * Carries out backing up and restoring the record book. Each command asks for a file, gets an
 * archive from the events library (saying why when none can be made), runs the slow step under a
 * busy cursor and reports the result in a box. Restoring first checks the copy, asking for its own
 * password when needed, then shows its summary and asks for agreement. Only after a yes does it
 * have the host close every form and release the record book's readers before the archive replaces
 * the book. Every failure ends the command after a message.
 */
#include "BackupCommands.h"

#include "BusyCursor.h"
#include "EventsLibrary.h"
#include "FileChooser.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "PasswordPrompt.h"
#include "ProgramInfo.h"
#include "RecordBookArchive.h"
#include "ShownDate.h"
#include "ToolHost.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

#include <optional>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Shared by the save and open choosers; the second filter lets a copy with another extension be
// picked.
const QStringList kCopyFilters{QStringLiteral("Record book copies (*.mdb)"), QStringLiteral("All files (*)")};

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform reports no documents folder.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void error(QWidget* parent, const QString& text)
{
    MessageBox::show(text, ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, parent);
}

// Null, after an error box with the library's error number and description, when no archive can be
// made; callers simply return on null.
std::unique_ptr<RecordBookArchive> archiveOrSay(QWidget* parent)
{
    ProgramError failure;
    std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive(&failure);
    if (!archive)
        error(parent, QStringLiteral("ERROR #%1").arg(failure.number) + kCrLf + kCrLf + failure.description);
    return archive;
}

QString summaryText(const RecordBookSummary& summary)
{
    // An invalid date, as for a book with no scores, shows as none, and so does an empty owner.
    const QString newest =
        summary.newestScore.isValid() ? ShownDate::shortText(summary.newestScore) : QStringLiteral("none");
    return QStringLiteral("Owner: %1").arg(summary.owner.isEmpty() ? QStringLiteral("none") : summary.owner) + kCrLf +
           QStringLiteral("Contestants: %1").arg(summary.contestants) + kCrLf +
           QStringLiteral("Scores: %1").arg(summary.scores) + kCrLf +
           QStringLiteral("Address book entries: %1").arg(summary.addresses) + kCrLf +
           QStringLiteral("Newest score: %1").arg(newest);
}

// Checks the copy with the current password, then with the copy's own when it has another. The password used
// lands in password (null for the current one). False, after saying why, when the copy cannot be restored.
bool checkCopy(QWidget* parent, RecordBookArchive& archive, const QString& path, RecordBookSummary* summary,
               QString* password)
{
    QString failure;
    // The null password tells the archive to use the current one.
    CopyCheck check = archive.inspect(path, QString(), summary, &failure);
    // Only a wrong password earns a second try; cancelling the prompt ends the restore without a
    // message.
    if (check == CopyCheck::WrongPassword) {
        const std::optional<QString> asked =
            PasswordPrompt::ask(parent, QStringLiteral("Restore Record Book"),
                                QStringLiteral("This copy does not open with the current password.\n"
                                               "Password of the copy:"));
        if (!asked)
            return false;
        *password = *asked;
        // summary and failure are filled again by this check, so the switch below reports on the
        // copy's own password.
        check = archive.inspect(path, *password, summary, &failure);
    }
    const QString nothingChanged = kCrLf + kCrLf + QStringLiteral("Nothing was changed. ");
    switch (check) {
    case CopyCheck::Good:
        return true;
    // Reached when the typed password failed too; the message also covers a file that is not a
    // copy, since this result does not tell the two apart.
    case CopyCheck::WrongPassword:
        error(parent, QStringLiteral("The copy does not open with that password, or it is not a record book copy. ") +
                          nothingChanged);
        return false;
    case CopyCheck::Unreadable:
        error(parent, QStringLiteral("The copy cannot be read: ") + failure + nothingChanged);
        return false;
    case CopyCheck::Damaged:
        error(parent, QStringLiteral("The copy is damaged and cannot be restored: ") + kCrLf + kCrLf + failure +
                          nothingChanged);
        return false;
    case CopyCheck::NotARecordBookCopy:
        error(parent, QStringLiteral("The file cannot be restored: ") + kCrLf + kCrLf + failure + nothingChanged);
        return false;
    }
    // Reached only for a check value that the switch does not name.
    return false;
}
} // namespace

void BackupCommands::backUp(QWidget* parent)
{
    // Suggests Spurvane- followed by today's date as year-month-day, in the documents folder.
    const QString suggested =
        QDir(documentsFolder())
            .filePath(
                QStringLiteral("Spurvane-%1.mdb").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const FileChooser::Choice choice =
        FileChooser::save(parent, QStringLiteral("Back Up Record Book"), suggested, kCopyFilters);
    // An empty path means the chooser was cancelled.
    if (choice.path.isEmpty())
        return;
    const std::unique_ptr<RecordBookArchive> archive = archiveOrSay(parent);
    if (!archive)
        return;
    QString failure;
    bool saved = false;
    {
        BusyCursor busy;
        saved = archive->backUp(choice.path, &failure);
    }
    if (!saved) {
        error(parent, QStringLiteral("The record book was NOT backed up. ") + kCrLf + kCrLf + failure);
        return;
    }
    MessageBox::show(QStringLiteral("The record book was backed up and the copy verified: ") + kCrLf + kCrLf +
                         QDir::toNativeSeparators(choice.path),
                     ProgramInfo::title(), MessageBox::Icon::Information, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, parent);
}

void BackupCommands::restore(QWidget* parent, ToolHost& host)
{
    const FileChooser::Choice choice =
        FileChooser::open(parent, QStringLiteral("Restore Record Book"), documentsFolder(), kCopyFilters);
    if (choice.path.isEmpty())
        return;
    const std::unique_ptr<RecordBookArchive> archive = archiveOrSay(parent);
    if (!archive)
        return;
    RecordBookSummary summary;
    QString password;
    if (!checkCopy(parent, *archive, choice.path, &summary, &password))
        return;

    // No is the default answer, so pressing Enter does not replace the book.
    const MessageBox::Answer answer = MessageBox::show(
        QStringLiteral("This copy holds:") + kCrLf + kCrLf + summaryText(summary) + kCrLf + kCrLf +
            QStringLiteral("Replace the record book with this copy? Open forms will be closed; the record book "
                           "now in use is kept in the backups folder. "),
        QStringLiteral("Restore Record Book"), MessageBox::Icon::Question, MessageBox::Buttons::YesNo,
        MessageBox::Answer::No, parent);
    if (answer != MessageBox::Answer::Yes)
        return;

    // Forms show records of the book being replaced, and the reports' connection reads it.
    if (!host.closeEveryForm()) {
        error(parent, QStringLiteral("The record book was NOT restored: an open form could not be closed. ") + kCrLf +
                          kCrLf + QStringLiteral("Nothing was changed. "));
        return;
    }
    // Comes only after every form has closed and before the copy goes in, since the reports'
    // connection also reads the book.
    ReleaseRecordBookReaders();
    QString kept;
    QString failure;
    bool restored = false;
    {
        BusyCursor busy;
        // kept receives the path where the replaced record book was stored; password stays null
        // unless the copy needed its own.
        restored = archive->restore(choice.path, password, &kept, &failure);
    }
    if (!restored) {
        error(parent, QStringLiteral("The record book was NOT restored. ") + kCrLf + kCrLf + failure);
        return;
    }
    MessageBox::show(QStringLiteral("The record book was restored from the copy. The replaced record book was "
                                    "kept as: ") +
                         kCrLf + kCrLf + QDir::toNativeSeparators(kept),
                     ProgramInfo::title(), MessageBox::Icon::Information, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, parent);
}
