#pragma once

#include "FieldSpec.h"
#include "RecordSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class _rodeo;

// Contestants, address book entries or money entries read from a spreadsheet file. Columns are found by their
// header (the table's column names, as an exported file has them, in any order and case); other columns are
// ignored. Each row is checked as the add form would check it, and against the names already in the record book
// (for money entries: the contestant must be in it).
class CsvImport {
public:
    enum class Kind { Contestants, Addresses, Money };

    struct Row {
        // The row's number as a spreadsheet shows it (the header is row 1).
        int number = 0;
        // The values in the add form's box order, trimmed and cased as the form stores them.
        QStringList values;
        QStringList problems;
        bool isValid() const { return problems.isEmpty(); }
    };

    // Reads a file; existing is the table's current records (for the duplicate check; for money entries the
    // contestants). False, with the reason in failure, when the file has no first and last name columns (money
    // entries: no contestant, date, category and amount columns).
    bool read(Kind kind, const QByteArray& bytes, const RecordSetPtr& existing, QString* failure);

    Kind kind() const { return m_kind; }
    // The column names in box order, and the headers of the file that match none.
    QStringList fieldNames() const;
    const QStringList& ignoredColumns() const { return m_ignoredColumns; }
    const QList<Row>& rows() const { return m_rows; }
    int validCount() const;

    // Adds the valid rows in file order through the data component in one transaction, each with the next
    // identifier made from the table's counter: all of them or none. progress, when given, is told how many of
    // them are in so far; answering false cancels, and nothing is added.
    bool addValidRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress = {}) const;

private:
    QList<FieldSpec> specs() const;
    bool readMoney(const QList<QStringList>& lines, const QList<QStringList>& lineProblems,
                   const RecordSetPtr& contestants, QString* failure);

    Kind m_kind = Kind::Contestants;
    QStringList m_ignoredColumns;
    QList<Row> m_rows;
    // Per money row: the contestant's identifier, whole cents and miles as checked.
    struct Money {
        QString contestantID;
        qint64 cents = 0;
        qint32 miles = 0;
    };
    QList<Money> m_money;
};
