/*
 * Runs the Tools menu's spreadsheet commands: exporting one table of the record book to a CSV
 * file, and reading a CSV file of records or of scores for a preview window. Export walks a fixed
 * list of tables. Each entry ties a file-type filter to the loader that reads the table and, for
 * some tables, a function that reshapes the rows; the text is then written through a save file.
 * Both imports ask for a file, create the shared objRodeo when there is none, and read the file
 * against what the book already holds. The result goes to the host as a child window. Export and
 * record import read through the shared rsData recordset and close it once it has been read.
 */
#include "SpreadsheetCommands.h"

#include "BusyCursor.h"
#include "CsvExport.h"
#include "EntryCsv.h"
#include "FileChooser.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "ScoreFile.h"
#include "ScoreImportBook.h"
#include "ScoreMatching.h"
#include "ToolHost.h"
#include "frmImportPreview.h"
#include "frmImportScores.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The line break used between the parts of message texts.
const QString kCrLf = QStringLiteral("\r\n");

// One exportable table. Its filter is both the label in the file dialog and the key that
// exportTable matches the chosen filter against, so no two filters may be the same.
struct ExportTable {
    QString filter;
    // The table's name in messages, as in "12 contestants exported".
    QString what;
    // In the suggested file name.
    QString fileNamePart;
    // The member of _rodeo that reads the table; exportTable treats a null recordset as a failed
    // read.
    RecordSetPtr (_rodeo::*load)();
    // How the rows are written, when not as they are read.
    RecordSetPtr (*shape)(const RecordSetPtr&) = nullptr;
};

// Built once, on the first call. The order is the order of the filters in the dialog, and the
// first entry is both the default suggestion and the fallback when no filter matches.
const QList<ExportTable>& exportTables()
{
    static const QList<ExportTable> tables{
        {QStringLiteral("Scores (*.csv)"), QStringLiteral("scores"), QStringLiteral("scores"), &_rodeo::LoadScores},
        {QStringLiteral("Contestants (*.csv)"), QStringLiteral("contestants"), QStringLiteral("contestants"),
         &_rodeo::LoadContestants},
        {QStringLiteral("Address Book (*.csv)"), QStringLiteral("address book entries"), QStringLiteral("address-book"),
         &_rodeo::LoadAddressBook},
        {QStringLiteral("Money Entries (*.csv)"), QStringLiteral("money entries"), QStringLiteral("money"),
         &_rodeo::LoadMoney, &CsvExport::moneyForExport},
        {QStringLiteral("Entries (*.csv)"), QStringLiteral("entries"), QStringLiteral("entries"), &_rodeo::LoadEntries,
         &CsvExport::entriesForExport},
    };
    return tables;
}

// Where the file dialogs start: the user's documents folder, or the home folder when the platform
// reports none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}
} // namespace

void SpreadsheetCommands::exportTable(QWidget* parent)
{
    QStringList filters;
    QStringList fileNames;
    // Each table gets its own suggested name, ending in its file name part, today's date as
    // yyyy-MM-dd and ".csv"; the chooser is given every name, in filter order.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const ExportTable& table : exportTables()) {
        filters.append(table.filter);
        fileNames.append(QStringLiteral("Spurvane-%1-%2.csv").arg(table.fileNamePart, today));
    }
    // The suggestion starts on the first table's name, in the documents folder.
    const QString suggested = QDir(documentsFolder()).filePath(fileNames.first());
    const FileChooser::Choice choice =
        FileChooser::save(parent, QStringLiteral("Export to CSV"), suggested, filters, fileNames);
    // Nothing is done when no path comes back from the chooser.
    if (choice.path.isEmpty())
        return;
    // Falls back to the first table when the returned filter matches none in the list.
    const ExportTable* table = &exportTables().first();
    for (const ExportTable& candidate : exportTables()) {
        if (candidate.filter == choice.filter)
            table = &candidate;
    }
    QString path = choice.path;
    // A name typed without an extension gets ".csv"; a name with any other extension keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");

    BusyCursor busy;
    // The shared objRodeo is created on first need; if that fails, rsData stays null and the
    // read-failure message is shown.
    if (!objRodeo)
        objRodeo = NewRodeo();
    rsData = objRodeo ? (objRodeo.get()->*table->load)() : nullptr;
    // Money entries and entries are rewritten by their shape function before export, and a null
    // result from it also counts as a failed read.
    if (rsData && table->shape)
        rsData = table->shape(rsData);
    if (!rsData) {
        CloseRecordset();
        // Restores the normal cursor before the message box is shown.
        busy.restore();
        FormMessages::error(parent,
                            QStringLiteral("The %1 could not be read. Nothing was exported. ").arg(table->what));
        return;
    }
    // The CSV text and the row count are both taken before the recordset is closed.
    const QByteArray csv = CsvExport::toCsv(*rsData);
    const int rows = rsData->rowCount();
    CloseRecordset();

    // The file appears whole or not at all.
    QSaveFile file(path);
    // The steps short-circuit: a failed open skips the write, a short write skips the commit, and
    // without a commit QSaveFile discards its temporary file, so any file already at the path is
    // left as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit();
    busy.restore();
    if (!written) {
        FormMessages::error(parent, QStringLiteral("The file could not be written: ") + file.errorString() + kCrLf +
                                        kCrLf + QDir::toNativeSeparators(path));
        return;
    }
    // Reports how many rows were written and where, with the path in the platform's own
    // separators.
    FormMessages::information(parent, QStringLiteral("%1 %2 exported to: ").arg(rows).arg(table->what) + kCrLf + kCrLf +
                                          QDir::toNativeSeparators(path));
}

void SpreadsheetCommands::importRecords(CsvImport::Kind kind, QWidget* parent, ToolHost& host)
{
    const bool contestants = kind == CsvImport::Kind::Contestants;
    // Any kind other than Money, Entries or Contestants gets the address title and is read as
    // addresses.
    const QString title = kind == CsvImport::Kind::Money     ? QStringLiteral("Import Money Entries")
                          : kind == CsvImport::Kind::Entries ? QStringLiteral("Import Entries")
                          : contestants                      ? QStringLiteral("Import Contestants")
                                                             : QStringLiteral("Import Addresses");
    const FileChooser::Choice choice =
        FileChooser::open(parent, title, documentsFolder(),
                          {QStringLiteral("Spreadsheet files (*.csv *.txt)"), QStringLiteral("All files (*)")});
    if (choice.path.isEmpty())
        return;
    QFile file(choice.path);
    if (!file.open(QIODevice::ReadOnly)) {
        FormMessages::error(parent, QStringLiteral("The file could not be read: ") + file.errorString());
        return;
    }

    CsvImport import;
    QString failure;
    {
        // This scope ends the busy cursor before the preview window is opened.
        BusyCursor busy;
        if (!objRodeo)
            objRodeo = NewRodeo();
        // Money entries and entries are checked against the contestants, the entries' links against the scores,
        // the money entries and the links other entries hold.
        const bool againstContestants =
            contestants || kind == CsvImport::Kind::Money || kind == CsvImport::Kind::Entries;
        // Only entries are given the links the book's existing entries hold, built from two
        // ValidateData results and LoadEntries.
        if (objRodeo && kind == CsvImport::Kind::Entries)
            import.setEntryLinks(
                EntryCsv::linksOf(objRodeo->ValidateData(1), objRodeo->ValidateData(5), objRodeo->LoadEntries()));
        // The contestants are read for contestants, money and entries, and the address book for
        // the rest. rsData is null when objRodeo could not be made, and it is passed to read as it
        // is.
        rsData = objRodeo ? (againstContestants ? objRodeo->LoadContestants() : objRodeo->LoadAddressBook()) : nullptr;
        // Read a stretch at a time: the file is never held whole.
        const bool read = import.read(kind, &file, rsData, &failure);
        // Closed whatever the read's outcome, before either the message or the preview.
        CloseRecordset();
        if (!read) {
            busy.restore();
            FormMessages::error(parent, failure);
            return;
        }
    }
    // The import is moved into the preview, which the host then owns.
    host.openChildWindow(new frmImportPreview(std::move(import), choice.path));
}

void SpreadsheetCommands::importScores(QWidget* parent, ToolHost& host)
{
    const FileChooser::Choice choice =
        FileChooser::open(parent, QStringLiteral("Import Scores"), documentsFolder(),
                          {QStringLiteral("Spreadsheet files (*.csv *.txt)"), QStringLiteral("All files (*)")});
    if (choice.path.isEmpty())
        return;
    QFile file(choice.path);
    if (!file.open(QIODevice::ReadOnly)) {
        FormMessages::error(parent, QStringLiteral("The file could not be read: ") + file.errorString());
        return;
    }
    BusyCursor busy;
    ScoreFile scores;
    QString failure;
    // The whole score file is parsed before the book is touched, so a bad file fails without
    // creating objRodeo.
    if (!scores.read(&file, &failure)) {
        busy.restore();
        FormMessages::error(parent, failure);
        return;
    }
    if (!objRodeo)
        objRodeo = NewRodeo();
    if (!objRodeo) {
        busy.restore();
        FormMessages::error(parent, QStringLiteral("The record book could not be read. Nothing was imported. "));
        return;
    }
    // A matching stored in the settings for a file with this header is preferred; otherwise one is
    // guessed from the file itself.
    const std::optional<ScoreMatching> remembered = ScoreMatching::remembered(objRodeo->LoadSettings(), scores);
    const ScoreMatching matching = remembered ? *remembered : ScoreMatching::guess(scores);
    // The book data that the rows will be checked against is loaded here, while the busy cursor
    // still shows.
    ScoreImportBook book = ScoreImportBook::load(*objRodeo);
    host.openChildWindow(new frmImportScores(std::move(scores), matching, std::move(book), choice.path));
}
