/*
 * Writes the record book's entries as an iCalendar file. It loads entries and owner through the
 * shared rodeo object, creating it when absent, turns the rows into season entries and counts
 * those with a performance date as events. It then asks for a path and writes the whole calendar
 * at once. The owner's first-saved moment keys the events so that a calendar importing the file
 * again replaces them. Each failure or empty case ends with a box and writes nothing.
 */
#include "CalendarExport.h"

#include "BusyCursor.h"
#include "FileChooser.h"
#include "FormMessages.h"
#include "ICalendarWriter.h"
#include "ModGlobal.h"
#include "SeasonEntry.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// What tells this record book's events from another book's, so that a calendar that imports the file again
// replaces its events rather than doubling them: the moment the owner was first saved, which stays when the
// owner's details change.
QString bookKey(const RecordSetPtr& owner)
{
    // Books with no owner record all get this same fixed key.
    if (!owner || owner->isEmpty())
        return QStringLiteral("Spurvane");
    const QVariant added = owner->value(0, owner->columnIndex(QStringLiteral("AddDate")));
    const QVariant name = owner->value(0, owner->columnIndex(QStringLiteral("Owner")));
    // An owner with no AddDate falls back to the owner's name, which changes when the owner is
    // renamed.
    return added.isNull() ? name.toString() : added.toDateTime().toString(Qt::ISODateWithMs);
}

// Only entries with a valid performance date count; this number is worked out before writing and
// is the one reported at the end.
qsizetype eventCount(const QList<SeasonEntry>& entries)
{
    return std::count_if(entries.cbegin(), entries.cend(),
                         [](const SeasonEntry& entry) { return entry.performance.isValid(); });
}
} // namespace

void CalendarExport::exportCalendar(QWidget* parent)
{
    BusyCursor busy;
    // objRodeo is made on first use and kept for later commands; when it cannot be made, both
    // loads are skipped and rows stays null.
    if (!objRodeo)
        objRodeo = NewRodeo();
    const RecordSetPtr rows = objRodeo ? objRodeo->LoadEntries() : nullptr;
    const RecordSetPtr owner = objRodeo ? objRodeo->LoadConfig() : nullptr;
    // The cursor is restored before any box below.
    busy.restore();
    // A missing owner is no error; only missing entries stop the export.
    if (!rows) {
        FormMessages::error(parent, QStringLiteral("The entries could not be read. Nothing was exported. "));
        return;
    }
    const QList<SeasonEntry> entries = seasonEntriesFrom(rows);
    const qsizetype events = eventCount(entries);
    if (events == 0) {
        FormMessages::information(parent, QStringLiteral("None of the entries has a performance date: there is "
                                                         "nothing to put in a calendar. "));
        return;
    }

    const QString fileName =
        QStringLiteral("Spurvane-entries-%1.ics").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const FileChooser::Choice choice =
        FileChooser::save(parent, QStringLiteral("Export Calendar"), QDir(documentsFolder()).filePath(fileName),
                          {QStringLiteral("iCalendar files (*.ics)")}, {fileName});
    if (choice.path.isEmpty())
        return;
    QString path = choice.path;
    // A name typed without an extension gets .ics; one with another extension is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");

    BusyCursor writing;
    const ICalendarWriter writer(bookKey(owner), QDateTime::currentDateTimeUtc());
    const QByteArray calendar = writer.calendar(entries);
    // The file appears whole or not at all.
    QSaveFile file(path);
    // A failed open, a short write or a failed commit leaves nothing at path, since QSaveFile
    // writes to a temporary file and drops it when it is not committed.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(calendar) == calendar.size() && file.commit();
    writing.restore();
    if (!written) {
        FormMessages::error(parent, QStringLiteral("The file could not be written: ") + file.errorString() + kCrLf +
                                        kCrLf + QDir::toNativeSeparators(path));
        return;
    }
    // The noun follows the count: 1 event, 2 events.
    FormMessages::information(parent, QStringLiteral("%1 %2 written to: ")
                                              .arg(events)
                                              .arg(events == 1 ? QStringLiteral("event") : QStringLiteral("events")) +
                                          kCrLf + kCrLf + QDir::toNativeSeparators(path));
}
