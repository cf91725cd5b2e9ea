/*
 * Checks each data row of a read ScoreFile against a column matching and the record book. Each row
 * becomes a compact Row with parsed numbers and indices, its texts are packed into m_store, and
 * the problems found are gathered for it. check resets all state, maps columns to fields and
 * copies the book's contestants and event types, then runs checkRow per file row. The field
 * checkers add problems through addProblem, so a row's problems span m_problems from its
 * problemStart to the next row's problemStart. Names and event types the book lacks are numbered
 * after the book's own. Valid rows are checked for duplicates. Afterwards choose and chooseToAdd
 * decide what isImported, counts and addRows take.
 */
#include "ScoreImport.h"

#include "Csv.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "PackedLength.h"
#include "ScoreFields.h"
#include "ScoreFile.h"
#include "ScoreValues.h"
#include "ShownDate.h"
#include "_rodeo.h"

#include <QDateTime>

#include <bit>

namespace {
// The texts every row keeps, then those a row with problems keeps as written.
constexpr ScoreField kTextFields[] = {ScoreField::City,  ScoreField::Animal,  ScoreField::Place, ScoreField::OtherAward,
                                      ScoreField::Horse, ScoreField::Partner, ScoreField::Notes};
// Valid rows keep these as parsed values in Row; invalid rows also keep their texts, stored after
// the kTextFields texts in this order.
constexpr ScoreField kWrittenFields[] = {ScoreField::Contestant, ScoreField::EventType, ScoreField::Date,
                                         ScoreField::Points,     ScoreField::Time,      ScoreField::ScoreType,
                                         ScoreField::PrizeMoney};
constexpr int kTextCount = std::size(kTextFields);
constexpr int kWrittenCount = std::size(kWrittenFields);

// The longest texts the score form takes, and the book keeps of a name and an event type.
constexpr int kMostText = 35;
constexpr int kMostNotes = 254;
constexpr int kMostEventType = 50;
constexpr int kMostNamePart = 35;
// The form's date box refuses earlier years.
constexpr int kEarliestYear = 1900;

// Also the score type words that valueText shows and that addRows hands to the batch.
const QString kPoints = QStringLiteral("Points");
const QString kTime = QStringLiteral("Time");

// A row's stored texts follow kTextFields order, so this index also locates a text in rowTexts.
int textIndex(ScoreField field)
{
    for (int i = 0; i < kTextCount; ++i) {
        if (kTextFields[i] == field)
            return i;
    }
    return -1;
}

int writtenIndex(ScoreField field)
{
    for (int i = 0; i < kWrittenCount; ++i) {
        if (kWrittenFields[i] == field)
            return i;
    }
    return -1;
}

// A refusal as one line of the preview.
QString rowText(const QString& message)
{
    // simplified also takes off the trailing blank the messages end with and collapses runs of
    // whitespace.
    return message.simplified();
}

// "Lee, Ann" is Ann Lee; blanks inside a name count once.
QString writtenName(const QString& text)
{
    // Example: "  Lee ,  Ann " simplifies to "Lee , Ann" and becomes "Ann Lee"; "Lee, Ann, Jr"
    // (two commas) and ", Ann" (empty last part) stay as written.
    const QString name = text.simplified();
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma < 0 || name.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return name;
    const QString last = name.left(comma).trimmed();
    const QString first = name.mid(comma + 1).trimmed();
    return last.isEmpty() || first.isEmpty() ? name : first + QLatin1Char(' ') + last;
}

// Takes off spaces only, not tabs or other whitespace.
QStringView blanksTrimmed(QStringView text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text = text.sliced(1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The raw bits let a score serve as an exact hash key; without the + 0.0F, -0 and +0 would have
// different bits.
quint32 valueBits(float value)
{
    // +0 and -0 are one score.
    return std::bit_cast<quint32>(value + 0.0F);
}
} // namespace

// State that lives only for one call of check and is dropped afterwards.
struct ScoreImport::Checking {
    Checking(const ScoreFile& checkedFile, const ScoreMatching& checkedMatching, const ScoreImportBook& checkedBook,
             const QDate& lastDay)
        : file(checkedFile), matching(checkedMatching), book(checkedBook), today(lastDay)
    {
    }

    const ScoreFile& file;
    const ScoreMatching& matching;
    const ScoreImportBook& book;
    QDate today;
    // Made once: the prize's limit is formed in the system's currency.
    const ScoreFields::Refusals refused = ScoreFields::refusals();
    const ScoreFields::Messages messages = ScoreFields::addMessages();
    // The columns of each field, in file order.
    QList<QList<int>> columns;
    // Cells in the header row, or 0 when the matching has no header; rows that carry non-blank
    // cells past it get a problem.
    int headerCells = 0;
    // Maps a nameKey to its index in m_unknownNames, so different spellings with one key share a
    // single new contestant.
    QHash<QString, qint32> unknownOfKey;
    QHash<QString, qint32> eventTypeOfKey;
    // The index in m_rows of the first valid row holding each score key.
    QHash<ScoreImportBook::ScoreKey, qint32> firstRowOf;
    quint32 rowProblemStart = 0;

    // The field's text in the row: the first of its columns that holds one; notes from every column, joined.
    QString text(qsizetype fileRow, ScoreField field) const
    {
        QString joined;
        // Example: Notes columns holding "late", "" and "rerun" give "late; rerun"; any other
        // field returns its first non-empty column.
        for (const int column : columns.at(static_cast<int>(field))) {
            const QStringView written = file.cell(fileRow, column);
            // An apostrophe the export put before a text that looks like a formula is not the text's.
            const QString cell = written.startsWith(QLatin1Char('\'')) ? trimBlanks(Csv::cellText(written.toString()))
                                                                       : blanksTrimmed(written).toString();
            if (cell.isEmpty())
                continue;
            if (field != ScoreField::Notes)
                return cell;
            joined += (joined.isEmpty() ? QString() : QStringLiteral("; ")) + cell;
        }
        return joined;
    }
};

void ScoreImport::clear()
{
    m_rows.clear();
    m_store.clear();
    m_problems.clear();
    m_problemTexts.clear();
    m_problemIndex.clear();
    m_valid = 0;
    m_names.clear();
    m_contestantIDs.clear();
    m_bookContestants = 0;
    m_eventTypes.clear();
    m_unknownNames.clear();
}

// Each distinct text is stored once in m_problemTexts and found through m_problemIndex. A problem
// is then that text's index plus an argument; a negative argument means the text stands alone.
void ScoreImport::addProblem(const QString& text, qint32 argument)
{
    // Most problems repeat from row to row: each text is kept once, and once in a row.
    auto found = m_problemIndex.constFind(text);
    if (found == m_problemIndex.cend()) {
        found = m_problemIndex.insert(text, static_cast<quint32>(m_problemTexts.size()));
        m_problemTexts.append(text);
    }
    // The scan covers only the current row's problems, from m_rowProblemStart on, so the same
    // problem can still appear in other rows.
    for (size_t i = m_rowProblemStart; i < m_problems.size(); ++i) {
        if (m_problems.at(i).text == found.value() && m_problems.at(i).argument == argument)
            return;
    }
    m_problems.push_back({found.value(), argument});
}

void ScoreImport::check(const ScoreFile& file, const ScoreMatching& matching, const ScoreImportBook& book,
                        const QDate& today)
{
    clear();
    Checking checking(file, matching, book, today);
    // One list per field, LeaveOut through Notes.
    checking.columns.resize(static_cast<int>(ScoreField::Notes) + 1);
    // Columns beyond either the matching or the file's widest row feed no field.
    for (int column = 0; column < matching.fields.size() && column < file.columnCount(); ++column)
        checking.columns[static_cast<int>(matching.fields.at(column))].append(column);
    checking.headerCells = matching.firstRowIsHeader && file.rowCount() > 0 ? file.cellCount(0) : 0;
    // m_names and m_contestantIDs begin with the book's contestants, so a Row's contestant index
    // reads them directly.
    for (qsizetype i = 0; i < book.contestantCount(); ++i) {
        m_names.append(book.contestantName(i));
        m_contestantIDs.append(book.contestantID(i));
    }
    m_bookContestants = book.contestantCount();
    for (qsizetype i = 0; i < book.eventTypeCount(); ++i)
        m_eventTypes.append(book.eventType(i));

    // A header row is skipped, but Row.fileRow still counts it, so row numbers match the file.
    const qsizetype first = matching.firstRowIsHeader ? 1 : 0;
    m_rows.reserve(static_cast<size_t>(std::max<qsizetype>(0, file.rowCount() - first)));
    for (qsizetype fileRow = first; fileRow < file.rowCount(); ++fileRow)
        checkRow(checking, fileRow);
    m_store.squeeze();
}

void ScoreImport::checkRow(Checking& checking, qsizetype fileRow)
{
    Row row;
    row.fileRow = static_cast<qint32>(fileRow);
    // m_rowProblemStart must be set before the first addProblem of this row, or duplicates would
    // be sought in the previous row's problems.
    row.problemStart = static_cast<quint32>(m_problems.size());
    m_rowProblemStart = row.problemStart;
    const ScoreFile& file = checking.file;

    for (const QString& problem : file.readProblems(fileRow))
        addProblem(problem);
    // Example: a 5-cell header and a 7-cell row whose sixth cell is non-blank give "holds 7 fields
    // where the header names 5"; trailing blank cells raise nothing.
    if (checking.headerCells > 0 && file.cellCount(fileRow) > checking.headerCells) {
        bool more = false;
        for (int column = checking.headerCells; column < file.cellCount(fileRow); ++column)
            more = more || !file.cell(fileRow, column).trimmed().isEmpty();
        if (more) {
            addProblem(QStringLiteral("holds %1 fields where the header names %2: the rest would be lost")
                           .arg(file.cellCount(fileRow))
                           .arg(checking.headerCells));
        }
    }

    QString written[kWrittenCount];
    for (int i = 0; i < kWrittenCount; ++i)
        written[i] = checking.text(fileRow, kWrittenFields[i]);
    QString texts[kTextCount];
    for (int i = 0; i < kTextCount; ++i)
        texts[i] = checking.text(fileRow, kTextFields[i]);
    const auto writtenOf = [&written](ScoreField field) -> const QString& { return written[writtenIndex(field)]; };

    checkContestant(checking, writtenOf(ScoreField::Contestant), &row);
    checkEventType(checking, writtenOf(ScoreField::EventType), &row);

    checkDate(checking, writtenOf(ScoreField::Date), &row);
    // A city is required.
    if (texts[textIndex(ScoreField::City)].isEmpty())
        addProblem(rowText(checking.refused.noCity));
    checkScore(checking, writtenOf(ScoreField::Points), writtenOf(ScoreField::Time), writtenOf(ScoreField::ScoreType),
               &row);

    checkPrize(checking, writtenOf(ScoreField::PrizeMoney), &row);
    for (int i = 0; i < kTextCount; ++i) {
        const int most = kTextFields[i] == ScoreField::Notes ? kMostNotes : kMostText;
        if (texts[i].size() > most)
            addProblem(QStringLiteral("%1 longer than %2 characters").arg(fieldCaption(kTextFields[i])).arg(most));
    }

    // Valid only if this row added no problem at all, read problems included.
    const bool valid = m_problems.size() == row.problemStart;
    row.textStart = m_store.size();
    // Each text is stored as a PackedLength prefix followed by its UTF-8 bytes; rowTexts reads
    // them back in the same order.
    const auto keep = [this](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        PackedLength::append(m_store, static_cast<quint64>(bytes.size()));
        m_store += bytes;
    };
    for (const QString& text : texts)
        keep(text);
    // Invalid rows keep 14 texts, valid ones 7; rowTexts relies on isValid to know which.
    if (!valid) {
        for (const QString& text : written)
            keep(text);
    } else {
        ++m_valid;
        // Only valid rows take part, so repeatOf always points at a valid row.
        markDuplicate(checking, &row);
    }
    m_rows.push_back(row);
}

void ScoreImport::checkDate(const Checking& checking, const QString& written, Row* row)
{
    // The date is read before the empty check, and a date refused as too early or in the future is
    // still stored in day.
    const std::optional<QDate> date = ScoreValues::readDate(written, checking.matching.dateOrder, checking.today);
    if (written.isEmpty())
        addProblem(QStringLiteral("Event Date is missing! ").simplified());
    else if (!date)
        addProblem(QStringLiteral("Event Date: %1 is not a date! ").arg(written).simplified());
    else if (date->year() < kEarliestYear)
        addProblem(QStringLiteral("Event Date: the year can't be before %1! ").arg(kEarliestYear).simplified());
    else if (*date > checking.today)
        addProblem(rowText(checking.refused.futureDate));
    // 0 means no date; score then leaves the date null.
    row->day = date ? date->toJulianDay() : 0;
}

void ScoreImport::checkPrize(const Checking& checking, const QString& written, Row* row)
{
    // A blank prize is no problem; prizeCents keeps its default.
    if (written.isEmpty())
        return;
    const std::optional<qint64> cents = ScoreValues::readCents(written, checking.matching.decimalSeparator);
    if (!cents)
        addProblem(rowText(checking.refused.prizeNotMoney));
    else if (*cents > ScoreFields::kMostPrizeCents || *cents < -ScoreFields::kMostPrizeCents)
        addProblem(rowText(checking.refused.prizeTooLarge));
    else
        row->prizeCents = *cents;
}

void ScoreImport::checkContestant(Checking& checking, const QString& written, Row* row)
{
    if (written.isEmpty()) {
        addProblem(rowText(checking.messages.noContestant));
        return;
    }
    // The book is searched by the normalized name, so "Lee, Ann" can match Ann Lee.
    const QString name = writtenName(written);
    const qsizetype known = checking.book.contestantNamed(name);
    if (known >= 0) {
        row->contestant = static_cast<qint32>(known);
        return;
    }
    // Only the first spelling met under a key becomes the new contestant's name.
    const QString key = ScoreImportBook::nameKey(name);
    auto found = checking.unknownOfKey.constFind(key);
    if (found == checking.unknownOfKey.cend()) {
        // The last word is the last name, the words before it the first name: the book composes the same name.
        UnknownName unknown;
        unknown.name = name;
        // Example: "Ann Marie Lee" gives first name "Ann Marie" and last name "Lee"; "Cher" gives
        // first name "Cher" and no last name, which is a problem.
        const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
        unknown.firstName = blank < 0 ? name : name.left(blank);
        unknown.lastName = blank < 0 ? QString() : name.mid(blank + 1);
        found = checking.unknownOfKey.insert(key, static_cast<qint32>(m_unknownNames.size()));
        m_unknownNames.append(unknown);
        m_names.append(name);
        // An empty identifier marks a new contestant and keeps m_contestantIDs aligned with
        // m_names.
        m_contestantIDs.append(QString());
    }
    UnknownName& unknown = m_unknownNames[found.value()];
    // Counts every row naming this person, valid or not.
    ++unknown.rows;
    // Example: with 40 book contestants, the third unknown name gets index 42.
    row->contestant = static_cast<qint32>(m_bookContestants + found.value());
    // Checked for every row that names the person, so each such row is invalid.
    if (unknown.lastName.isEmpty()) {
        addProblem(QStringLiteral("Contestant not in the record book, and a new contestant needs a first and a "
                                  "last name! ")
                       .simplified());
    }
    if (unknown.firstName.size() > kMostNamePart)
        addProblem(QStringLiteral("Contestant's first name longer than %1 characters").arg(kMostNamePart));
    if (unknown.lastName.size() > kMostNamePart)
        addProblem(QStringLiteral("Contestant's last name longer than %1 characters").arg(kMostNamePart));
}

void ScoreImport::checkEventType(Checking& checking, const QString& written, Row* row)
{
    if (written.isEmpty()) {
        addProblem(rowText(checking.messages.noEventType));
        return;
    }
    // The book's spelling of an event type it has; a new one as the file's first row of it spells it.
    const qsizetype known = checking.book.eventTypeNamed(written);
    if (known >= 0) {
        row->eventType = static_cast<qint32>(known);
        return;
    }
    const QString key = ScoreImportBook::eventTypeKey(written);
    auto found = checking.eventTypeOfKey.constFind(key);
    if (found == checking.eventTypeOfKey.cend()) {
        // m_eventTypes begins with the book's types, so a new type's index follows them and never
        // equals a book type's.
        found = checking.eventTypeOfKey.insert(key, static_cast<qint32>(m_eventTypes.size()));
        m_eventTypes.append(written);
    }
    row->eventType = found.value();
    // The length is checked on each row's own spelling, even when an earlier spelling was kept.
    if (written.size() > kMostEventType)
        addProblem(QStringLiteral("%1 longer than %2 characters")
                       .arg(fieldCaption(ScoreField::EventType))
                       .arg(kMostEventType));
}

void ScoreImport::checkScore(const Checking& checking, const QString& points, const QString& time,
                             const QString& scoreType, Row* row)
{
    const ScoreFields::Refusals& refused = checking.refused;
    const ScoreMatching::DecimalSeparator separator = checking.matching.decimalSeparator;
    std::optional<bool> isTime;
    // A Score type column decides the kind. Without one, a single given number decides it; with
    // both given, the non-zero one does. Example: points "0" with time "12.5" is a time, while "3"
    // with "4" is refused.
    if (!scoreType.isEmpty()) {
        isTime = ScoreValues::readIsTime(scoreType);
        if (!isTime) {
            addProblem(QStringLiteral("Score type: %1 is neither Points nor Time! ").arg(scoreType).simplified());
            return;
        }
    } else if (points.isEmpty() && time.isEmpty()) {
        addProblem(rowText(refused.noScore));
        return;
    } else if (time.isEmpty() || points.isEmpty()) {
        isTime = points.isEmpty();
    } else {
        // Both given: the one that is not 0.
        const std::optional<float> pointValue = ScoreValues::readPoints(points, separator);
        const std::optional<float> timeValue = ScoreValues::readTime(time, separator);
        // If either number cannot be read, isTime stays empty and the row is refused.
        if (pointValue && timeValue && *pointValue == 0 && *timeValue != 0)
            isTime = true;
        else if (pointValue && timeValue && *timeValue == 0 && *pointValue != 0)
            isTime = false;
        if (!isTime) {
            addProblem(QStringLiteral("Both points and time are given: match a Score type column, or leave one of "
                                      "them out! ")
                           .simplified());
            return;
        }
    }
    row->isTime = *isTime;
    const QString& scoreText = *isTime ? time : points;
    const QString& otherText = *isTime ? points : time;
    // Reached when the Score type says Time (or Points) but that column is blank.
    if (scoreText.isEmpty()) {
        addProblem(rowText(refused.noScore));
        return;
    }
    const std::optional<float> score =
        *isTime ? ScoreValues::readTime(scoreText, separator) : ScoreValues::readPoints(scoreText, separator);
    // A time must be above 0, which NaN also fails; points may be any readable number, 0 included.
    if (!score)
        addProblem(rowText(refused.scoreNotANumber));
    else if (*isTime && !(*score > 0))
        addProblem(rowText(checking.messages.noTime));
    else
        (*isTime ? row->time : row->points) = *score;
    // The other number, kept as given (an export has both).
    if (!otherText.isEmpty()) {
        const std::optional<float> other =
            *isTime ? ScoreValues::readPoints(otherText, separator) : ScoreValues::readTime(otherText, separator);
        if (!other)
            addProblem(rowText(refused.scoreNotANumber));
        else
            (*isTime ? row->points : row->time) = *other;
    }
}

// The key joins contestant, event type, day, kind and the exact value bits.
void ScoreImport::markDuplicate(Checking& checking, Row* row)
{
    ScoreImportBook::ScoreKey key;
    key.contestant = static_cast<quint32>(row->contestant);
    key.eventType = static_cast<quint32>(row->eventType);
    key.day = row->day;
    key.time = row->isTime;
    key.valueBits = valueBits(row->isTime ? row->time : row->points);
    const qint32 index = static_cast<qint32>(m_rows.size());
    // Names and event types the book lacks are numbered after its own, so they never match one of its scores.
    if (checking.book.holds(key)) {
        // A score the book already holds starts out unchosen.
        row->duplicate = Duplicate::OfBook;
        row->chosen = false;
    }
    const auto earlier = checking.firstRowOf.constFind(key);
    if (earlier == checking.firstRowOf.cend()) {
        checking.firstRowOf.insert(key, index);
        return;
    }
    // A row can be a book duplicate and a file repeat at once: it keeps the OfBook label, but
    // repeatOf is still set.
    row->repeatOf = earlier.value();
    if (row->duplicate == Duplicate::None)
        row->duplicate = Duplicate::InFile;
}

int ScoreImport::rowNumber(qsizetype row) const
{
    // The 1-based row number in the file, header included.
    return m_rows.at(row).fileRow + 1;
}

qsizetype ScoreImport::problemEnd(qsizetype row) const
{
    // The last row's problems run to the end of m_problems.
    return row + 1 < rowCount() ? m_rows.at(row + 1).problemStart : static_cast<qsizetype>(m_problems.size());
}

QStringList ScoreImport::rowProblems(qsizetype row) const
{
    QStringList problems;
    for (qsizetype i = m_rows.at(row).problemStart; i < problemEnd(row); ++i) {
        const Problem& problem = m_problems.at(i);
        const QString& text = m_problemTexts.at(problem.text);
        problems.append(problem.argument < 0 ? text : text.arg(problem.argument));
    }
    return problems;
}

bool ScoreImport::isValid(qsizetype row) const
{
    return problemEnd(row) == m_rows.at(row).problemStart;
}

QStringList ScoreImport::rowTexts(qsizetype row) const
{
    // 7 texts for a valid row, 14 for an invalid one.
    const qsizetype count = kTextCount + (isValid(row) ? 0 : kWrittenCount);
    QStringList texts;
    texts.reserve(count);
    const char* in = m_store.constData() + m_rows.at(row).textStart;
    for (qsizetype i = 0; i < count; ++i) {
        const auto length = static_cast<qsizetype>(PackedLength::read(in));
        texts.append(QString::fromUtf8(in, length));
        in += length;
    }
    return texts;
}

ScoreImport::Score ScoreImport::score(qsizetype row) const
{
    const Row& kept = m_rows.at(row);
    const QStringList texts = rowTexts(row);
    Score score;
    score.city = texts.at(textIndex(ScoreField::City));
    score.animal = texts.at(textIndex(ScoreField::Animal));
    score.place = texts.at(textIndex(ScoreField::Place));
    score.otherAward = texts.at(textIndex(ScoreField::OtherAward));
    score.horse = texts.at(textIndex(ScoreField::Horse));
    score.partner = texts.at(textIndex(ScoreField::Partner));
    score.notes = texts.at(textIndex(ScoreField::Notes));
    score.points = kept.points;
    score.time = kept.time;
    score.isTime = kept.isTime;
    score.prizeCents = kept.prizeCents;
    // A negative contestant means none was set (the cell was blank), so the written text is used.
    if (kept.contestant >= 0) {
        score.contestant = m_names.at(kept.contestant);
        score.contestantID = m_contestantIDs.at(kept.contestant);
    } else {
        score.contestant = texts.at(kTextCount + writtenIndex(ScoreField::Contestant));
    }
    if (kept.eventType >= 0)
        score.eventType = m_eventTypes.at(kept.eventType);
    else
        score.eventType = texts.at(kTextCount + writtenIndex(ScoreField::EventType));
    if (kept.day != 0)
        score.date = QDate::fromJulianDay(kept.day);
    return score;
}

QString ScoreImport::valueText(qsizetype row, ScoreField field) const
{
    // Invalid rows show the parsed fields as the file wrote them; valid rows show the parsed
    // values formatted.
    if (!isValid(row)) {
        const int written = writtenIndex(field);
        if (written >= 0)
            return rowTexts(row).at(kTextCount + written);
    }
    const int text = textIndex(field);
    if (text >= 0)
        return rowTexts(row).at(text);
    const Row& kept = m_rows.at(row);
    switch (field) {
    case ScoreField::Contestant:
        // value() gives an empty text for a negative index.
        return m_names.value(kept.contestant);
    case ScoreField::EventType:
        return m_eventTypes.value(kept.eventType);
    case ScoreField::Date:
        return ShownDate::shortText(QDate::fromJulianDay(kept.day));
    case ScoreField::Points:
        // Points are shown for a points score, or when non-zero; a time row with 0 points shows
        // blank.
        return !kept.isTime || kept.points != 0 ? LocaleFormats::number(kept.points) : QString();
    case ScoreField::Time:
        return kept.isTime || kept.time != 0 ? LocaleFormats::number(kept.time) : QString();
    case ScoreField::ScoreType:
        return kept.isTime ? kTime : kPoints;
    case ScoreField::PrizeMoney:
        return kept.prizeCents != 0 ? LocaleFormats::currencyCents(kept.prizeCents) : QString();
    default:
        return {};
    }
}

ScoreImport::Duplicate ScoreImport::duplicate(qsizetype row) const
{
    return m_rows.at(row).duplicate;
}

int ScoreImport::repeatOf(qsizetype row) const
{
    const qint32 earlier = m_rows.at(row).repeatOf;
    // 0 when the row repeats nothing, else the file row number of its first occurrence.
    return earlier < 0 ? 0 : rowNumber(earlier);
}

bool ScoreImport::isChosen(qsizetype row) const
{
    return m_rows.at(row).chosen;
}

void ScoreImport::choose(qsizetype row, bool import)
{
    m_rows.at(row).chosen = import;
}

qsizetype ScoreImport::unknownNameOf(qsizetype row) const
{
    const qint32 contestant = m_rows.at(row).contestant;
    // The index into m_unknownNames, or -1 for a book contestant or no contestant.
    return contestant >= m_bookContestants ? contestant - m_bookContestants : -1;
}

void ScoreImport::chooseToAdd(qsizetype unknownName, bool add)
{
    m_unknownNames[unknownName].add = add;
}

bool ScoreImport::isImported(qsizetype row) const
{
    // A row is imported only when it is chosen and valid and, for a new name, that name is chosen
    // to be added.
    if (!m_rows.at(row).chosen || !isValid(row))
        return false;
    const qsizetype unknown = unknownNameOf(row);
    return unknown < 0 || m_unknownNames.at(unknown).add;
}

ScoreImport::Counts ScoreImport::counts() const
{
    Counts counts;
    counts.rows = rowCount();
    counts.valid = m_valid;
    counts.withProblems = rowCount() - m_valid;
    counts.unknownNames = m_unknownNames.size();
    QList<bool> added(m_unknownNames.size(), false);
    for (qsizetype row = 0; row < rowCount(); ++row) {
        const Duplicate duplicate = m_rows.at(row).duplicate;
        counts.duplicatesOfBook += duplicate == Duplicate::OfBook ? 1 : 0;
        counts.repeatsInFile += duplicate == Duplicate::InFile ? 1 : 0;
        if (!isImported(row))
            continue;
        ++counts.toImport;
        // Each new name counts once, however many imported rows carry it.
        if (const qsizetype unknown = unknownNameOf(row); unknown >= 0 && !added.at(unknown)) {
            added[unknown] = true;
            ++counts.newContestants;
        }
    }
    return counts;
}

bool ScoreImport::addRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress) const
{
    // Only the names that still have a row to add become contestants.
    QList<bool> needed(m_unknownNames.size(), false);
    qsizetype total = 0;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        if (!isImported(row))
            continue;
        ++total;
        if (const qsizetype unknown = unknownNameOf(row); unknown >= 0)
            needed[unknown] = true;
    }
    QList<QStringList> newContestants;
    for (qsizetype i = 0; i < m_unknownNames.size(); ++i) {
        if (!needed.at(i))
            continue;
        // The contestant form's twelve boxes and the identifier the batch fills in.
        QStringList contestant(13);
        contestant[0] = m_unknownNames.at(i).firstName;
        contestant[2] = m_unknownNames.at(i).lastName;
        newContestants.append(contestant);
    }
    qsizetype nextRow = 0;
    // Called by the batch once per score: it fills batchRow from the next imported row and returns
    // false once none is left.
    const auto next = [&](_rodeo::BatchRow* batchRow) {
        while (nextRow < rowCount() && !isImported(nextRow))
            ++nextRow;
        if (nextRow >= rowCount())
            return false;
        const Score score = this->score(nextRow++);
        // 0..9 as the score form hands them over, 10 the new identifier, 11 the contestant's (empty for a new one).
        batchRow->strText = QStringList{
            score.contestant, score.eventType,   score.city,    score.animal, score.place,
            score.otherAward, score.horse,       score.partner, score.notes,  score.isTime ? kTime : kPoints,
            QString(),        score.contestantID};
        batchRow->pointScore = score.points;
        batchRow->timeScore = score.time;
        batchRow->amountCents = score.prizeCents;
        batchRow->datDate = QDateTime(score.date, QTime(0, 0));
        return true;
    };
    std::function<bool(qsizetype)> told;
    if (progress)
        told = [&progress, total](qsizetype done) { return progress(done, total); };
    return data.AddScoreBatch(newContestants, total, next, told);
}
