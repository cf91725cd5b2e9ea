/*
 * Guesses which score field each column of a score file holds, and remembers a matching for each
 * header in the settings the data library keeps. The guess first names columns from the header
 * row. It then gives each column still open a field by the kind most of its first values look
 * like. Last, it picks the date order and decimal separator from the values only one reading fits,
 * falling back to the system's. A matching is stored as one text under a name hashed from the
 * folded header texts: three letters for date order, separator and header, then one code per
 * column. At most twenty are kept, the newest last.
 */
#include "ScoreMatching.h"

#include "LocaleFormats.h"
#include "ScoreFile.h"
#include "ScoreValues.h"
#include "ShownDate.h"
#include "_rodeo.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {
// Marks the settings rows that hold remembered matchings, so other settings are left alone when
// old matchings are pruned.
const QString kSettingPrefix = QStringLiteral("ScoreColumns:");
// Value letters before the columns': date order, decimal separator, header.
constexpr int kValueLead = 3;
constexpr int kSettingLength = 35;
// That is 32 columns; a wider file is never remembered.
constexpr int kMostRememberedColumns = kSettingLength - kValueLead;
// Headers remembered at most; the one used longest ago goes first.
constexpr int kMostRemembered = 20;
// Rows looked at for the guess from values.
constexpr qsizetype kSampleRows = 500;

// What a column's values look like.
enum class Kind {
    Empty,
    Date,
    ScoreTypeWord,
    ClockTime,
    Money,
    EventType,
    City,
    Name,
    Ordinal,
    DecimalTime,
    PointsNumber,
    SmallWhole,
    Other,
    // KindCount is no kind: it sizes the array of counts.
    KindCount
};

// Takes case-folded text and answers whether any of these words occurs anywhere in it, so "saddle
// bronc riding" matches on "bronc" and on "riding".
bool looksLikeEventType(const QString& folded)
{
    static const QStringList words = {
        QStringLiteral("riding"),   QStringLiteral("roping"),   QStringLiteral("racing"),  QStringLiteral("wrestling"),
        QStringLiteral("bending"),  QStringLiteral("tying"),    QStringLiteral("dogging"), QStringLiteral("bustin"),
        QStringLiteral("bronc"),    QStringLiteral("bareback"), QStringLiteral("barrel"),  QStringLiteral("breakaway"),
        QStringLiteral("tie-down"), QStringLiteral("tie down"), QStringLiteral("heading"), QStringLiteral("heeling"),
        QStringLiteral("steer"),    QStringLiteral("goat")};
    return std::any_of(words.cbegin(), words.cend(), [&folded](const QString& word) { return folded.contains(word); });
}

Kind kindOf(QStringView cell)
{
    using namespace ScoreValues;
    // The checks run in a fixed order and the first that fits decides, so a cell read as a date is
    // never counted as a number or a name.
    const QString text = cell.trimmed().toString();
    if (text.isEmpty())
        return Kind::Empty;
    const QDate today = QDate::currentDate();
    // Either order will do here; which one the file uses is settled later from the whole column.
    if (readDate(text, DateOrder::MonthDay, today) || readDate(text, DateOrder::DayMonth, today))
        return Kind::Date;
    // A one-character cell is not taken as a score type word.
    if (readIsTime(text) && text.size() > 1)
        return Kind::ScoreTypeWord;
    // Examples: "0:14", "1:02.5" and "12:30,25" fit; a bare "14.872" does not.
    static const QRegularExpression clock(QStringLiteral("^\\d{1,2}:\\d{2}([.,]\\d+)?$"));
    if (clock.match(text).hasMatch())
        return Kind::ClockTime;
    if (holdsCurrency(text) && readCents(text, DecimalSeparator::Point))
        return Kind::Money;
    static const QRegularExpression ordinal(QStringLiteral("^\\d{1,3}(st|nd|rd|th)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (ordinal.match(text).hasMatch())
        return Kind::Ordinal;
    // An optional minus and at most one separator, so "1,250.50" is not read as a number here.
    static const QRegularExpression number(QStringLiteral("^-?\\d+([.,](\\d+))?$"));
    if (const QRegularExpressionMatch match = number.match(text); match.hasMatch()) {
        const qsizetype decimals = match.captured(2).size();
        const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // Cents (500.00, 1250.50) against seconds (14.872, 8.45).
        if (decimals == 2 && (value >= 100 || match.captured(2) == QStringLiteral("00")))
            return Kind::Money;
        if (decimals >= 2)
            return Kind::DecimalTime;
        // Examples: "12" is SmallWhole; "85" and "85.5" are PointsNumber; "0.5", "150" and "-3"
        // are Other.
        if (decimals == 0 && value >= 1 && value <= 30)
            return Kind::SmallWhole;
        if (value > 30 && value <= 110)
            return Kind::PointsNumber;
        return Kind::Other;
    }
    const QString folded = text.toCaseFolded();
    if (looksLikeEventType(folded))
        return Kind::EventType;
    // Text without digits or a comma, then a comma, then two or three capitals, as in "Cheyenne,
    // WY".
    static const QRegularExpression city(QStringLiteral("^[^,\\d]+,\\s*[A-Z]{2,3}$"));
    if (city.match(text).hasMatch())
        return Kind::City;
    // Two to four words with the first capitalised, or "Last, First" with an optional third word.
    // Since City is checked first, a part after the comma of two or three capitals reads as a
    // city.
    static const QRegularExpression name(QStringLiteral(
        "^(\\p{Lu}[\\p{L}'.-]*)(\\s+\\p{L}[\\p{L}'.-]*){1,3}$|^\\p{Lu}[\\p{L}'.-]+,\\s*\\p{Lu}[\\p{L}'.-]+"
        "(\\s+\\p{L}[\\p{L}'.-]*)?$"));
    if (name.match(text).hasMatch())
        return Kind::Name;
    return Kind::Other;
}

// The kind most of a column's values have, if most have one.
Kind columnKind(const ScoreFile& file, int column, qsizetype firstRow)
{
    std::array<int, static_cast<size_t>(Kind::KindCount)> counts{};
    int filled = 0;
    for (qsizetype row = firstRow; row < file.rowCount() && row < firstRow + kSampleRows; ++row) {
        const Kind kind = kindOf(file.cell(row, column));
        if (kind == Kind::Empty)
            continue;
        ++filled;
        ++counts[static_cast<size_t>(kind)];
    }
    if (filled == 0)
        return Kind::Empty;
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    // The leading kind must fill at least 60% of the filled cells: 300 dates among 500 filled
    // cells give Date, 299 give Other. On a tie the kind listed first wins.
    return *most * 10 >= filled * 6 ? static_cast<Kind>(most - counts.cbegin()) : Kind::Other;
}

ScoreMatching::DateOrder systemDateOrder()
{
    const QString format = ShownDate::shortFormat();
    // Example: "dd.MM.yyyy" gives DayMonth, "M/d/yy" gives MonthDay.
    return format.indexOf(QLatin1Char('d')) < format.indexOf(QLatin1Char('M')) ? ScoreMatching::DateOrder::DayMonth
                                                                               : ScoreMatching::DateOrder::MonthDay;
}

// "Score" or "Scores", which may head points or times.
bool saysOnlyScore(QStringView header)
{
    QString letters;
    for (const QChar character : header) {
        if (character.isLetter())
            letters.append(character.toCaseFolded());
    }
    // Only letters count, so "Score:", "SCORES" and even "Score 1" qualify.
    return letters == QStringLiteral("score") || letters == QStringLiteral("scores");
}

QString headerKey(const ScoreFile& file)
{
    QStringList texts;
    for (const QString& text : file.header())
        texts.append(text.simplified().toCaseFolded());
    // Joined with a control character, so headers split differently, such as "a","bc" and
    // "ab","c", give different keys.
    return texts.join(QChar(0x1F));
}
} // namespace

ScoreField ScoreMatching::field(int column) const
{
    // A column that is negative or past the matched fields is left out.
    return column >= 0 && column < fields.size() ? fields.at(column) : ScoreField::LeaveOut;
}

int ScoreMatching::columnOf(ScoreField wanted) const
{
    // -1 when no column has the field; when several do, the first is found.
    return static_cast<int>(fields.indexOf(wanted));
}

ScoreMatching ScoreMatching::guess(const ScoreFile& file)
{
    ScoreMatching matching;
    matching.firstRowIsHeader = file.looksLikeHeader();
    matching.fields = QList<ScoreField>(file.columnCount(), ScoreField::LeaveOut);
    const qsizetype firstRow = matching.firstRowIsHeader ? 1 : 0;
    QList<bool> decided(file.columnCount(), false);
    QList<Kind> kinds(file.columnCount(), Kind::Empty);
    for (int column = 0; column < file.columnCount(); ++column)
        kinds[column] = columnKind(file, column, firstRow);

    if (matching.firstRowIsHeader) {
        for (int column = 0; column < file.cellCount(0); ++column) {
            const std::optional<ScoreField> named = fieldOfHeader(file.cell(0, column));
            if (!named)
                continue;
            // A column the header names is decided even when its field is LeaveOut or already
            // taken, so the guess by values never fills it.
            decided[column] = true;
            ScoreField field = *named;
            // "Score" over times written as 0:14.872, or as 14.872 where the header says no more than "Score".
            const bool scoreOnly = saysOnlyScore(file.cell(0, column));
            if (field == ScoreField::Points &&
                (kinds.at(column) == Kind::ClockTime || (scoreOnly && kinds.at(column) == Kind::DecimalTime)))
                field = ScoreField::Time;
            // The first column named for a field keeps it; later ones stay LeaveOut.
            if (field != ScoreField::LeaveOut && matching.columnOf(field) < 0)
                matching.fields[column] = field;
        }
    }

    // The columns the header does not name, by their values; the surest kinds first.
    const std::pair<Kind, ScoreField> byValues[] = {
        {Kind::Date, ScoreField::Date},           {Kind::ScoreTypeWord, ScoreField::ScoreType},
        {Kind::ClockTime, ScoreField::Time},      {Kind::Money, ScoreField::PrizeMoney},
        {Kind::EventType, ScoreField::EventType}, {Kind::City, ScoreField::City},
        {Kind::Name, ScoreField::Contestant},     {Kind::Ordinal, ScoreField::Place},
        {Kind::DecimalTime, ScoreField::Time},    {Kind::PointsNumber, ScoreField::Points},
        {Kind::SmallWhole, ScoreField::Place},
    };
    // Each kind gives its field to the first open column of that kind, and only while no column
    // has the field yet. So a ClockTime column wins Time over a DecimalTime one, an Ordinal column
    // wins Place over a SmallWhole one, and a second Money column stays out.
    for (const auto& [kind, field] : byValues) {
        for (int column = 0; column < file.columnCount() && matching.columnOf(field) < 0; ++column) {
            if (!decided.at(column) && kinds.at(column) == kind) {
                matching.fields[column] = field;
                decided[column] = true;
            }
        }
    }

    // The date order from dates only one order reads, the decimal separator from numbers only one reads.
    const auto lastRow = [&file](qsizetype limit) { return std::min(file.rowCount(), limit); };
    int dayFirst = 0;
    int monthFirst = 0;
    if (const int column = matching.columnOf(ScoreField::Date); column >= 0) {
        // Every row of the date column is read, not just a sample.
        for (qsizetype row = firstRow; row < file.rowCount(); ++row) {
            const auto order = ScoreValues::provenOrder(file.cell(row, column));
            if (order)
                ++(*order == DateOrder::DayMonth ? dayFirst : monthFirst);
        }
    }
    // Example: 40 rows proving day first against 3 proving month first give DayMonth; a tie,
    // including none either way, gives the system's order.
    matching.dateOrder = dayFirst > monthFirst   ? DateOrder::DayMonth
                         : monthFirst > dayFirst ? DateOrder::MonthDay
                                                 : systemDateOrder();
    int comma = 0;
    int point = 0;
    for (const ScoreField field : {ScoreField::Points, ScoreField::Time, ScoreField::PrizeMoney}) {
        const int column = matching.columnOf(field);
        // Up to 10 * kSampleRows (5,000) rows of each of the points, time and prize columns; an
        // unmatched column reads none.
        for (qsizetype row = firstRow; column >= 0 && row < lastRow(firstRow + 10 * kSampleRows); ++row) {
            const auto separator = ScoreValues::provenSeparator(file.cell(row, column));
            if (separator)
                ++(*separator == DecimalSeparator::Comma ? comma : point);
        }
    }
    // A tie, including no proven number at all, is decided first by the file's separator and then
    // by the system's decimal point.
    const bool systemComma = LocaleFormats::locale().decimalPoint() == QStringLiteral(",");
    // A file separated by semicolons comes from where numbers are written with a decimal comma.
    matching.decimalSeparator = comma > point                              ? DecimalSeparator::Comma
                                : point > comma                            ? DecimalSeparator::Point
                                : (file.separator() == ';' || systemComma) ? DecimalSeparator::Comma
                                                                           : DecimalSeparator::Point;
    return matching;
}

QString ScoreMatching::toSetting() const
{
    QString value;
    // Example: day first, decimal comma and a header row give "D,H", followed by one field code
    // per column.
    value += dateOrder == DateOrder::DayMonth ? QLatin1Char('D') : QLatin1Char('M');
    value += decimalSeparator == DecimalSeparator::Comma ? QLatin1Char(',') : QLatin1Char('.');
    value += firstRowIsHeader ? QLatin1Char('H') : QLatin1Char('N');
    for (const ScoreField field : fields)
        value += fieldCode(field);
    return value;
}

std::optional<ScoreMatching> ScoreMatching::fromSetting(const QString& value, int columnCount)
{
    // The stored text must hold exactly one code per column of this file, so a file with one
    // column more or fewer finds no remembered matching.
    if (value.size() != kValueLead + columnCount)
        return std::nullopt;
    ScoreMatching matching;
    const QChar order = value.at(0);
    const QChar decimal = value.at(1);
    const QChar header = value.at(2);
    if ((order != QLatin1Char('D') && order != QLatin1Char('M')) ||
        (decimal != QLatin1Char(',') && decimal != QLatin1Char('.')) ||
        (header != QLatin1Char('H') && header != QLatin1Char('N')))
        return std::nullopt;
    matching.dateOrder = order == QLatin1Char('D') ? DateOrder::DayMonth : DateOrder::MonthDay;
    matching.decimalSeparator = decimal == QLatin1Char(',') ? DecimalSeparator::Comma : DecimalSeparator::Point;
    matching.firstRowIsHeader = header == QLatin1Char('H');
    // Any code fieldOfCode does not know rejects the whole setting.
    for (qsizetype i = kValueLead; i < value.size(); ++i) {
        const std::optional<ScoreField> field = fieldOfCode(value.at(i));
        if (!field)
            return std::nullopt;
        matching.fields.append(*field);
    }
    return matching;
}

QString ScoreMatching::settingName(const ScoreFile& file)
{
    // An empty name means the file is not remembered: it has no rows or more than
    // kMostRememberedColumns columns.
    if (file.rowCount() == 0 || file.columnCount() > kMostRememberedColumns)
        return {};
    const QByteArray hash = QCryptographicHash::hash(headerKey(file).toUtf8(), QCryptographicHash::Sha1);
    // Eight bytes of the SHA-1 give sixteen hex digits after the prefix; files whose folded header
    // texts agree share one setting.
    return kSettingPrefix + QString::fromLatin1(hash.left(8).toHex());
}

std::optional<ScoreMatching> ScoreMatching::remembered(const RecordSetPtr& settings, const ScoreFile& file)
{
    const QString name = settingName(file);
    if (name.isEmpty() || !settings)
        return std::nullopt;
    const int nameColumn = settings->columnIndex(QStringLiteral("Name"));
    const int valueColumn = settings->columnIndex(QStringLiteral("Value"));
    for (int row = 0; nameColumn >= 0 && valueColumn >= 0 && row < settings->rowCount(); ++row) {
        // The first row of that name decides, even when its value no longer reads.
        if (settings->value(row, nameColumn).toString() == name)
            return fromSetting(settings->value(row, valueColumn).toString(), file.columnCount());
    }
    return std::nullopt;
}

bool ScoreMatching::remember(_rodeo& data, const ScoreFile& file, const ScoreMatching& matching)
{
    const QString name = settingName(file);
    // Nothing to keep counts as success: a file without a name, or a matching that takes no header
    // row.
    if (name.isEmpty() || !matching.firstRowIsHeader)
        return true;
    const RecordSetPtr settings = data.LoadSettings();
    if (!settings)
        return false;
    const int nameColumn = settings->columnIndex(QStringLiteral("Name"));
    const int valueColumn = settings->columnIndex(QStringLiteral("Value"));
    if (nameColumn < 0 || valueColumn < 0)
        return false;
    QStringList names;
    QStringList values;
    int rememberedCount = 0;
    for (int row = 0; row < settings->rowCount(); ++row) {
        const QString stored = settings->value(row, nameColumn).toString();
        // The old entry of this name is dropped here and appended at the end below, which makes it
        // the newest.
        if (stored == name)
            continue;
        names.append(stored);
        values.append(settings->value(row, valueColumn).toString());
        // Only this code's entries count toward the limit; other settings pass through untouched
        // and in order.
        rememberedCount += stored.startsWith(kSettingPrefix) ? 1 : 0;
    }
    // The newest goes last; beyond the limit the first listed go.
    for (qsizetype i = 0; i < names.size() && rememberedCount >= kMostRemembered;) {
        if (names.at(i).startsWith(kSettingPrefix)) {
            names.removeAt(i);
            values.removeAt(i);
            --rememberedCount;
        } else {
            ++i;
        }
    }
    names.append(name);
    ScoreMatching kept = matching;
    // Padded or cut to the file's column count, so fromSetting's length check passes next time.
    kept.fields.resize(file.columnCount(), ScoreField::LeaveOut);
    values.append(kept.toSetting());
    return data.SaveSettings(names, values);
}
