/*
 * Checks every row of a record book against rules drawn from the program's schema for the book's
 * stored version, and words each broken rule as one sentence. For each table, tableRules gathers
 * rules for each column's declared type, extra rules for particular columns and the schema's own
 * checks; each rule is an SQL condition true for a breaking row, with its bound values and a
 * message template. tableProblems puts all of a table's rules into one SELECT, each once as a flag
 * column and once in the WHERE clause, along with every column's type, leading text and length,
 * and turns the flagged rows into sentences through filled and shown. RecordRows::problems walks
 * the tables in order, sharing one budget of kNamed sentences and one flag for further broken
 * rows, then checks that tblMileageRates has a rate from the earliest storable day.
 */
#include "RecordRows.h"

#include "BookVocabulary.h"
#include "Connection.h"
#include "DatabaseSchema.h"
#include "MileageRateFill.h"
#include "RecordIdentifiers.h"
#include "StorableDate.h"
#include "_rodeo.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
// The widest miles and rate (tenths of a cent a mile) any form or import takes.
constexpr qint64 kMostMiles = 9999999;
constexpr qint64 kMostRateTenthCents = 1000000;
// How much of a text a message shows.
constexpr int kShownCharacters = 40;
// Passes as a contestant reference even though tblContestants need not hold it and the counter
// never gives it.
const QString kOwnerID = QStringLiteral("SV-01");

// One rule of one column: a condition true for a row that breaks it, with the values its "?" stand for, and what
// the message says, %1 being the column, %2 its value as shown and %3 its length.
struct Rule {
    QString column;
    QString broken;
    QString says;
    // Bound in order to the "?" marks of broken; empty for a condition that has none.
    QVariantList values = {};
};

// Groups the whole amount with commas and pads the cents to two digits, so 123456 gives "1,234.56"
// and 5 gives "0.05".
QString limitText(qint64 cents)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("%1.%2").arg(english.toString(cents / 100)).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The earliest year is padded to four digits and compared as text with the value's first four
// characters, so a year of 100 becomes "0100". IS rather than = makes a NULL from a date the
// engine cannot read compare false, so that the row is flagged instead of slipping out of the
// WHERE clause.
QString dateRule(const QString& column)
{
    // The library's own form "yyyy-MM-ddTHH:mm:ss", a real day and time (the engine's calendar gives the same text
    // back), years 100 to 9999, as local time or, as earlier versions wrote some, with "Z" or an offset after it.
    // Empty and null are undated.
    const QString valid =
        QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', julianday(substr(%1, 1, 19))) IS substr(%1, 1, 19) AND "
                       "substr(%1, 1, 4) >= '%2' AND (length(%1) = 19 OR substr(%1, 20) = 'Z' OR "
                       "(length(%1) = 25 AND substr(%1, 20) GLOB '[+-][0-9][0-9]:[0-9][0-9]'))")
            .arg(column)
            .arg(StorableDate::kEarliestYear, 4, 10, QLatin1Char('0'));
    // Numbers are always broken; empty text and NULL are never broken.
    return QStringLiteral("typeof(%1) IN ('integer', 'real') OR (typeof(%1) = 'text' AND %1 <> '' AND NOT (%2))")
        .arg(column, valid);
}

// Whole numbers written as digits alone, from 1 to most.
QString notWholeNumberUpTo(const QString& column, qint64 most)
{
    // Only text passes, never a stored integer. The GLOB pair asks for at least one character, all
    // of them digits. The length bound, two characters when most is 12, refuses "012" and keeps
    // the CAST from overflowing on a long run of digits.
    return QStringLiteral("NOT (typeof(%1) = 'text' AND %1 GLOB '[0-9]*' AND NOT %1 GLOB '*[^0-9]*' AND "
                          "length(%1) <= %2 AND CAST(%1 AS INTEGER) BETWEEN 1 AND %3)")
        .arg(column)
        .arg(QString::number(most).size())
        .arg(most);
}

// A contestant of the book, or one that was: deleting a contestant leaves their scores and money in the book, under
// an identifier the contestant counter has given.
QString namesNoContestant(const QString& column)
{
    // Only text can pass, so a NULL reference is broken too. If the contestant counter stands at
    // 12, the prefix followed by 7 passes, while the prefix followed by 13 or by 07 is broken.
    // With no sequence row, coalesce gives 0, and then only listed contestants and kOwnerID pass.
    return QStringLiteral("NOT (typeof(%1) = 'text' AND (%1 IN (SELECT ContestantID FROM tblContestants) OR %1 = ? "
                          "OR (substr(%1, 1, length(?)) = ? AND substr(%1, length(?) + 1) GLOB '[1-9]*' AND NOT "
                          "substr(%1, length(?) + 1) GLOB '*[^0-9]*' AND length(%1) <= 20 AND "
                          "CAST(substr(%1, length(?) + 1) AS INTEGER) <= "
                          "coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?), 0))))")
        .arg(column);
}

QVariantList contestantValues()
{
    const RecordIdentifiers::Kind contestants = RecordIdentifiers::contestants();
    const QString& prefix = contestants.prefix;
    // The seven values in the order of the seven "?" in namesNoContestant: the owner, five times
    // the prefix, then the table whose sequence is read.
    return {kOwnerID, prefix, prefix, prefix, prefix, prefix, contestants.table};
}

// "'a', 'b' or 'c'".
QString oneOfText(const QStringList& allowed)
{
    QStringList quoted;
    for (const QString& text : allowed)
        quoted << QLatin1Char('\'') + text + QLatin1Char('\'');
    const QString last = quoted.takeLast();
    // A single item comes back alone: {"Miles", "Kilometres"} gives "'Miles' or 'Kilometres'".
    return quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// What the forms and the library hold particular columns to, beyond their declared type and checks.
QList<Rule> valueRules(const QString& table, const QString& column)
{
    const QString key = table + QLatin1Char('.') + column;
    // The limits go in with replace, not arg: arg fills the lowest-numbered marker, which would
    // take %1, and %1 and %2 must stay for filled. A value that is not an integer is left to the
    // type rules.
    if (key == QLatin1String("tblMoney.AmountCents"))
        return {{column,
                 QStringLiteral("typeof(%1) = 'integer' AND (%1 < 1 OR %1 > %2)").arg(column).arg(_rodeo::kMostCents),
                 QStringLiteral("%1 is %2, not an amount from 0.01 to %3.")
                     .replace(QLatin1String("%3"), limitText(_rodeo::kMostCents))}};
    if (key == QLatin1String("tblEntries.FeeCents"))
        return {{column,
                 QStringLiteral("typeof(%1) = 'integer' AND (%1 < 0 OR %1 > %2)").arg(column).arg(_rodeo::kMostCents),
                 QStringLiteral("%1 is %2, not a fee from 0.00 to %3.")
                     .replace(QLatin1String("%3"), limitText(_rodeo::kMostCents))}};
    if (key == QLatin1String("tblMoney.Miles"))
        return {{column, QStringLiteral("typeof(%1) = 'integer' AND (%1 < 1 OR %1 > %2)").arg(column).arg(kMostMiles),
                 QStringLiteral("%1 is %2, not a number of miles from 1 to %3.")
                     .replace(QLatin1String("%3"), QString::number(kMostMiles))}};
    if (key == QLatin1String("tblMoney.RateTenthCents"))
        return {{column,
                 QStringLiteral("typeof(%1) = 'integer' AND (%1 < 1 OR %1 > %2)").arg(column).arg(kMostRateTenthCents),
                 QStringLiteral("%1 is %2, not a rate from 1 to %3 tenths of a cent a mile.")
                     .replace(QLatin1String("%3"), QString::number(kMostRateTenthCents))}};
    // The threshold is the limit in cents followed by ".5", so a prize whose cents round to the
    // limit passes and one that rounds past it breaks the rule.
    if (key == QLatin1String("tblScores.AwardAmount"))
        // A prize counts as its cents rounded half away from zero, as the reports read it.
        return {{column,
                 QStringLiteral("typeof(%1) IN ('real', 'integer') AND abs(%1) * 100 >= %2.5")
                     .arg(column)
                     .arg(_rodeo::kMostCents),
                 QStringLiteral("%1 is %2, beyond the largest prize, %3 either way.")
                     .replace(QLatin1String("%3"), limitText(_rodeo::kMostCents))}};
    if (key == QLatin1String("tblScores.ContestantID") || key == QLatin1String("tblMoney.ContestantID") ||
        key == QLatin1String("tblEntries.ContestantID"))
        return {{column, namesNoContestant(column), QStringLiteral("%1 is %2, which names no contestant of the book."),
                 contestantValues()}};
    if (key == QLatin1String("tblMoney.Category"))
        return {{column,
                 QStringLiteral("NOT (typeof(%1) = 'text' AND %1 IN (SELECT Category FROM tblMoneyCategories))")
                     .arg(column),
                 QStringLiteral("%1 is %2, not one of the book's money categories.")}};
    // IS compares a NULL Category as a value, so an entry without a category still gets a verdict.
    // The two conditions cannot both hold, so a row gets at most one of these sentences.
    if (key == QLatin1String("tblMoney.DistanceUnit")) {
        // The library gives every mileage entry its unit, and no other entry one.
        return {{column,
                 QStringLiteral("%1 IS NULL AND Category IS ?").arg(column),
                 QStringLiteral("%1 is empty, but a Mileage entry's distance is in miles or kilometres."),
                 {BookVocabulary::kMileageCategory}},
                {column,
                 QStringLiteral("%1 IS NOT NULL AND Category IS NOT ?").arg(column),
                 QStringLiteral("%1 is %2, but only a Mileage entry has a distance unit."),
                 {BookVocabulary::kMileageCategory}}};
    }
    // Each rule starts with Name = ?, so it applies only to its own setting's row. The rate rule
    // also covers season rates stored under the rate's name and a colon. Other settings' values
    // are not checked here.
    if (key == QLatin1String("tblSettings.Value")) {
        return {
            {column,
             QStringLiteral("Name = ? AND ") + notWholeNumberUpTo(column, 12),
             QStringLiteral("%1 is %2, not a month from 1 to 12."),
             {DatabaseSchema::kSeasonStartMonth}},
            {column,
             QStringLiteral("(Name = ? OR substr(Name, 1, length(?)) = ?) AND ") +
                 notWholeNumberUpTo(column, kMostRateTenthCents),
             QStringLiteral("%1 is %2, not a mileage rate from 1 to %3 tenths of a cent.")
                 .replace(QLatin1String("%3"), QString::number(kMostRateTenthCents)),
             {DatabaseSchema::kMileageRate, DatabaseSchema::kMileageRate + QLatin1Char(':'),
              DatabaseSchema::kMileageRate + QLatin1Char(':')}},
            {column,
             QStringLiteral("Name = ? AND %1 IS NOT ? AND %1 IS NOT ?").arg(column),
             QStringLiteral("%1 is %2, not %3.")
                 .replace(QLatin1String("%3"), oneOfText({BookVocabulary::kMiles, BookVocabulary::kKilometres})),
             {BookVocabulary::kDistanceUnit, BookVocabulary::kMiles, BookVocabulary::kKilometres}},
            {column,
             QStringLiteral("Name = ? AND %1 IS NOT ? AND %1 IS NOT ? AND %1 IS NOT ?").arg(column),
             QStringLiteral("%1 is %2, not %3.")
                 .replace(QLatin1String("%3"), oneOfText({BookVocabulary::kUsScheduleC, BookVocabulary::kCanadaT2125,
                                                          BookVocabulary::kNoTaxForm})),
             {BookVocabulary::kTaxForm, BookVocabulary::kUsScheduleC, BookVocabulary::kCanadaT2125,
              BookVocabulary::kNoTaxForm}}};
    }
    return {};
}

// Every column refuses binary data. Beyond that, the declared type decides which other stored
// types break the rule, and a DATETIME column takes only the date text that dateRule accepts.
QList<Rule> typeRules(const DatabaseSchema::Column& column, const QString& table)
{
    const QString& c = column.name;
    QList<Rule> rules{{c, QStringLiteral("typeof(%1) = 'blob'").arg(c),
                       QStringLiteral("%1 holds binary data, which the record book never stores.")}};
    if (column.type == QLatin1String("TEXT")) {
        rules << Rule{c, QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(c),
                      QStringLiteral("%1 is %2, not text.")};
    } else if (column.type == QLatin1String("INTEGER")) {
        const QString key = table + QLatin1Char('.') + column.name;
        // These two columns hold money, so their message speaks of cents.
        const bool cents = key == QLatin1String("tblMoney.AmountCents") || key == QLatin1String("tblEntries.FeeCents");
        rules << Rule{c, QStringLiteral("typeof(%1) IN ('text', 'real')").arg(c),
                      cents ? QStringLiteral("%1 is %2, not a whole number of cents.")
                            : QStringLiteral("%1 is %2, not a whole number.")};
    } else if (column.type == QLatin1String("REAL")) {
        rules << Rule{c, QStringLiteral("typeof(%1) = 'text'").arg(c), QStringLiteral("%1 is %2, not a number.")}
              // 9e999 is the engine's infinity: only an infinite value reaches it.
              << Rule{c, QStringLiteral("typeof(%1) = 'real' AND abs(%1) >= 9e999").arg(c),
                      QStringLiteral("%1 is %2, not a finite number.")};
    } else if (column.type == QLatin1String("DATETIME")) {
        rules << Rule{c, dateRule(c),
                      QStringLiteral("%1 is %2, not a date between the years %3 and %4.")
                          .replace(QLatin1String("%3"), QString::number(StorableDate::kEarliestYear))
                          .replace(QLatin1String("%4"), QString::number(StorableDate::kLatestYear))};
    }
    if (column.notNull)
        rules << Rule{c, QStringLiteral("%1 IS NULL").arg(c),
                      QStringLiteral("%1 is empty, which the record book does not allow.")};
    return rules;
}

QList<Rule> checkRules(const QString& column, const QStringList& checks)
{
    // Only a check that is exactly a length limit on one column is recognised, so that its message
    // can give the value's length and the limit; any other check is quoted as written.
    static const QRegularExpression lengthCheck(QStringLiteral("^length\\((\\w+)\\) <= (\\d+)$"));
    QList<Rule> rules;
    for (const QString& check : checks) {
        const QRegularExpressionMatch length = lengthCheck.match(check);
        // A null check passes, as the engine takes it.
        const QString broken = QStringLiteral("NOT (%1)").arg(check);
        if (length.hasMatch()) {
            rules << Rule{column, broken,
                          QStringLiteral("%1 is %3 characters long; it holds at most %4.")
                              .replace(QLatin1String("%4"), length.captured(2))};
        } else {
            rules << Rule{column, broken,
                          QStringLiteral("%1 is %2, which the record book does not allow (%4).")
                              .replace(QLatin1String("%4"), check)};
        }
    }
    return rules;
}

QList<Rule> tableRules(const DatabaseSchema::Table& table)
{
    QList<Rule> rules;
    for (const DatabaseSchema::Column& column : table.columns) {
        // The row number: the engine holds it to a whole number itself.
        if (column.primaryKey && column.type == QLatin1String("INTEGER"))
            continue;
        // Order matters: tableProblems reports only the first broken rule of a column for each
        // row, so a type rule wins over a value rule, and a value rule over a check.
        rules << typeRules(column, table.name) << valueRules(table.name, column.name)
              << checkRules(column.name, column.checks);
    }
    // Checks of the table as a whole name no column of their own.
    rules << checkRules(QString(), table.checks);
    return rules;
}

// The column that names a row of the table in a message: its record identifier, else its row number.
QString rowName(const QString& table)
{
    // A kind's first holder is the column of its own table.
    for (const RecordIdentifiers::Kind& kind : RecordIdentifiers::all()) {
        if (kind.table == table)
            return kind.holders.first().column;
    }
    if (table == QLatin1String("tblSettings"))
        return QStringLiteral("Name");
    if (table == QLatin1String("tblMoneyCategories"))
        return QStringLiteral("Category");
    if (table == QLatin1String("tblMileageRates"))
        return QStringLiteral("FromDate");
    return {};
}

// The rule's condition with its "?" numbered from first on, so that it can stand twice in one statement.
QString numbered(const QString& condition, int first)
{
    // Turns "Name = ? AND x IS NOT ?" with first 5 into "Name = ?5 AND x IS NOT ?6". The condition
    // is used twice in one statement, as a flag and in WHERE, and numbered markers let both uses
    // read the same bound value.
    QString result;
    int next = first;
    for (const QChar c : condition) {
        if (c == QLatin1Char('?'))
            result += QStringLiteral("?%1").arg(next++);
        else
            result += c;
    }
    return result;
}

// The text with %1, %2 and %3 replaced by the parts in one pass, so that a part holding "%2" stays as it is.
QString filled(const QString& text, const QStringList& parts)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a single digit after "%" counts, and only from 1 to the number of parts; any other
        // "%" is copied as it is.
        const int number = i + 1 < text.size() && text.at(i) == QLatin1Char('%') ? text.at(i + 1).digitValue() : -1;
        if (number >= 1 && number <= parts.size()) {
            result += parts.at(number - 1);
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

// tableProblems fetches one character more than kShownCharacters, so text longer than the limit is
// cut and marked with "...". A blob arrives as NULL and shows as an empty string; a number shows
// as its text, without quotes.
QString shown(const QString& type, const QVariant& text)
{
    if (type == QLatin1String("null"))
        return QStringLiteral("empty");
    QString value = text.toString();
    if (type != QLatin1String("text"))
        return value;
    if (value.size() > kShownCharacters)
        value = value.left(kShownCharacters) + QStringLiteral("...");
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The rows of one table that break its rules, up to limit rows; false when the table cannot be read.
bool tableProblems(Connection& connection, const DatabaseSchema::Table& table, int limit, QStringList* found,
                   bool* more)
{
    // A table with no rules is treated as read and clean, without being queried.
    const QList<Rule> rules = tableRules(table);
    if (rules.isEmpty())
        return true;
    QStringList flags;
    QStringList conditions;
    QVariantList values;
    for (const Rule& rule : rules) {
        const QString condition = numbered(rule.broken, static_cast<int>(values.size()) + 1);
        values << rule.values;
        // coalesce counts a condition that comes out NULL as kept, matching WHERE, where NULL is
        // not true.
        flags << QStringLiteral("coalesce((%1), 0)").arg(condition);
        conditions << QStringLiteral("(%1)").arg(condition);
    }
    QStringList columns;
    for (const DatabaseSchema::Column& column : table.columns)
        columns << column.name;
    QStringList shownValues;
    for (const QString& column : columns) {
        shownValues << QStringLiteral("typeof(%1), CASE WHEN typeof(%1) = 'blob' THEN NULL ELSE substr(%1, 1, %2) "
                                      "END, length(%1)")
                           .arg(column)
                           .arg(kShownCharacters + 1);
    }
    const QString identifier = rowName(table.name);
    // An identifier that is missing, not text or longer than 35 characters gives way to the rowid,
    // so every row still has a name.
    const QString name =
        identifier.isEmpty()
            ? QStringLiteral("rowid")
            : QStringLiteral("CASE WHEN typeof(%1) = 'text' AND length(%1) BETWEEN 1 AND 35 THEN %1 ELSE rowid END")
                  .arg(identifier);
    // Result columns: the row's name, one flag per rule, then three per table column (type,
    // leading text, length). The LIMIT asks for one row more than will be reported, and that extra
    // row is what sets more.
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 LIMIT %6;")
                            .arg(name, flags.join(QStringLiteral(", ")), shownValues.join(QStringLiteral(", ")),
                                 table.name, conditions.join(QStringLiteral(" OR ")), QString::number(limit + 1));
    RecordSetPtr rows;
    if (!connection.execute(sql, values, &rows) || !rows)
        return false;
    // With 4 rules, the column at index 2 has its type in result column 11, its text in 12 and its
    // length in 13.
    const int firstShown = 1 + static_cast<int>(rules.size());
    for (int row = 0; row < rows->rowCount() && row < limit; ++row) {
        // Columns already reported for this row, so that a column gets one sentence per row.
        QSet<QString> named;
        for (int r = 0; r < rules.size(); ++r) {
            const Rule& rule = rules.at(r);
            if (rows->value(row, 1 + r).toLongLong() == 0 || named.contains(rule.column))
                continue;
            named.insert(rule.column);
            // The empty column of a table check matches no column, so no type, value or length is
            // shown for it.
            const auto at = columns.indexOf(rule.column);
            const QString type = at < 0 ? QString() : rows->value(row, firstShown + 3 * at).toString();
            const QString value = at < 0 ? QString() : shown(type, rows->value(row, firstShown + 3 * at + 1));
            const QString length = at < 0 ? QString() : rows->value(row, firstShown + 3 * at + 2).toString();
            *found << QStringLiteral("%1 row %2: ").arg(table.name, rows->value(row, 0).toString()) +
                          filled(rule.says,
                                 {rule.column.isEmpty() ? QStringLiteral("The row") : rule.column, value, length});
        }
    }
    *more = *more || rows->rowCount() > limit;
    return true;
}
} // namespace

namespace RecordRows {
QStringList problems(Connection& connection)
{
    // The rules follow the version the book says it holds, not the tables it contains.
    const int version = DatabaseSchema::heldVersion(connection);
    const QList<DatabaseSchema::Table> tables = DatabaseSchema::tables(version);
    if (tables.isEmpty())
        return {QStringLiteral("The record book's own rules could not be made to check the rows with.")};
    QStringList found;
    bool more = false;
    for (const DatabaseSchema::Table& table : tables) {
        // Once the budget is spent and more is known, the remaining tables are not queried at all.
        if (more && found.size() >= kNamed)
            break;
        // Once the named rows are found, a table is asked only whether it holds one more.
        const int limit = std::max(0, kNamed - static_cast<int>(found.size()));
        // A table that cannot be read costs a sentence, and the walk goes on to the next table.
        if (!tableProblems(connection, table, limit, &found, &more))
            found << QStringLiteral("The rows of %1 cannot be read: %2")
                         .arg(table.name, connection.lastError().description);
    }
    // Every day has a mileage rate: the first holds from the earliest day the book stores.
    if (version >= 5) {
        RecordSetPtr earliest;
        const QString first = MileageRateFill::storedDate(MileageRateFill::earliestDate());
        if (!connection.execute(QStringLiteral("SELECT count(*) FROM tblMileageRates WHERE FromDate = ?;"), {first},
                                &earliest) ||
            !earliest || earliest->isEmpty())
            found << QStringLiteral("The rows of tblMileageRates cannot be read: %1")
                         .arg(connection.lastError().description);
        else if (earliest->value(0, 0).toLongLong() == 0)
            found << QStringLiteral("tblMileageRates holds no rate from %1, so the days before its first rate have "
                                    "none.")
                         .arg(first);
    }
    // One row can break several columns, and the mileage check adds a sentence, so found can pass
    // kNamed; the cut sentences count as more rows.
    if (found.size() > kNamed) {
        found = found.mid(0, kNamed);
        more = true;
    }
    if (more && !found.isEmpty())
        found << QStringLiteral("The file holds more such rows.");
    return found;
}
} // namespace RecordRows
