#include "tools/CsvImport.h"

#include "ModGlobal.h"
#include "_rodeo.h"
#include "forms/RecordFields.h"
#include "forms/RecordIdentifier.h"
#include "tools/Csv.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr int kFirstName = 0;
constexpr int kLastName = 2;

QString nameKey(const QString& first, const QString& last)
{
    return (trimBlanks(first) + QLatin1Char(' ') + trimBlanks(last)).toCaseFolded();
}

QList<RecordListModel::Column> boxColumns(CsvImport::Kind kind)
{
    // The update forms' lists hold the box fields from their first box column on.
    return kind == CsvImport::Kind::Contestants ? RecordFields::contestantColumns().mid(2)
                                                : RecordFields::addressColumns().mid(1);
}

// "First last" of every record already in the table.
QHash<QString, bool> existingNames(CsvImport::Kind kind, const RecordSetPtr& existing)
{
    QHash<QString, bool> names;
    if (!existing)
        return names;
    const int first = existing->columnIndex(QStringLiteral("FName"));
    const int last = existing->columnIndex(QStringLiteral("LName"));
    // A contestant's display name covers the owner's entry, which has no first or last name of its own.
    const int display = kind == CsvImport::Kind::Contestants ? existing->columnIndex(QStringLiteral("Contestant")) : -1;
    for (int row = 0; row < existing->rowCount(); ++row) {
        if (first >= 0 && last >= 0)
            names.insert(nameKey(existing->value(row, first).toString(), existing->value(row, last).toString()), true);
        if (display >= 0)
            names.insert(trimBlanks(existing->value(row, display).toString()).toCaseFolded(), true);
    }
    return names;
}
} // namespace

QList<FieldSpec> CsvImport::specs() const
{
    // The add forms' lengths.
    return m_kind == Kind::Contestants ? RecordFields::contestant() : RecordFields::address(45);
}

QStringList CsvImport::fieldNames() const
{
    QStringList names;
    for (const RecordListModel::Column& column : boxColumns(m_kind))
        names.append(column.field);
    return names;
}

bool CsvImport::read(Kind kind, const QByteArray& bytes, const RecordSetPtr& existing, QString* failure)
{
    m_kind = kind;
    m_rows.clear();
    m_ignoredColumns.clear();
    const QList<QStringList> lines = Csv::parse(bytes);
    const QStringList fields = fieldNames();
    const QList<FieldSpec> fieldSpecs = specs();

    // File column of each field, -1 when the file lacks it.
    QList<int> source(fields.size(), -1);
    const QStringList header = lines.value(0);
    for (int column = 0; column < header.size(); ++column) {
        const QString name = header.at(column).trimmed();
        qsizetype match = -1;
        for (qsizetype i = 0; i < fields.size() && match < 0; ++i) {
            if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                match = i;
        }
        if (match >= 0 && source.at(match) < 0)
            source[match] = column;
        else if (!name.isEmpty())
            m_ignoredColumns.append(name);
    }
    if (source.at(kFirstName) < 0 || source.at(kLastName) < 0) {
        if (failure) {
            *failure = QStringLiteral("The file has no %1 and %2 columns. Its first row must name the columns, "
                                      "as an exported file does. ")
                           .arg(fields.at(kFirstName), fields.at(kLastName));
        }
        return false;
    }

    const QHash<QString, bool> known = existingNames(kind, existing);
    QHash<QString, int> seen;
    const QString existingWhat =
        kind == Kind::Contestants ? QStringLiteral("contestant") : QStringLiteral("address book entry");
    for (qsizetype line = 1; line < lines.size(); ++line) {
        Row row;
        row.number = static_cast<int>(line) + 1;
        for (int field = 0; field < fields.size(); ++field) {
            const QString text =
                source.at(field) < 0 ? QString() : Csv::cellText(lines.at(line).value(source.at(field)));
            row.values.append(casedText(trimBlanks(text), fieldSpecs.at(field).casing));
        }
        if (row.values.at(kFirstName).isEmpty())
            row.problems.append(QStringLiteral("first name missing"));
        if (row.values.at(kLastName).isEmpty())
            row.problems.append(QStringLiteral("last name missing"));
        for (int field = 0; field < fields.size(); ++field) {
            if (row.values.at(field).size() > fieldSpecs.at(field).maxLength) {
                row.problems.append(QStringLiteral("%1 longer than %2 characters")
                                        .arg(fields.at(field))
                                        .arg(fieldSpecs.at(field).maxLength));
            }
        }
        const QString key = nameKey(row.values.at(kFirstName), row.values.at(kLastName));
        if (known.contains(key))
            row.problems.append(QStringLiteral("same name as an existing %1").arg(existingWhat));
        else if (seen.contains(key))
            row.problems.append(QStringLiteral("same name as row %1").arg(seen.value(key)));
        if (!seen.contains(key))
            seen.insert(key, row.number);
        m_rows.append(row);
    }
    return true;
}

int CsvImport::validCount() const
{
    return static_cast<int>(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.isValid(); }));
}

int CsvImport::addValidRows(_rodeo& data) const
{
    int added = 0;
    for (const Row& row : m_rows) {
        if (!row.isValid())
            continue;
        QStringList strText = row.values;
        bool stored = false;
        if (m_kind == Kind::Contestants) {
            // 0..11 the fields, 12 the new identifier, 13 unused by the add.
            rsData = data.FetchContestantID();
            const bool counted = rsData != nullptr;
            strText << RecordIdentifier::fromCounter(QStringLiteral("C-"), rsData, QStringLiteral("NewContestantID"))
                    << QString();
            CloseRecordset();
            stored = counted && data.AddContestant(strText).toBool();
        } else {
            // 0..15 the fields, 16 the full name, 17 the new identifier.
            strText << RecordFields::displayName(strText);
            rsData = data.FetchAddressID();
            const bool counted = rsData != nullptr;
            strText << RecordIdentifier::fromCounter(QStringLiteral("A-"), rsData, QStringLiteral("NewAddressID"));
            CloseRecordset();
            stored = counted && data.AddAddress(strText);
        }
        if (!stored)
            break;
        ++added;
    }
    return added;
}
