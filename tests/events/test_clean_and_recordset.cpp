/*
 * Tests rodeo::Clean on a table of texts, and tests how RecordSet values read through the
 * LibraryTest fixture behave. The Clean cases double apostrophes, drop NUL characters and trim
 * only plain spaces, and each check also proves the argument is left unchanged. The record set
 * tests use a fresh copy of the installed database. They check that empty tables give sets that
 * are at BOF and EOF at once, and that MAX-style ID queries give one null cell. They also check
 * that a loaded set can still be read after its connection is closed, telling a NULL cell from an
 * empty string.
 */
#include "LibraryFixture.h"

#include <string_view>

namespace {
using namespace std::literals;

// Views with an explicit length, so embedded NULs in the texts survive.
struct CleanCase {
    std::u16string_view input;
    std::u16string_view expected;
};

QString fromView(std::u16string_view view)
{
    // Passing the size keeps NUL characters that a NUL-terminated read would stop at.
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

class CleanTest : public LibraryTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanTest, DoublesApostrophesDropsNulsAndTrimsBlanksOnly)
{
    const QString input = fromView(GetParam().input);
    // Kept to prove Clean does not change the string it is given.
    const QString before = input;
    EXPECT_EQ(data->Clean(input), fromView(GetParam().expected));
    EXPECT_EQ(input, before);
}

// Only plain spaces are trimmed: in the tab case the tab and newline stay and only the final space
// goes. In the case with a NUL the NUL is dropped and the apostrophe doubled, giving ab''c.
INSTANTIATE_TEST_SUITE_P(Cases, CleanTest,
                         ::testing::Values(CleanCase{u"O'Brien"sv, u"O''Brien"sv}, CleanCase{u"''"sv, u"''''"sv},
                                           CleanCase{u"  Tex  "sv, u"Tex"sv}, CleanCase{u""sv, u""sv},
                                           CleanCase{u"     "sv, u""sv}, CleanCase{u"a\0b'c"sv, u"ab''c"sv},
                                           CleanCase{u"\0\0"sv, u""sv}, CleanCase{u"\tTab\n "sv, u"\tTab\n"sv},
                                           CleanCase{u" 'x' "sv, u"''x''"sv}));

TEST_F(LibraryTest, EmptyTablesGiveEmptyRecordSetsAndNullMaxima)
{
    // The fresh copy has no config row, so the set is at BOF and EOF at once.
    RecordSetPtr config = data->LoadConfig();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isBOF());
    EXPECT_TRUE(config->isEOF());

    // A loop over member-function pointers: each Fetch*ID returns one row whose single cell is
    // null while its table is empty.
    for (RecordSetPtr (rodeo::*fetch)() :
         {&rodeo::FetchScoreID, &rodeo::FetchAddressID, &rodeo::FetchLocationID, &rodeo::FetchContestantID}) {
        RecordSetPtr max = (data.get()->*fetch)();
        ASSERT_TRUE(max);
        ASSERT_EQ(max->rowCount(), 1);
        max->moveFirst();
        EXPECT_TRUE(max->value(0, 0).isNull());
    }
    // The result column is named NewScoreID.
    EXPECT_TRUE(data->FetchScoreID()->columnNames().contains(QStringLiteral("NewScoreID")));
    // Reading empty tables must not bring up any box.
    EXPECT_TRUE(prompt.boxes.isEmpty());
}

TEST_F(LibraryTest, RecordSetStaysReadableAfterItsConnectionClosedAndTellsNullFromEmpty)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    RecordSetPtr contestants = data->LoadContestants();
    ASSERT_TRUE(contestants);
    // The fetch closes its connection, yet the set below stays readable.
    EXPECT_FALSE(data->conDataBase()->isOpen());
    ASSERT_EQ(contestants->rowCount(), 1);
    contestants->moveFirst();
    EXPECT_FALSE(contestants->isEOF());
    EXPECT_EQ(contestants->field(QStringLiteral("ContestantID")).toString(), QStringLiteral("SV-01"));
    EXPECT_EQ(contestants->field(QStringLiteral("Contestant")).toString(), QStringLiteral("Mary O'Neil"));
    // FName was never given, so it reads as NULL.
    EXPECT_TRUE(contestants->field(QStringLiteral("FName")).isNull());
    const QVariant add2 = contestants->field(QStringLiteral("Add2"));
    // Add2 reads as a non-null empty string, so an empty value is told apart from NULL.
    EXPECT_FALSE(add2.isNull());
    EXPECT_EQ(add2.toString(), QString());
    // Moments come back as QDateTime, not as text.
    EXPECT_EQ(contestants->field(QStringLiteral("AddDate")).typeId(), QMetaType::QDateTime);
    contestants->moveNext();
    EXPECT_TRUE(contestants->isEOF());
    EXPECT_FALSE(contestants->isBOF());
    // Closing the set keeps it at EOF.
    contestants->close();
    EXPECT_TRUE(contestants->isEOF());
}
} // namespace
