/*
 * Checks the report value formatter with GoogleTest. A parameterised suite sends value and format
 * pairs through formatNumber and compares the exact text. Its cases cover separate sections for
 * negatives and zero, rounding half away from zero, thousands grouping, optional digits, quoted
 * and escaped literals, and percent. A second test sends text, double, null and date-time variants
 * through format. A third checks that readsAsNumber accepts printed numbers, rejects ordinary
 * texts, and accepts every dollars() output for a spread of values, so the formatter and the
 * number reader agree.
 */
#include "ReportFormat.h"

#include "ShownDate.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {
// One case of the suite: the value, the format code (read as Latin-1), and the exact text the
// formatter must return.
struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup in the same namespace. It uses it to
// show a failing case as its value and format rather than as the struct's raw bytes.
void PrintTo(const FormatCase& formatCase, std::ostream* out)
{
    *out << formatCase.value << " as " << formatCase.format;
}

// Empty fixture: each test body takes its case from GetParam.
class NumberFormats : public ::testing::TestWithParam<FormatCase> {};
} // namespace

TEST_P(NumberFormats, PrintInTheEnglishUnitedStatesForm)
{
    const FormatCase& formatCase = GetParam();
    // Compared as std::string so that a failure prints both texts readably.
    EXPECT_EQ(ReportFormat::formatNumber(formatCase.value, QLatin1String(formatCase.format)).toStdString(),
              formatCase.expected);
}

// The name generator numbers the cases by index, because values and formats hold characters such
// as '$', '.' and quotes that can't appear in test names.
INSTANTIATE_TEST_SUITE_P(
    ReportFormat, NumberFormats,
    ::testing::Values(
        // The report's own formats.
        FormatCase{72.5, "0.00", "72.50"}, FormatCase{4.7, "0.000", "4.700"}, FormatCase{45.15, "0.000", "45.150"},
        FormatCase{15.05, "0.000", "15.050"}, FormatCase{1250, "\"$\"#,##0.00", "$1,250.00"},
        FormatCase{1350.5, "\"$\"#,##0.00", "$1,350.50"},
        FormatCase{675.25, "\"$\"#,##0.00;(\"$\"#,##0.00)", "$675.25"}, FormatCase{3, "0", "3"},
        // Negatives: the second section prints without the minus sign; without one the sign leads.
        FormatCase{-3, "0.00;(0.00)", "(3.00)"}, FormatCase{-0.5, "0.000;(0.000)", "(0.500)"},
        FormatCase{-1234.5, "\"$\"#,##0.00;(\"$\"#,##0.00)", "($1,234.50)"}, FormatCase{-3, "0.00", "-3.00"},
        FormatCase{-1234567.891, "#,##0.00", "-1,234,567.89"},
        // Rounding half away from zero at the decimals shown, as the value reads.
        FormatCase{2.345, "0.00", "2.35"}, FormatCase{2.355, "0.00", "2.36"}, FormatCase{2.344999, "0.00", "2.34"},
        FormatCase{0.0005, "0.000", "0.001"}, FormatCase{0.0005, "0.00", "0.00"},
        FormatCase{-2.345, "0.00;(0.00)", "(2.35)"}, FormatCase{9.9995, "0.000", "10.000"},
        FormatCase{999999.995, "\"$\"#,##0.00", "$1,000,000.00"}, FormatCase{0.5, "0", "1"}, FormatCase{1.5, "0", "2"},
        FormatCase{2.5, "0", "3"},
        // A value that rounds to zero is no negative number.
        FormatCase{-0.001, "0.00;(0.00)", "0.00"}, FormatCase{-0.001, "0.00", "0.00"},
        // Thousands and millions, zero.
        FormatCase{999, "#,##0", "999"}, FormatCase{1000, "#,##0", "1,000"}, FormatCase{1234567, "#,##0", "1,234,567"},
        FormatCase{12345678.9, "\"$\"#,##0.00", "$12,345,678.90"}, FormatCase{0, "\"$\"#,##0.00", "$0.00"},
        FormatCase{0, "0.00;(0.00)", "0.00"}, FormatCase{0, "0.000", "0.000"}, FormatCase{0, "#,##0", "0"},
        FormatCase{0, "0.00;(0.00);\"none\"", "none"}, FormatCase{0.25, "0.00", "0.25"},
        // Optional digits, escapes and percent.
        FormatCase{0.5, "#.##", ".5"}, FormatCase{3.10, "0.0#", "3.1"}, FormatCase{3.14159, "0.0#", "3.14"},
        FormatCase{7, "000", "007"}, FormatCase{0.256, "0.0%", "25.6%"}, FormatCase{5, "\\$0", "$5"},
        FormatCase{12, "0 \"pts\"", "12 pts"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return "case_" + std::to_string(info.index); });

TEST(ReportFormat, OtherValuesPrintAsStoredAndNullsPrintEmpty)
{
    EXPECT_EQ(ReportFormat::format(QVariant(QStringLiteral("Points")), QString()), QStringLiteral("Points"));
    // A text that does not read as a number keeps its text even when a number format is given.
    EXPECT_EQ(ReportFormat::format(QVariant(QStringLiteral("1st")), QStringLiteral("0.00")), QStringLiteral("1st"));
    // With no format, a double prints with all its stored decimals.
    EXPECT_EQ(ReportFormat::format(QVariant(14.386), QString()), QStringLiteral("14.386"));
    // A text that reads as a number is formatted like a number, so 72.5 gains its second decimal.
    EXPECT_EQ(ReportFormat::format(QVariant(QStringLiteral("72.5")), QStringLiteral("0.00")), QStringLiteral("72.50"));
    // A null string variant prints empty, just as an invalid variant does on the next line.
    EXPECT_EQ(ReportFormat::format(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("0.00")), QString());
    EXPECT_EQ(ReportFormat::format(QVariant(), QStringLiteral("0.00")), QString());
    const QDateTime moment(QDate(2026, 7, 3), QTime(0, 0));
    // A date-time takes a date pattern as given; the named format Long Date must match whatever
    // ShownDate::longText gives for the same day.
    EXPECT_EQ(ReportFormat::format(moment, QStringLiteral("yyyy-MM-dd")), QStringLiteral("2026-07-03"));
    EXPECT_EQ(ReportFormat::format(moment, QStringLiteral("Long Date")), ShownDate::longText(QDate(2026, 7, 3)));
}

// What the pages print whole: every number a format prints, and a text only when it reads as such a number.
TEST(ReportFormat, ANumberReadsAsOneInWhateverFormItWasPrinted)
{
    // These pass: grouped dollars, parenthesised negatives, a minus sign, percent, leading zeros,
    // a different currency sign and a bare fraction.
    for (const char* number : {"$1,000,000,476.42", "($1,999,999,523.55)", "-3.00", "16.250", "25.6%", "0", "007",
                               "1,234,567", "€12.50", ".5"})
        EXPECT_TRUE(ReportFormat::readsAsNumber(QString::fromUtf8(number))) << number;
    // These fail: empty and sign-only texts, an ordinal, a date, names and labels that hold
    // digits, a range, a phone number, a number followed by a word, and an unclosed parenthesis.
    // After them, every dollars() output for small, zero, negative and eleven-digit values must
    // read as a number.
    for (const char* text : {"", "$", "()", "1st", "12/31/2026", "Cody 2", "Season 2025", "2025–26", "307-555-0199",
                             "$12 pts", "(3.00", "Undated"})
        EXPECT_FALSE(ReportFormat::readsAsNumber(QString::fromUtf8(text))) << text;
    // Every money form a report prints reads as a number.
    for (const double value : {0.0, 0.01, -0.01, 150000.37, 999999999.99, -99999999999.99})
        EXPECT_TRUE(ReportFormat::readsAsNumber(ReportFormat::formatNumber(value, ReportFormat::dollars()))) << value;
}
