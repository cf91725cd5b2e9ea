#pragma once

#include "EntryCsv.h"
#include "FieldSpec.h"
#include "RecordSet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;
class _rodeo;

// Contestants, address book entries, money entries or entries for the season ahead read from a spreadsheet file.
// Columns are found by their header (the table's column names, as an exported file has them, in any order and
// case); other columns are ignored. Each row is checked as the add form and the data library would check it, and
// against the names already in the record book (for money entries and entries: the contestant must be in it).
//
// The file is read a stretch at a time and each row is kept once, as the values it adds in a compact form, with
// its problems as numbers into a short list of texts: a million rows take about what their file does.
class CsvImport {
public:
    enum class Kind { Contestants, Addresses, Money, Entries };

    // Reads a file; existing is the table's current records (for the duplicate check; for money entries and
    // entries the contestants). False, with the reason in failure, when the file has no first and last name columns
    // (money entries: no contestant, date, category and amount columns; entries: no contestant and rodeo columns) or
    // cannot be read to its end.
    bool read(Kind kind, QIODevice* file, const RecordSetPtr& existing, QString* failure);
    bool read(Kind kind, const QByteArray& bytes, const RecordSetPtr& existing, QString* failure);

    Kind kind() const { return m_kind; }
    // The column names in box order, and the headers of the file that match none.
    QStringList fieldNames() const;
    const QStringList& ignoredColumns() const { return m_ignoredColumns; }

    qsizetype rowCount() const { return static_cast<qsizetype>(m_rowStart.size()); }
    // The row's number as a spreadsheet shows it (the header is row 1).
    int rowNumber(qsizetype row) const { return static_cast<int>(row) + 2; }
    // The values in the add form's box order, trimmed and cased as the form stores them.
    QStringList rowValues(qsizetype row) const;
    QStringList rowProblems(qsizetype row) const;
    bool isValid(qsizetype row) const { return m_problemStart.at(row + 1) == m_problemStart.at(row); }
    int validCount() const { return m_validCount; }

    // Adds the valid rows in file order through the data component in one transaction, each with the next
    // identifier made from the table's counter: all of them or none. The rows are handed over one at a time.
    // progress, when given, is told how many of them are in so far; answering false cancels, and nothing is added.
    bool addValidRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress = {}) const;

    // The book's contestants by identifier and by (case-folded) name, that money entries and entries are checked
    // against.
    struct BookContestants {
        QHash<QString, QString> nameOfID;
        QHash<QString, QString> idOfName;
        // Whether a row's contestant is one of these: the identifier decides when given, and the name then becomes
        // the book's; without one, the name finds the identifier.
        bool resolve(QString* name, QString* id) const;
    };
    // For the next read of entries; without them every link is one the book does not have.
    void setEntryLinks(EntryCsv::Links links) { m_entryLinks = std::move(links); }

private:
    // The names met so far in the file: a hash of each with its first row, and the rare names whose hash an earlier,
    // other name has.
    struct NamesMet {
        QHash<size_t, quint32> firstRowOf;
        QHash<QString, int> sameHash;
    };
    struct Problem {
        // Into m_problemTexts; a text with an argument has it in place of its %1.
        quint32 text = 0;
        qint32 argument = -1;
    };

    QList<FieldSpec> specs() const;
    void clear();
    QList<int> findColumns(const QStringList& header);
    void addProblem(const QString& text, qint32 argument = -1);
    void keepRow(const QStringList& values);
    void checkNamedRow(const QStringList& values, const QHash<QString, bool>& known, NamesMet* met);
    void checkMoneyRow(QStringList* values, const BookContestants& book);
    void checkEntryRow(QStringList* values, const BookContestants& book, QHash<QString, int>* linksMet);

    Kind m_kind = Kind::Contestants;
    // Those of the kind, made once.
    QStringList m_fields;
    QList<FieldSpec> m_specs;
    QStringList m_ignoredColumns;
    // Every row's values one after the other, each as its UTF-8 length (7 bits a byte) and its bytes.
    QByteArray m_store;
    std::vector<qint64> m_rowStart;
    // The problems of row r are m_problems[m_problemStart[r] .. m_problemStart[r + 1]).
    std::vector<quint32> m_problemStart{0};
    std::vector<Problem> m_problems;
    QStringList m_problemTexts;
    QHash<QString, quint32> m_problemIndex;
    int m_validCount = 0;
    EntryCsv::Links m_entryLinks;
};
