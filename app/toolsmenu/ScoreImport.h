#pragma once

#include "ScoreField.h"
#include "ScoreImportBook.h"
#include "ScoreMatching.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ScoreFile;
class _rodeo;

// The rows of a score file checked as the score forms check a score, read as a person wrote them, matched to the
// book's contestants by name and marked where they repeat a score of the book or an earlier row; then handed to the
// data library in one transaction.
//
// Values: dates in the matching's day/month order or ISO (two-digit years read as the nearest century before);
// points, times and prizes with either decimal separator (the matching's decides a lone one that could be
// either), thousands separators, currency symbols ($ € £ ¥ kr and the system's); a prize negative by a leading
// minus or in parentheses; a time as 14.872, 0:14.872 or 1:02.5 (seconds); the score type from its column
// ("Points"/"Time", "P"/"T"), else from which of points and time is given (a non-zero one over a zero one).
// A contestant written "Last, First" is read as "First Last".
//
// Choices, all shown beside the rows: a name the book lacks is listed once, with its number of rows, to be added as
// a new contestant (the default: its first words the first name, its last word the last name) or to have its rows
// left out. A row identical to a score of the book (same contestant, event type, date, and points or time) is left
// out by default; a row identical to an earlier row of the file is imported by default (both can be real); either
// can be flipped, as can any other sound row. Rows with problems are never imported.
//
// Each row is kept as its numbers and one stretch of its texts in a shared store, its problems as numbers into a
// short list of texts, so 100,000 rows take a few megabytes beside the file.
class ScoreImport {
public:
    enum class Duplicate : quint8 { None, OfBook, InFile };

    // A row's values as they will be stored.
    struct Score {
        // The book's spelling of a known contestant, else the name as the book will compose it.
        QString contestant;
        // Empty for a contestant the book lacks.
        QString contestantID;
        QString eventType;
        QDate date;
        QString city;
        // One of them is the score, by isTime; the other as given (0 when not).
        float points = 0;
        float time = 0;
        bool isTime = false;
        QString animal;
        QString place;
        qint64 prizeCents = 0;
        QString otherAward;
        QString horse;
        QString partner;
        QString notes;
    };

    // A name of the file the book lacks.
    struct UnknownName {
        // As the book will keep it ("First Last").
        QString name;
        QString firstName;
        QString lastName;
        qsizetype rows = 0;
        bool add = true;
    };

    struct Counts {
        qsizetype rows = 0;
        qsizetype valid = 0;
        qsizetype withProblems = 0;
        qsizetype duplicatesOfBook = 0;
        qsizetype repeatsInFile = 0;
        qsizetype unknownNames = 0;
        // Rows that the import adds, and the new contestants it adds for them (names chosen to be added that
        // still have a row to import).
        qsizetype toImport = 0;
        qsizetype newContestants = 0;
    };

    // Reads and checks every row of the file (the header row left out) under the matching against the book;
    // today is the last date a score may have. Choices made before are forgotten.
    void check(const ScoreFile& file, const ScoreMatching& matching, const ScoreImportBook& book,
               const QDate& today = QDate::currentDate());

    qsizetype rowCount() const { return static_cast<qsizetype>(m_rows.size()); }
    // The row's number as a spreadsheet shows it (the file's first row is 1).
    int rowNumber(qsizetype row) const;
    QStringList rowProblems(qsizetype row) const;
    bool isValid(qsizetype row) const;
    // The values read; for a row with problems, those that could be read.
    Score score(qsizetype row) const;
    // The value of one field as the preview shows it: dates in the short form, numbers and prizes in the system's.
    QString valueText(qsizetype row, ScoreField field) const;

    Duplicate duplicate(qsizetype row) const;
    // The number (rowNumber) of the earlier row this one repeats, or 0.
    int repeatOf(qsizetype row) const;
    // The row's own choice: for a sound row whether it is to be imported, defaults as above.
    bool isChosen(qsizetype row) const;
    void choose(qsizetype row, bool import);
    // Whether the row will be added: sound, chosen, and its contestant known or to be added.
    bool isImported(qsizetype row) const;

    const QList<UnknownName>& unknownNames() const { return m_unknownNames; }
    void chooseToAdd(qsizetype unknownName, bool add);
    // The row's name among unknownNames(), or -1 for a contestant the book has.
    qsizetype unknownNameOf(qsizetype row) const;

    Counts counts() const;

    // Adds, in one transaction through the data library, the names chosen to be added that have a row to import and
    // every row imported, in file order: all of them or none. progress, when given, is told how many scores are in
    // so far out of the total; answering false cancels and nothing is added.
    bool addRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress = {}) const;

private:
    struct Row {
        qint64 prizeCents = 0;
        // Into m_store: the row's texts (city, animal, place, other award, horse, partner, notes).
        qint64 textStart = 0;
        float points = 0;
        float time = 0;
        qint64 day = 0;
        // Into m_names (book contestants first, then the names the book lacks) and m_eventTypes.
        qint32 contestant = -1;
        qint32 eventType = -1;
        quint32 problemStart = 0;
        qint32 repeatOf = -1;
        qint32 fileRow = 0;
        bool isTime = false;
        bool chosen = true;
        Duplicate duplicate = Duplicate::None;
    };
    struct Problem {
        quint32 text = 0;
        // The argument put in place of the text's %1, or none.
        qint32 argument = -1;
    };

    void clear();
    void addProblem(const QString& text, qint32 argument = -1);
    // What a check needs while it runs: the file, matching and book, and the names and keys met so far.
    struct Checking;
    void checkRow(Checking& checking, qsizetype fileRow);
    void checkContestant(Checking& checking, const QString& written, Row* row);
    void checkEventType(Checking& checking, const QString& written, Row* row);
    void checkDate(const Checking& checking, const QString& written, Row* row);
    void checkPrize(const Checking& checking, const QString& written, Row* row);
    void checkScore(const Checking& checking, const QString& points, const QString& time, const QString& scoreType,
                    Row* row);
    void markDuplicate(Checking& checking, Row* row);
    qsizetype problemEnd(qsizetype row) const;
    // The texts kept of a row: the texts of the score, then for a row with problems the other fields as written.
    QStringList rowTexts(qsizetype row) const;

    std::vector<Row> m_rows;
    QByteArray m_store;
    std::vector<Problem> m_problems;
    QStringList m_problemTexts;
    QHash<QString, quint32> m_problemIndex;
    qsizetype m_valid = 0;
    // Where the problems of the row being checked begin.
    size_t m_rowProblemStart = 0;

    // The book's contestants and event types, then those the file adds.
    QStringList m_names;
    QStringList m_contestantIDs;
    qsizetype m_bookContestants = 0;
    QStringList m_eventTypes;
    QList<UnknownName> m_unknownNames;
};
