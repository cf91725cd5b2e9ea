/*
 * Turns stored values into the text a report prints, by the format strings that ReportFormat.h
 * describes. A number format is split at unquoted semicolons into positive, negative and zero
 * sections, and each section is read into tokens once per thread and kept. The value's magnitude
 * is rounded as a string of decimal digits taken from its 15-significant-digit scientific form, so
 * no binary fraction enters the rounding. The integer digits then fill the placeholders from the
 * units leftwards, and the fraction digits fill them from the point rightwards. Dates go to
 * ShownDate's named forms or to a Qt pattern, and money columns pass through whole cents before
 * printing as dollars.
 */
#include "ReportFormat.h"

#include "MoneySum.h"
#include "SeasonMoney.h"
#include "ShownDate.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {
// One element of a number section: a digit placeholder, the decimal point, a comma, a percent sign
// or literal text. Only Literal carries text, and neighbouring literal characters share one token.
struct Token {
    enum class Kind { RequiredDigit, OptionalDigit, Point, Comma, Percent, Literal };
    Kind kind;
    QString text;

    bool isDigit() const { return kind == Kind::RequiredDigit || kind == Kind::OptionalDigit; }
};

// Splits at semicolons that are not quoted or escaped.
QStringList sections(const QString& format)
{
    QStringList result;
    QString current;
    // A quote toggles quoting and stays in the section, so tokens sees the same quotes. A
    // backslash pair is copied whole, so an escaped semicolon or quote neither splits the section
    // nor toggles quoting.
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            result.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The text after the last semicolon is always appended, so the list is never empty: "" gives
    // one empty section, and "0;" gives "0" followed by an empty one.
    result.append(current);
    return result;
}

QList<Token> tokens(const QString& section)
{
    QList<Token> result;
    auto literal = [&result](const QString& text) {
        if (!result.isEmpty() && result.last().kind == Token::Kind::Literal)
            result.last().text += text;
        else
            result.append({Token::Kind::Literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        switch (c.unicode()) {
        case '0':
            result.append({Token::Kind::RequiredDigit, {}});
            break;
        case '#':
            result.append({Token::Kind::OptionalDigit, {}});
            break;
        case '.':
            result.append({Token::Kind::Point, {}});
            break;
        case ',':
            result.append({Token::Kind::Comma, {}});
            break;
        case '%':
            result.append({Token::Kind::Percent, {}});
            break;
        case '\\':
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size())
                literal(section.at(++i));
            break;
        case '"': {
            // An unclosed quote takes the rest of the section as literal text. i is left on the
            // closing quote, so the loop's increment steps past it.
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
            break;
        }
        default:
            literal(c);
        }
    }
    return result;
}

// The digits of a magnitude rounded half away from zero to the given decimals, read at 15 significant digits.
// The integer part has no leading zeros (empty below 1); the fraction has exactly the given number of digits.
struct RoundedDigits {
    QString integer;
    QString fraction;

    bool isZero() const
    {
        auto zeros = [](const QString& digits) {
            return std::all_of(digits.cbegin(), digits.cend(), [](QChar d) { return d == QLatin1Char('0'); });
        };
        return zeros(integer) && zeros(fraction);
    }
};

RoundedDigits roundedDigits(double magnitude, int decimals)
{
    // 2.345 reads as 2.34500000000000e+00: the mantissa is the 15 digits 234500000000000, and
    // pointAt (exponent plus one) is 1. That gives integer "2" and fraction "34500000000000".
    const QString scientific = QString::number(magnitude, 'e', 14);
    const QString mantissa = scientific.left(1) + scientific.mid(2, 14);
    const int pointAt = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt() + 1;

    QString integer;
    QString fraction;
    // Below 1 the point sits left of the mantissa: 0.05 is 5e-02, so pointAt is -1, the fraction
    // is "0" followed by the mantissa, and the integer stays empty.
    if (pointAt <= 0) {
        fraction = QString(-pointAt, QLatin1Char('0')) + mantissa;
    } else if (pointAt >= mantissa.size()) {
        integer = mantissa + QString(pointAt - mantissa.size(), QLatin1Char('0'));
    } else {
        integer = mantissa.left(pointAt);
        fraction = mantissa.mid(pointAt);
    }
    // Only the first dropped digit decides the rounding, and the magnitude is never negative, so
    // this rounds half away from zero: with 2 decimals, fraction 345… becomes 35.
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        // 9.995 to 2 decimals: all is 999, and every nine becomes zero. With no digit left to
        // raise, a 1 is prepended to give 1000, which splits into integer 10 and fraction 00.
        QString all = integer + fraction;
        qsizetype i = all.size() - 1;
        for (; i >= 0 && all.at(i) == QLatin1Char('9'); --i)
            all[i] = QLatin1Char('0');
        if (i >= 0)
            all[i] = QChar(all.at(i).unicode() + 1);
        else
            all.prepend(QLatin1Char('1'));
        integer = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    // A zero magnitude gives integer "0", which is stripped here to empty, and integerPart reads
    // an empty integer as having no digits.
    while (!integer.isEmpty() && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    return {integer, fraction};
}

int decimalsOf(const QList<Token>& section)
{
    // Every digit placeholder after the first point counts, so the fraction from roundedDigits has
    // exactly one digit for each fraction placeholder that fractionPart reads.
    int decimals = 0;
    bool afterPoint = false;
    for (const Token& token : section) {
        if (token.kind == Token::Kind::Point)
            afterPoint = true;
        else if (afterPoint && token.isDigit())
            ++decimals;
    }
    return decimals;
}

bool hasPercent(const QList<Token>& section)
{
    return std::any_of(section.cbegin(), section.cend(),
                       [](const Token& token) { return token.kind == Token::Kind::Percent; });
}

RoundedDigits digitsFor(double magnitude, const QList<Token>& section)
{
    // A percent sign anywhere in the section scales the value by 100 before rounding: 0.125 with
    // "0.0%" rounds 12.5 to one decimal.
    return roundedDigits(hasPercent(section) ? magnitude * 100.0 : magnitude, decimalsOf(section));
}

// The integer placeholders are filled from the units digit leftwards; the leftmost takes every digit left over.
QString integerPart(const QList<Token>& placeholders, const QString& digits)
{
    // Grouping is on only when a comma stands after the first digit placeholder. In a section with
    // digit placeholders a comma never prints itself; only in a section without them does it print
    // as a literal.
    int leftmostDigit = -1;
    bool grouping = false;
    for (int i = 0; i < placeholders.size(); ++i) {
        if (placeholders.at(i).isDigit()) {
            if (leftmostDigit < 0)
                leftmostDigit = i;
        } else if (placeholders.at(i).kind == Token::Kind::Comma && leftmostDigit >= 0) {
            grouping = true;
        }
    }

    QStringList reversed;
    int placed = 0;
    // A comma goes in before the fourth, seventh and every later third digit counted from the
    // units, including zeros printed by required placeholders.
    auto place = [&](QChar digit) {
        if (grouping && placed > 0 && placed % 3 == 0)
            reversed.append(QStringLiteral(","));
        reversed.append(digit);
        ++placed;
    };
    // "#,##0" with digits 1234567: the placeholders take 7, 6, 5 and 4, and the leftmost one takes
    // the leftover 3, 2 and 1. The commas after the third and sixth digits give 1,234,567.
    for (int i = static_cast<int>(placeholders.size()) - 1; i >= 0; --i) {
        const Token& token = placeholders.at(i);
        if (token.kind == Token::Kind::Literal) {
            // Literal text is kept as one entry, so reversing the entries at the end restores the
            // order of the pieces without reversing the text inside them.
            reversed.append(token.text);
        } else if (token.kind == Token::Kind::Percent) {
            reversed.append(QStringLiteral("%"));
        } else if (token.kind == Token::Kind::Comma && leftmostDigit < 0) {
            reversed.append(QStringLiteral(","));
        } else if (token.isDigit()) {
            const bool hasDigit = placed < digits.size();
            if (hasDigit)
                place(digits.at(digits.size() - 1 - placed));
            else if (token.kind == Token::Kind::RequiredDigit)
                place(QLatin1Char('0'));
            if (i == leftmostDigit) {
                while (placed < digits.size())
                    place(digits.at(digits.size() - 1 - placed));
            }
        }
    }
    QString result;
    for (auto piece = reversed.crbegin(); piece != reversed.crend(); ++piece)
        result += *piece;
    return result;
}

// Optional digits at the end print only while a significant digit follows.
QString fractionPart(const QList<Token>& placeholders, const QString& digits)
{
    QString result;
    // digits holds one digit for each digit placeholder here (see decimalsOf), so next never runs
    // past its end.
    int next = 0;
    for (const Token& token : placeholders) {
        switch (token.kind) {
        case Token::Kind::RequiredDigit:
            result += digits.at(next++);
            break;
        case Token::Kind::OptionalDigit: {
            // An optional digit prints when any nonzero digit remains from its own place on:
            // "0.0#" gives 0.5 for fraction 50 and 0.57 for fraction 57.
            const QString rest = digits.mid(next);
            if (std::any_of(rest.cbegin(), rest.cend(), [](QChar d) { return d != QLatin1Char('0'); }))
                result += digits.at(next);
            ++next;
            break;
        }
        case Token::Kind::Percent:
            result += QLatin1Char('%');
            break;
        case Token::Kind::Comma:
            result += QLatin1Char(',');
            break;
        case Token::Kind::Point:
        case Token::Kind::Literal:
            result += token.text;
            break;
        }
    }
    return result;
}

QString render(const QList<Token>& section, const RoundedDigits& digits)
{
    qsizetype point = -1;
    // Only the first point splits the section, and every placeholder after it goes to the
    // fraction.
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section.at(i).kind == Token::Kind::Point) {
            point = i;
            break;
        }
    }
    if (point < 0)
        return integerPart(section, digits.integer);
    return integerPart(section.mid(0, point), digits.integer) + QLatin1Char('.') +
           fractionPart(section.mid(point + 1), digits.fraction);
}

QString formatDate(const QDateTime& moment, const QString& formatString)
{
    // The three named forms match in any letter case.
    if (formatString.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return ShownDate::longText(moment.date());
    if (formatString.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return ShownDate::shortText(moment.date());
    // A moment at midnight prints as a date alone; any other time adds the short time in
    // ShownDate's locale.
    if (formatString.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return moment.time() == QTime(0, 0) ? ShownDate::shortText(moment.date())
                                            : ShownDate::shortText(moment.date()) + QLatin1Char(' ') +
                                                  ShownDate::locale().toString(moment.time(), QLocale::ShortFormat);
    return moment.toString(formatString);
}
} // namespace

QString ReportFormat::formatNumber(double value, const QString& formatString)
{
    // Infinity and NaN print empty.
    if (!std::isfinite(value))
        return {};
    // A report formats thousands of numbers with its few format strings: each is read once.
    constexpr qsizetype kKeptFormats = 256;
    // Each thread keeps its own cache. Once the cache holds 256 formats it is emptied whole rather
    // than trimmed.
    thread_local QHash<QString, QList<QList<Token>>> known;
    auto found = known.constFind(formatString);
    if (found == known.cend()) {
        QList<QList<Token>> read;
        for (const QString& section : sections(formatString))
            read.append(tokens(section));
        if (known.size() >= kKeptFormats)
            known.clear();
        found = known.insert(formatString, read);
    }
    const QList<QList<Token>> parts = *found;
    // sections never returns an empty list, so first() always exists.
    const QList<Token>& positive = parts.first();
    // An empty negative or zero section counts as absent: with "0.00;;\"nil\"", a negative value
    // prints by the first section with a minus sign.
    const bool hasNegative = parts.size() >= 2 && !parts.at(1).isEmpty();
    const bool hasZero = parts.size() >= 3 && !parts.at(2).isEmpty();

    const QList<Token>& chosen = value < 0 && hasNegative ? parts.at(1) : positive;
    // The digits come from the section that will print, so that section's decimals and percent
    // sign decide the rounding.
    const RoundedDigits digits = digitsFor(std::fabs(value), chosen);
    // -0.004 with "0.00" rounds to 0.00, so it prints by the zero section or else the positive
    // one, never as -0.00 or (0.00).
    if (digits.isZero()) {
        if (hasZero)
            return render(parts.at(2), digitsFor(0.0, parts.at(2)));
        return render(positive, digitsFor(0.0, positive));
    }
    if (value < 0 && !hasNegative)
        return QLatin1Char('-') + render(positive, digits);
    return render(chosen, digits);
}

bool ReportFormat::readsAsNumber(const QString& text)
{
    QStringView rest = QStringView(text).trimmed();
    // Either the brackets of a loss or one leading minus sign is removed, not both. Then one
    // currency sign and one trailing percent sign are removed, in that order: "-$5" reads as a
    // number, and "$-5" does not.
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        rest = rest.sliced(1, rest.size() - 2);
    else if (rest.startsWith(QLatin1Char('-')))
        rest = rest.sliced(1);
    if (!rest.isEmpty() && rest.front().category() == QChar::Symbol_Currency)
        rest = rest.sliced(1);
    if (rest.endsWith(QLatin1Char('%')))
        rest.chop(1);
    // Only the characters are checked, not where commas and points stand, and at least one digit
    // is needed: "," alone is text.
    bool digits = false;
    for (const QChar character : rest) {
        if (character.isDigit())
            digits = true;
        else if (character != QLatin1Char(',') && character != QLatin1Char('.'))
            return false;
    }
    return digits;
}

QString ReportFormat::format(const QVariant& value, const QString& formatString)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return formatString.isEmpty() ? value.toString() : formatDate(value.toDateTime(), formatString);
    if (formatString.isEmpty()) {
        // With fifteen significant digits, a stored 0.1 + 0.2 prints as 0.3.
        if (type == QMetaType::Double || type == QMetaType::Float)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // A value that does not convert to a number, such as the text "abc", prints as stored whatever
    // the format.
    if (!isNumber)
        return value.toString();
    if (isMoney(formatString)) {
        // The amount is taken to whole cents first, so the printed dollars are exactly the cents
        // that the money sums use. When centsOf gives MoneySum::kBeyond, MoneySum::beyondText()
        // prints instead.
        const qint64 cents = SeasonMoney::centsOf(number);
        return cents == MoneySum::kBeyond ? MoneySum::beyondText() : formatNumber(dollarsOf(cents), dollars());
    }
    return formatNumber(number, formatString);
}
