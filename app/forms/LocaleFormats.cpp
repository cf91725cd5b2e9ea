#include "LocaleFormats.h"

#include "ShownDate.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace LocaleFormats {
namespace {
std::optional<float> singlePrecision(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

// Only digits, signs and the locale's separators: the engine's readers would also take exponents, "nan" and
// "inf".
bool onlyNumberCharacters(const QString& text, const QLocale& locale)
{
    const QString allowed = QStringLiteral("+-") + locale.decimalPoint() + locale.groupSeparator() +
                            locale.negativeSign() + locale.positiveSign();
    for (const QChar character : text) {
        if (!(character >= QLatin1Char('0') && character <= QLatin1Char('9')) && !allowed.contains(character))
            return false;
    }
    return true;
}

// An amount as typed: a plain number, or one written with the system's currency symbol, a negative one perhaps in
// brackets as some locales write it. readPlain reads the number without symbol or brackets.
template <class ReadPlain> auto readMoney(const QString& text, ReadPlain readPlain) -> decltype(readPlain(text))
{
    if (const auto plain = readPlain(text))
        return plain;
    const QString symbol = locale().currencySymbol();
    if (symbol.isEmpty() || !text.contains(symbol))
        return std::nullopt;
    QString amount = text;
    amount.remove(symbol);
    amount = amount.trimmed();
    bool negative = false;
    if (amount.startsWith(QLatin1Char('(')) && amount.endsWith(QLatin1Char(')'))) {
        negative = true;
        amount = amount.mid(1, amount.size() - 2).trimmed();
    }
    const auto value = readPlain(amount);
    if (!value || (negative && *value < 0))
        return std::nullopt;
    return negative ? -*value : *value;
}
} // namespace

QLocale locale()
{
    return ShownDate::locale();
}

QString number(double value)
{
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 7);
}

QString currency(double value)
{
    return locale().toCurrencyString(value, QString(), 2);
}

std::optional<float> readNumber(const QString& text)
{
    static const QRegularExpression plainDecimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (plainDecimal.match(text).hasMatch())
        return singlePrecision(QLocale::c().toDouble(text));
    const QLocale system = locale();
    if (text.isEmpty() || !onlyNumberCharacters(text, system))
        return std::nullopt;
    bool ok = false;
    const double value = system.toDouble(text, &ok);
    return ok ? singlePrecision(value) : std::nullopt;
}

std::optional<float> readAmount(const QString& text)
{
    return readMoney(text, [](const QString& amount) { return readNumber(amount); });
}

QString currencyCents(qint64 cents)
{
    // Exact: every whole number of cents up to 2^53 has its own double.
    return currency(static_cast<double>(cents) / 100.0);
}

namespace {
// readFixed, with decimals beyond `decimals` either refused or rounded half away from zero. Only the first one
// beyond decides, since half a unit is exactly a 5 there.
std::optional<qint64> readDecimal(const QString& text, int decimals, bool roundBeyond)
{
    const QLocale system = locale();
    QString plain = text.trimmed();
    static const QRegularExpression plainDecimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!plainDecimal.match(plain).hasMatch()) {
        // The locale's own form: its grouping left out, its decimal separator a point.
        bool ok = false;
        system.toDouble(plain, &ok);
        if (!ok || !onlyNumberCharacters(plain, system))
            return std::nullopt;
        plain.remove(system.groupSeparator());
        plain.replace(system.decimalPoint(), QStringLiteral("."));
        plain.replace(system.negativeSign(), QStringLiteral("-"));
        plain.replace(system.positiveSign(), QStringLiteral("+"));
        if (!plainDecimal.match(plain).hasMatch())
            return std::nullopt;
    }
    bool negative = false;
    if (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+'))) {
        negative = plain.startsWith(QLatin1Char('-'));
        plain.remove(0, 1);
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    if ((fraction.size() > decimals && !roundBeyond) || whole.size() > 15)
        return std::nullopt;
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals).digitValue() >= 5;
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    qint64 value = 0;
    for (const QChar digit : whole + fraction)
        value = value * 10 + digit.digitValue();
    if (roundUp)
        ++value;
    return negative ? -value : value;
}
} // namespace

std::optional<qint64> readFixed(const QString& text, int decimals)
{
    return readDecimal(text, decimals, false);
}

std::optional<qint64> readCents(const QString& text)
{
    return readMoney(text, [](const QString& amount) { return readFixed(amount, 2); });
}

std::optional<qint64> readCentsRounded(const QString& text)
{
    return readMoney(text, [](const QString& amount) { return readDecimal(amount, 2, true); });
}

QString fixedText(qint64 value, int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    int shown = decimals;
    // Trailing zeros beyond two decimals are left off.
    for (qint64 rest = value; shown > 2 && rest % 10 == 0; rest /= 10)
        --shown;
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(static_cast<double>(value) / static_cast<double>(scale), 'f', shown);
}
} // namespace LocaleFormats
