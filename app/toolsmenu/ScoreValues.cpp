/*
 * Reads score-file cells as people write them (dates, decimal numbers, times, prizes and the
 * points-or-time word) and tells from single values which date order or decimal separator a file
 * must use. Each public reader first trims ordinary and typographic blanks. It then reduces the
 * text to a canonical form before converting it: dates go through the ISO pattern, then the
 * numeric pattern with the given order, then an English month name. Numbers, times and prizes all
 * pass through unsignedDecimal, so they share the same separator and grouping rules. The only
 * shared state is function-local static patterns and word lists, built on first use.
 */
#include "ScoreValues.h"

#include "LocaleFormats.h"

#include <QRegularExpression>
#include <QStringList>

namespace ScoreValues {
namespace {
// A four-digit year comes first, with any of - / . between the parts, and a clock time after "T"
// or blanks is ignored. readDate tries this first, so 2025/03/14 is read year-first whatever order
// is given.
const QRegularExpression& isoDate()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:(?:T|\\s+)\\d{1,2}:\\d{2}.*)?$"));
    return pattern;
}

// Two parts of one or two digits, then a year of exactly two or four digits, so a three-digit year
// fails to match. A trailing time is allowed only after blanks.
const QRegularExpression& numericDate()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4}|\\d{2})(?:\\s+\\d{1,2}:\\d{2}.*)?$"));
    return pattern;
}

// Two-digit years go to the 2000s unless that passes today's year, and then to the 1900s. If
// today's year is 2025, "25" gives 2025 but "30" gives 1930. Years of three or more digits are
// returned unchanged.
int fullYear(int year, int digits, const QDate& today)
{
    if (digits > 2)
        return year;
    const int recent = 2000 + year;
    return recent <= today.year() ? recent : 1900 + year;
}

// 1..12 for an English month name or its short form ("Mar", "Sept", "March"), else 0.
int monthOfName(const QString& word)
{
    // The word matches when it is a prefix of a full name, so "mar", "marc" and "march" all give
    // 3, but "marching" gives 0. Requiring three letters leaves each accepted prefix naming one
    // month ("ma" could be March or May).
    static const QStringList names = {
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    const QString folded = word.toCaseFolded();
    if (folded.size() < 3)
        return 0;
    for (int month = 0; month < names.size(); ++month) {
        if (names.at(month).startsWith(folded) || (month == 8 && folded == QStringLiteral("sept")))
            return month + 1;
    }
    return 0;
}

// Prefix match as for months, so "Fri" and "Thurs" count. namedMonthDate uses it only to skip a
// weekday word.
bool isWeekday(const QString& word)
{
    static const QStringList days = {QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                                     QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                                     QStringLiteral("sunday")};
    const QString folded = word.toCaseFolded();
    if (folded.size() < 3)
        return false;
    for (const QString& day : days) {
        if (day.startsWith(folded))
            return true;
    }
    return false;
}

// Every word must be a number, the first month name, a weekday, "of" or an ordinal day, or the
// whole text is rejected; a second month name is rejected too. For "Friday, March 14th, 2025",
// Friday is skipped, March sets 3, "14th" adds 14 and 2025 is added, giving numbers [14, 2025].
std::optional<QDate> namedMonthDate(const QString& text, const QDate& today)
{
    static const QRegularExpression splitter(QStringLiteral("[\\s,./-]+"));
    int month = 0;
    QList<QString> numbers;
    for (const QString& word : text.split(splitter, Qt::SkipEmptyParts)) {
        bool isNumber = false;
        word.toInt(&isNumber);
        if (isNumber) {
            numbers.append(word);
        } else if (const int named = monthOfName(word); named > 0 && month == 0) {
            month = named;
        } else if (!isWeekday(word) && word.toCaseFolded() != QStringLiteral("of")) {
            // Ordinal days: "14th", "1st".
            static const QRegularExpression ordinal(QStringLiteral("^(\\d{1,2})(st|nd|rd|th)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = ordinal.match(word);
            if (!match.hasMatch())
                return std::nullopt;
            numbers.append(match.captured(1));
        }
    }
    if (month == 0 || numbers.size() != 2)
        return std::nullopt;
    // The year is the one of four digits, else the one that cannot be a day.
    const bool firstIsYear = numbers.at(0).size() == 4 || numbers.at(0).toInt() > 31;
    const QString& year = firstIsYear ? numbers.at(0) : numbers.at(1);
    const QString& day = firstIsYear ? numbers.at(1) : numbers.at(0);
    // The day may have at most two digits and the year two or four, so "Mar 5 123" is rejected.
    if (day.size() > 2 || (year.size() != 4 && year.size() != 2))
        return std::nullopt;
    // QDate is invalid for impossible days such as 31 February, and those are answered with
    // nothing.
    const QDate date(fullYear(year.toInt(), int(year.size()), today), month, day.toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// These are no-break, narrow no-break and thin spaces, which unsignedDecimal drops inside a
// number, so "1 234" reads as 1234.
bool isBlank(QChar character)
{
    return character == QLatin1Char(' ') || character == QChar(0x00A0) || character == QChar(0x202F) ||
           character == QChar(0x2009);
}

// Digits with groups of three after the first, separated by the character: 1,234,567.
bool groupsThousands(QStringView text, QChar separator)
{
    // "1,234,567" splits into [1, 234, 567] and passes. "14,87" fails on its two-digit group,
    // ",234" on its empty first group and "1234,567" on a first group longer than three. Text
    // without the separator gives one group and fails.
    const QList<QStringView> groups = text.split(separator);
    if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3)
            return false;
    }
    return true;
}

// The number without sign as plain decimal text; a lone separator is the decimal one when loneIsDecimal.
std::optional<QString> unsignedDecimal(QStringView text, DecimalSeparator separator, bool loneIsDecimal)
{
    // Blanks and apostrophes are dropped wherever they stand; they do not get the three-digit
    // group check that the point and comma get. Any other character, including non-ASCII digits,
    // rejects the text.
    QString digits;
    digits.reserve(text.size());
    for (const QChar character : text) {
        if (isBlank(character) || character == QLatin1Char('\'') || character == QChar(0x2019))
            continue;
        if (!character.isDigit() && character != QLatin1Char('.') && character != QLatin1Char(','))
            return std::nullopt;
        if (character.isDigit() && character.unicode() > 0x7F)
            return std::nullopt;
        digits.append(character);
    }
    const qsizetype dots = digits.count(QLatin1Char('.'));
    const qsizetype commas = digits.count(QLatin1Char(','));
    QChar decimal;
    QChar group;
    // When both separators appear, the later one is the decimal separator: "1.234,56" gives
    // decimal ',' and group '.'.
    if (dots > 0 && commas > 0) {
        decimal = digits.lastIndexOf(QLatin1Char('.')) > digits.lastIndexOf(QLatin1Char(',')) ? QLatin1Char('.')
                                                                                              : QLatin1Char(',');
        group = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    } else if (dots > 0 || commas > 0) {
        const QChar written = dots > 0 ? QLatin1Char('.') : QLatin1Char(',');
        const QChar chosen = separator == DecimalSeparator::Point ? QLatin1Char('.') : QLatin1Char(',');
        // One kind of separator appearing several times must be grouping ("1,234,567"). A lone one
        // is grouping only when loneIsDecimal is false, it differs from the given separator and it
        // groups thousands. With Point given, "1,234" gives 1234 but "14,87" gives 14.87.
        if (dots + commas > 1)
            group = written;
        else if (loneIsDecimal || written == chosen || !groupsThousands(digits, written))
            decimal = written;
        else
            group = written;
    }
    // A decimal separator may appear only once, so "1,2.3.4" (decimal '.') is rejected.
    if (!decimal.isNull() && digits.count(decimal) > 1)
        return std::nullopt;
    const qsizetype point = decimal.isNull() ? -1 : digits.indexOf(decimal);
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // The grouping is checked on the whole part only, and any group character in the fraction
    // rejects the text.
    if (!group.isNull()) {
        if (fraction.contains(group) || !groupsThousands(whole, group))
            return std::nullopt;
        whole.remove(group);
    }
    // A lone separator leaves both parts empty and is rejected. ".5" becomes "0.5" and "5."
    // becomes "5".
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    return (whole.isEmpty() ? QStringLiteral("0") : whole) +
           (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

bool startsWithMinus(QStringView text)
{
    return text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212));
}

// At most one leading sign is taken, a minus (ASCII or U+2212) or a plus, and blanks may follow
// it: "- 5" gives "-5".
std::optional<QString> signedDecimal(QStringView text, DecimalSeparator separator, bool loneIsDecimal)
{
    QStringView rest = text.trimmed();
    bool negative = false;
    if (startsWithMinus(rest)) {
        negative = true;
        rest = rest.mid(1).trimmed();
    } else if (rest.startsWith(QLatin1Char('+'))) {
        rest = rest.mid(1).trimmed();
    }
    const std::optional<QString> plain = unsignedDecimal(rest, separator, loneIsDecimal);
    if (!plain)
        return std::nullopt;
    return negative ? QLatin1Char('-') + *plain : *plain;
}

// takeCurrencyMark takes the first mark that matches, so the order here decides between
// overlapping marks, such as "kr." before "kr".
const QStringList& currencyMarks()
{
    // Longest first, so that "US$" goes before "$".
    static const QStringList marks = {
        QStringLiteral("US$"), QStringLiteral("CA$"), QStringLiteral("AU$"), QStringLiteral("NZ$"),
        QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("NZD"),
        QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("SEK"), QStringLiteral("NOK"),
        QStringLiteral("DKK"), QStringLiteral("CHF"), QStringLiteral("MXN"), QStringLiteral("kr."),
        QStringLiteral("C$"),  QStringLiteral("A$"),  QStringLiteral("kr"),  QStringLiteral("$"),
        QStringLiteral("€"),   QStringLiteral("£"),   QStringLiteral("¥")};
    return marks;
}

// The marks with the system's own symbol first.
QStringList currencyMarksWithOwn()
{
    QStringList marks = currencyMarks();
    const QString own = LocaleFormats::locale().currencySymbol();
    if (!own.isEmpty())
        marks.prepend(own);
    return marks;
}

// Takes one currency mark off either end; false when there is none.
bool takeCurrencyMark(QString* text, const QStringList& marks)
{
    for (const QString& mark : marks) {
        if (text->startsWith(mark, Qt::CaseInsensitive)) {
            text->remove(0, mark.size());
            return true;
        }
        if (text->endsWith(mark, Qt::CaseInsensitive)) {
            text->chop(mark.size());
            return true;
        }
    }
    return false;
}

// Trims both QChar::isSpace characters and the blanks of isBlank.
QString trimmedAll(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin).isSpace() || isBlank(text.at(begin))))
        ++begin;
    while (end > begin && (text.at(end - 1).isSpace() || isBlank(text.at(end - 1))))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

// "03/04/25" with DayMonth gives day 3, month 4 and the year from fullYear(25, 2). Text that
// neither pattern matches is tried as a named-month date.
std::optional<QDate> readDate(QStringView text, DateOrder order, const QDate& today)
{
    const QString written = trimmedAll(text.toString());
    if (written.isEmpty())
        return std::nullopt;
    if (const QRegularExpressionMatch iso = isoDate().match(written); iso.hasMatch()) {
        const QDate date(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    if (const QRegularExpressionMatch numbers = numericDate().match(written); numbers.hasMatch()) {
        const int first = numbers.captured(1).toInt();
        const int second = numbers.captured(2).toInt();
        const bool dayFirst = order == DateOrder::DayMonth;
        const QDate date(fullYear(numbers.captured(3).toInt(), int(numbers.captured(3).size()), today),
                         dayFirst ? second : first, dayFirst ? first : second);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    return namedMonthDate(written, today);
}

// An order is proven only when one part exceeds 12 and the other is a valid month: "14/03/2025"
// gives DayMonth, while "05/06/2025" and "13/13/2025" give nothing.
std::optional<DateOrder> provenOrder(QStringView text)
{
    const QRegularExpressionMatch numbers = numericDate().match(trimmedAll(text.toString()));
    if (!numbers.hasMatch())
        return std::nullopt;
    const int first = numbers.captured(1).toInt();
    const int second = numbers.captured(2).toInt();
    if (first > 12 && second >= 1 && second <= 12)
        return DateOrder::DayMonth;
    if (second > 12 && first >= 1 && first <= 12)
        return DateOrder::MonthDay;
    return std::nullopt;
}

// A lone separator is not forced to be decimal here, so "1,234" with Point is 1234.
std::optional<QString> plainDecimal(QStringView text, DecimalSeparator separator)
{
    return signedDecimal(text, separator, false);
}

std::optional<float> readPoints(QStringView text, DecimalSeparator separator)
{
    const std::optional<QString> plain = plainDecimal(text, separator);
    return plain ? LocaleFormats::readNumber(*plain) : std::nullopt;
}

// The no-time words are matched after case folding against the whole trimmed text, and the seconds
// suffix is removed only after that. Without a colon, a lone separator is always decimal, so
// "14,872" is 14.872 seconds whichever separator is given.
std::optional<float> readTime(QStringView text, DecimalSeparator separator)
{
    QString written = trimmedAll(text.toString()).toCaseFolded();
    static const QStringList noTime = {QStringLiteral("nt"),  QStringLiteral("n/t"),     QStringLiteral("ns"),
                                       QStringLiteral("dq"),  QStringLiteral("dnf"),     QStringLiteral("sc"),
                                       QStringLiteral("nos"), QStringLiteral("no time"), QStringLiteral("-")};
    if (noTime.contains(written))
        return 0.0F;
    static const QRegularExpression seconds(QStringLiteral("\\s*(s|sec|secs|seconds)$"));
    written.remove(seconds);
    if (!written.contains(QLatin1Char(':'))) {
        const std::optional<QString> plain = signedDecimal(written, separator, true);
        return plain ? LocaleFormats::readNumber(*plain) : std::nullopt;
    }
    // Every part but the last must be a whole number with no sign, and every part after the first
    // must be below 60; the first part is unbounded, so "75:00" is 4500 seconds. For "1:02.5",
    // whole is 1, the seconds are "02" and the text is "62.5". For "1:00:02.5", whole is 60 and
    // the text is "3602.5".
    const QStringList parts = written.split(QLatin1Char(':'));
    if (parts.size() > 3)
        return std::nullopt;
    qint64 whole = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        bool ok = false;
        const int value = parts.at(i).trimmed().toInt(&ok);
        if (!ok || value < 0 || parts.at(i).trimmed().startsWith(QLatin1Char('+')) || (i > 0 && value >= 60))
            return std::nullopt;
        whole = whole * 60 + value;
    }
    const std::optional<QString> last = unsignedDecimal(parts.last().trimmed(), separator, true);
    if (!last)
        return std::nullopt;
    const qsizetype point = last->indexOf(QLatin1Char('.'));
    const QString secondsWhole = point < 0 ? *last : last->left(point);
    if (secondsWhole.toLongLong() >= 60)
        return std::nullopt;
    // Kept as decimal text to the end, so that 0:14.872 is the same number as 14.872.
    const QString plain =
        QString::number(whole * 60 + secondsWhole.toLongLong()) + (point < 0 ? QString() : last->mid(point));
    return LocaleFormats::readNumber(plain);
}

// The loop takes one pair of parentheses and one minus, plus any number of currency marks, in
// whatever order they appear, until a pass changes nothing. "($1,234.50)" loses its parentheses,
// then "$", and reads as -123450. "$-5" loses "$", then the minus.
std::optional<qint64> readCents(QStringView text, DecimalSeparator separator)
{
    QString rest = trimmedAll(text.toString());
    bool inParentheses = false;
    bool minus = false;
    // Plain numbers, the most of any file, need no marks.
    QStringList marks;
    for (bool changed = true; changed;) {
        changed = false;
        rest = trimmedAll(rest);
        if (!inParentheses && rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'))) {
            inParentheses = true;
            rest = rest.mid(1, rest.size() - 2);
            changed = true;
        } else if (!minus && startsWithMinus(rest)) {
            minus = true;
            rest.remove(0, 1);
            changed = true;
        } else if (!rest.isEmpty() && (!rest.front().isDigit() || !rest.back().isDigit())) {
            if (marks.isEmpty())
                marks = currencyMarksWithOwn();
            changed = takeCurrencyMark(&rest, marks);
        }
    }
    // Parentheses together with a minus are rejected rather than read as a double negative.
    if (inParentheses && minus)
        return std::nullopt;
    // Letters left after the loop make unsignedDecimal reject the text. A lone separator follows
    // the given separator, as in plainDecimal.
    const std::optional<QString> plain = unsignedDecimal(rest, separator, false);
    if (!plain)
        return std::nullopt;
    const std::optional<qint64> cents = LocaleFormats::readCentsRounded(*plain);
    if (!cents)
        return std::nullopt;
    return inParentheses || minus ? -*cents : *cents;
}

// The whole trimmed, case-folded text must equal one of the words; anything else gives nothing.
std::optional<bool> readIsTime(QStringView text)
{
    const QString word = trimmedAll(text.toString()).toCaseFolded();
    static const QStringList points = {QStringLiteral("points"), QStringLiteral("point"), QStringLiteral("pts"),
                                       QStringLiteral("pt"),     QStringLiteral("p"),     QStringLiteral("score"),
                                       QStringLiteral("scored")};
    static const QStringList times = {QStringLiteral("time"), QStringLiteral("times"), QStringLiteral("t"),
                                      QStringLiteral("timed"), QStringLiteral("seconds")};
    if (points.contains(word))
        return false;
    if (times.contains(word))
        return true;
    return std::nullopt;
}

// Blanks and every other character are dropped first, so "1 234,5" becomes "1234,5" and proves a
// comma.
std::optional<DecimalSeparator> provenSeparator(QStringView text)
{
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit() || character == QLatin1Char('.') || character == QLatin1Char(',') ||
            character == QLatin1Char(':'))
            digits.append(character);
    }
    const auto of = [](QChar separator) {
        return separator == QLatin1Char(',') ? DecimalSeparator::Comma : DecimalSeparator::Point;
    };
    // After a colon (0:14,872) a separator can only be a decimal one.
    if (const qsizetype colon = digits.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        const QString seconds = digits.mid(colon + 1);
        if (seconds.contains(QLatin1Char(',')))
            return DecimalSeparator::Comma;
        if (seconds.contains(QLatin1Char('.')))
            return DecimalSeparator::Point;
        return std::nullopt;
    }
    // When both separators appear, the later one is decimal. One kind appearing several times is
    // grouping, so the other is decimal: "1,234,567" proves a point. A lone one that groups
    // thousands ("1,234") proves nothing.
    const qsizetype dots = digits.count(QLatin1Char('.'));
    const qsizetype commas = digits.count(QLatin1Char(','));
    if (dots > 0 && commas > 0)
        return of(digits.lastIndexOf(QLatin1Char('.')) > digits.lastIndexOf(QLatin1Char(',')) ? QLatin1Char('.')
                                                                                              : QLatin1Char(','));
    if (dots + commas == 0)
        return std::nullopt;
    const QChar written = dots > 0 ? QLatin1Char('.') : QLatin1Char(',');
    if (dots + commas > 1)
        return of(written == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'));
    return groupsThousands(digits, written) ? std::nullopt : std::optional<DecimalSeparator>(of(written));
}

// Unlike readCents, the parentheses and then the minus are removed at most once each, in that
// fixed order, before one mark is looked for at either end.
bool holdsCurrency(QStringView text)
{
    QString rest = trimmedAll(text.toString());
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        rest = rest.mid(1, rest.size() - 2);
    if (startsWithMinus(rest))
        rest.remove(0, 1);
    rest = trimmedAll(rest);
    return takeCurrencyMark(&rest, currencyMarksWithOwn());
}
} // namespace ScoreValues
