// Scores brought in from spreadsheet files: a table of files as people have them (a spreadsheet's own CSV, an
// association's results, a file without a header, broken rows), each with the column matching guessed and the
// values and problems of every row; the export of the program's own scores read back exactly; unknown names,
// duplicates and the choices about them; the matching remembered in the book.
#include "test_forms_helpers.h"

#include "Csv.h"
#include "CsvExport.h"
#include "ScoreField.h"
#include "ScoreFile.h"
#include "ScoreImport.h"
#include "ScoreImportBook.h"
#include "ScoreMatching.h"
#include "ScoreValues.h"

#include <QBuffer>

#include <cmath>

namespace {
using DateOrder = ScoreMatching::DateOrder;
using DecimalSeparator = ScoreMatching::DecimalSeparator;
using Duplicate = ScoreImport::Duplicate;
using enum ScoreField;

// The last day a score may have in these tests.
const QDate kToday(2025, 12, 31);

// Texts in Windows-1252, as a spreadsheet program on Windows saves them.
QByteArray windows1252(const QString& text)
{
    // Each character becomes one byte: the euro sign becomes 0x80, and any other character keeps
    // only its low byte, which for the Latin-1 letters used here (é, ú, ñ) is the byte
    // Windows-1252 uses.
    QByteArray bytes;
    for (const QChar character : text)
        bytes += character == QChar(0x20AC) ? '\x80' : static_cast<char>(character.unicode());
    return bytes;
}

// A row's values on one line: contestant and identifier, event type, date, city, the score, prize in cents,
// place, animal, other award, horse, partner, notes.
QString describe(const ScoreImport::Score& score)
{
    // isTime picks which of the two numbers is shown, so a time row reads "T 14.872" and a points
    // row "P 78.5"; the other number does not appear.
    const QString value =
        score.isTime ? QStringLiteral("T %1").arg(score.time) : QStringLiteral("P %1").arg(score.points);
    // Fields are joined with '|' even when empty, so a row without place, animal, award, horse,
    // partner or notes ends in six bars after the prize, as in "…|-1250||||||".
    return QStringList{score.contestant,
                       score.contestantID,
                       score.eventType,
                       score.date.toString(Qt::ISODate),
                       score.city,
                       value,
                       QString::number(score.prizeCents),
                       score.place,
                       score.animal,
                       score.otherAward,
                       score.horse,
                       score.partner,
                       score.notes}
        .join(QLatin1Char('|'));
}

// Renders every row of a checked import as one string: describe's line when the row has no
// problems, otherwise its problems joined with " / ", as in "Select an event type! / Event Date:
// 13/45/2025 is not a date!".
QStringList describeRows(const ScoreImport& import)
{
    QStringList rows;
    // rowCount includes refused rows, so the list has one entry per data row of the file, twelve
    // in the broken-rows case.
    for (qsizetype row = 0; row < import.rowCount(); ++row) {
        const QStringList problems = import.rowProblems(row);
        rows.append(problems.isEmpty() ? describe(import.score(row)) : problems.join(QStringLiteral(" / ")));
    }
    return rows;
}

// Each test of this fixture starts from a book holding three contestants, and the file cases match
// their names against it to fill in identifiers.
class ScoreImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The arguments are identifier, first name and last name; matched rows show the book's
        // "First Last", so "bo diaz" and "Núñez, José" come back as "Bo Diaz" and "José Núñez".
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("José"), QStringLiteral("Núñez")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Bo"), QStringLiteral("Diaz")));
    }

    // Loads the lookup from the book as it stands at the call, so a test that has added
    // contestants or scores calls it again to see them.
    ScoreImportBook book() { return ScoreImportBook::load(*env->rodeo()); }

    // Counts by loading the whole score table, so it reflects every add made through env->rodeo()
    // so far.
    qsizetype scoreCount() { return env->rodeo()->LoadScores()->rowCount(); }
};

// One file as it arrives and everything expected of it: what ScoreFile detects, what
// ScoreMatching::guess picks, and each row as describeRows renders it.
struct FileCase {
    const char* name;
    QByteArray bytes;
    char separator;
    // Compared with ScoreFile::encodingName as text.
    const char* encoding;
    // Expected both from looksLikeHeader and from guess's firstRowIsHeader; it also sets whether
    // the first data row is numbered 2 or 1.
    bool header;
    // One field per column in file order, LeaveOut for a column that is not imported.
    QList<ScoreField> fields;
    DateOrder dateOrder;
    DecimalSeparator decimalSeparator;
    // Each row's values (see describe) or its problems.
    QStringList rows;
};

TEST_F(ScoreImportTest, FilesAsPeopleHaveThemAreMatchedAndReadAsWritten)
{
    // In the first case "1.234,56 €" with decimal commas is 1234.56, so 123456 cents, and "14,872"
    // is the time 14.872; "tie down roping" comes back as the book's "Tie-Down Roping". In the
    // second, "1:02.5" is 62 + 0.5 = 62.5 seconds, "$1,250.00" is 125000 cents and an empty money
    // cell gives 0. In the broken rows, "(12.00)" reads as -1200 cents and the 2099 date is
    // refused against kToday.
    const QList<FileCase> cases = {
        {"a spreadsheet's CSV: semicolons, decimal commas, Windows-1252, quoted separators and line breaks",
         windows1252(QStringLiteral("Name;Event;Date;City;Time;Points;Prize;Notes\r\n"
                                    "José Núñez;Barrel Racing;14.03.2025;\"Cody; WY\";14,872;;1.234,56 €;\"two\r\n"
                                    "lines\"\r\n"
                                    "Ann Lee;Bull Riding;02.04.2025;Ogden;;78,5;250,00 €;\"said \"\"great\"\"\"\r\n"
                                    "bo diaz;tie down roping;03.04.2025;Reno;9,5;;-12,50 €;\r\n")),
         ';',
         "Windows-1252",
         true,
         {Contestant, EventType, Date, City, Time, Points, PrizeMoney, Notes},
         DateOrder::DayMonth,
         DecimalSeparator::Comma,
         {QStringLiteral("José Núñez|C-2|Barrel Racing|2025-03-14|Cody; WY|T 14.872|123456||||||two\r\nlines"),
          QStringLiteral("Ann Lee|C-1|Bull Riding|2025-04-02|Ogden|P 78.5|25000||||||said \"great\""),
          QStringLiteral("Bo Diaz|C-3|Tie-Down Roping|2025-04-03|Reno|T 9.5|-1250||||||")}},
        {"an association's results: month-day dates, times as 0:14.872, Pl, Name, Rodeo and Money, no score type",
         QByteArray("Pl,Name,Event,Rodeo,Date,Time,Money\n"
                    "1,Ann Lee,Barrel Racing,Cody Stampede,03/14/2025,0:14.872,\"$1,250.00\"\n"
                    "2,Bo Diaz,Barrel Racing,Cody Stampede,03/09/2025,1:02.5,$800\n"
                    "3,\"N\xC3\xBA\xC3\xB1"
                    "ez, Jos\xC3\xA9\",Barrel Racing,Cody Stampede,03/09/2025,15.1,\n"),
         ',',
         "UTF-8",
         true,
         {Place, Contestant, EventType, City, Date, Time, PrizeMoney},
         DateOrder::MonthDay,
         DecimalSeparator::Point,
         {QStringLiteral("Ann Lee|C-1|Barrel Racing|2025-03-14|Cody Stampede|T 14.872|125000|1|||||"),
          QStringLiteral("Bo Diaz|C-3|Barrel Racing|2025-03-09|Cody Stampede|T 62.5|80000|2|||||"),
          QStringLiteral("José Núñez|C-2|Barrel Racing|2025-03-09|Cody Stampede|T 15.1|0|3|||||")}},
        {"no header row: every column guessed from its values",
         QByteArray("\xEF\xBB\xBF"
                    "Ann Lee,Barrel Racing,2025-06-01,\"Cody, WY\",15.234,1st,$500.00,Dash\r\n"
                    "Bo Diaz,Steer Wrestling,2025-06-02,\"Ogden, UT\",4.87,2nd,$300.00,\r\n"
                    "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1"
                    "ez,Barrel Racing,2025-06-03,\"Reno, NV\",16.002,3rd,,Blue\r\n"),
         ',',
         "UTF-8",
         false,
         {Contestant, EventType, Date, City, Time, Place, PrizeMoney, LeaveOut},
         DateOrder::MonthDay,
         DecimalSeparator::Point,
         {QStringLiteral("Ann Lee|C-1|Barrel Racing|2025-06-01|Cody, WY|T 15.234|50000|1st|||||"),
          QStringLiteral("Bo Diaz|C-3|Steer Wrestling|2025-06-02|Ogden, UT|T 4.87|30000|2nd|||||"),
          QStringLiteral("José Núñez|C-2|Barrel Racing|2025-06-03|Reno, NV|T 16.002|0|3rd|||||")}},
        {"UTF-8 with one stray byte: the file stays UTF-8, the row with the byte says so",
         QByteArray("Name,Event,Date,City,Time\n"
                    "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1"
                    "ez,Barrel Racing,2025-06-01,Cody,15.5\n"
                    "Ann Lee,Barrel Racing,2025-06-01,Cody \xE9,15.6\n"),
         ',',
         "UTF-8",
         true,
         {Contestant, EventType, Date, City, Time},
         DateOrder::MonthDay,
         DecimalSeparator::Point,
         {QStringLiteral("José Núñez|C-2|Barrel Racing|2025-06-01|Cody|T 15.5|0||||||"),
          QStringLiteral("holds bytes that are not UTF-8 text")}},
        {"broken rows: each with the score form's refusal, the sound ones read as ever",
         QByteArray("Contestant,Event type,Date,City,Score type,Points,Time,Prize money,Notes\n"
                    "Ann Lee,Bull Riding,2025-05-01,,Points,80,,,\n"
                    "Ann Lee,Bull Riding,2099-05-01,Cody,Points,80,,,\n"
                    "Ann Lee,Bull Riding,2025-05-02,Cody,Points,abc,,,\n"
                    "Bo Diaz,Barrel Racing,2025-05-03,Cody,Time,,0,,\n"
                    "Bo Diaz,Barrel Racing,2025-05-04,Cody,Time,,15.2,\"1,000,000,000.00\",\n"
                    "Bo Diaz,Barrel Racing,2025-05-05,Cody,Time,,15.3,,,extra\n"
                    "Bo Diaz,Barrel Racing,2025-05-06,Cody,Time,,15.4,,said \"hi\" there\n"
                    "Bo Diaz,Barrel Racing,2025-05-07,Cody,Time,,15.5,(12.00),fine\n"
                    ",Barrel Racing,2025-05-08,Cody,Time,,15.5,,\n"
                    "Bo Diaz,,13/45/2025,Cody,Time,,15.5,,\n"
                    "Bo Diaz,Barrel Racing,2025-05-09,Cody,,,,,\n"
                    "Bo Diaz,Barrel Racing,2025-05-10,Cody,Timed,,15.6,abc,\n"),
         ',',
         "UTF-8",
         true,
         // The row of too many fields makes a tenth column, left out.
         {Contestant, EventType, Date, City, ScoreType, Points, Time, PrizeMoney, Notes, LeaveOut},
         DateOrder::MonthDay,
         DecimalSeparator::Point,
         {QStringLiteral("Enter the city where this event was located!"),
          QStringLiteral("Event date can't be later than the current date!"),
          QStringLiteral("Score field contains invalid characters! Numbers only are allowed in this field."),
          QStringLiteral("You can't add timed event records where there is no time or the contestant was "
                         "disqualified!"),
          QStringLiteral("Prize amount can't be more than $999,999,999.99!"),
          QStringLiteral("holds 10 fields where the header names 9: the rest would be lost"),
          QStringLiteral("holds a stray quote in column 9"),
          QStringLiteral("Bo Diaz|C-3|Barrel Racing|2025-05-07|Cody|T 15.5|-1200||||||fine"),
          QStringLiteral("Select a contestant!"),
          QStringLiteral("Select an event type! / Event Date: 13/45/2025 is not a date!"),
          QStringLiteral("Enter the score or time for this event!"),
          QStringLiteral("Prize amount field contains invalid characters! Numbers only are allowed in this "
                         "field.")}},
    };
    // Loaded once for all cases, as check only reads the book and nothing here adds to it.
    const ScoreImportBook inBook = book();
    for (const FileCase& fileCase : cases) {
        // Names the case in every failure below, since all cases share the same assertions.
        SCOPED_TRACE(fileCase.name);
        ScoreFile file;
        QString failure;
        // A file that cannot be read stops this case, printing the reason ScoreFile gave.
        ASSERT_TRUE(file.read(fileCase.bytes, &failure)) << failure.toStdString();
        EXPECT_EQ(file.separator(), fileCase.separator);
        EXPECT_EQ(file.encodingName(), QString::fromLatin1(fileCase.encoding));
        EXPECT_EQ(file.looksLikeHeader(), fileCase.header);
        // The guess is made from the file alone; the book is not consulted until check.
        const ScoreMatching matching = ScoreMatching::guess(file);
        EXPECT_EQ(matching.firstRowIsHeader, fileCase.header);
        EXPECT_EQ(matching.fields, fileCase.fields);
        EXPECT_EQ(matching.dateOrder, fileCase.dateOrder);
        EXPECT_EQ(matching.decimalSeparator, fileCase.decimalSeparator);

        ScoreImport import;
        import.check(file, matching, inBook, kToday);
        EXPECT_EQ(describeRows(import), fileCase.rows);
        // With a header the first data row is row 2, as a spreadsheet numbers it; without one it
        // is row 1.
        EXPECT_EQ(import.rowNumber(0), fileCase.header ? 2 : 1);
        // Every name in these files matches a book contestant, whatever its case or order, so none
        // is listed as unknown.
        EXPECT_TRUE(import.unknownNames().isEmpty());
    }
}

// The export of the program's own scores (Tools > Export to CSV) brings every score back exactly into a book of
// the same contestants: each text, both numbers, the prize to the cent and the date.
TEST_F(ScoreImportTest, TheProgramsOwnExportComesBackExactly)
{
    // One score as the book stores it, with values chosen to strain the export: separators, quotes
    // and line breaks inside text, "=1+2", characters beyond the Basic Multilingual Plane, a
    // negative prize, a leap day, and 99999999999 cents, which is $999,999,999.99, the largest
    // prize the form accepts.
    struct Stored {
        QString contestantID, contestant, eventType, city, animal, place, award, horse, partner, notes;
        bool isTime;
        float points, time;
        qint64 cents;
        QDate date;
    };
    const QList<Stored> scores = {
        {"C-1", "Ann Lee", "Bull Riding", "Cody, WY", "Bodacious #05", "1st", "Buckle", "", "", "two\r\nlines", false,
         78.5F, 0, 125050, QDate(2025, 6, 1)},
        {"C-2", "José Núñez", "Barrel Racing", "Ogden", "", "2nd", "", "Dash \"the\" horse", "", "=1+2", true, 0,
         14.872F, 99999999999LL, QDate(1999, 12, 31)},
        {"C-3", "Bo Diaz", "Team Roping - Heading", "Reno; NV", "", "", "", "", "Zoë 漢 🤠", "'Tis, said he", true,
         0, 123.456F, -2501, QDate(2000, 2, 29)},
        {"C-1", "Ann Lee", "Bull Riding", "Cody, WY", "", "", "", "", "", "+1 555-0100", false, 0, 0, 1,
         QDate(2024, 7, 4)},
        {"C-3", "Bo Diaz", "Tie-Down Roping", "Pendleton", "", "10th", "", "", "", "", true, 0, 9.999F, 0,
         QDate(2025, 12, 31)},
    };
    // An ASSERT inside the lambda returns only from the lambda, so a failed add stops the
    // remaining adds while the test goes on.
    const auto addAll = [this, &scores] {
        for (int i = 0; i < scores.size(); ++i) {
            const Stored& score = scores.at(i);
            // The twelve texts in the order AddScoreExact takes them, ending with the score type,
            // a score identifier S-1 to S-5 made from the index, and the contestant identifier.
            const QStringList text = {score.contestant,
                                      score.eventType,
                                      score.city,
                                      score.animal,
                                      score.place,
                                      score.award,
                                      score.horse,
                                      score.partner,
                                      score.notes,
                                      score.isTime ? QStringLiteral("Time") : QStringLiteral("Points"),
                                      QStringLiteral("S-%1").arg(i + 1),
                                      score.contestantID};
            // Points, time and cents are passed as numbers and the date at midnight, not as text.
            ASSERT_TRUE(env->rodeo()->AddScoreExact(text, score.points, score.time, score.cents,
                                                    QDateTime(score.date, QTime(0, 0))));
        }
    };
    addAll();
    // Kept to compare against once the book has been replaced.
    const RecordSetPtr original = env->rodeo()->LoadScores();
    const QByteArray exported = CsvExport::toCsv(*original);

    // An empty book of the same contestants.
    env.reset();
    // Calling SetUp again after dropping env gives a book with the same three contestants and
    // identifiers and no scores, so the exported ContestantID values still name them.
    SetUp();
    ASSERT_EQ(scoreCount(), 0);

    ScoreFile file;
    QString failure;
    ASSERT_TRUE(file.read(exported, &failure));
    const ScoreMatching matching = ScoreMatching::guess(file);
    // Each exported column is expected to match the field its header names, except ScoreID and
    // ContestantID, which are expected to be left out; the contestant identifier then comes back
    // only by matching the name against the book.
    for (int column = 0; column < file.columnCount(); ++column) {
        const QString header = file.header().at(column);
        const ScoreField expected = header == QStringLiteral("ScoreID") || header == QStringLiteral("ContestantID")
                                        ? LeaveOut
                                        : *fieldOfHeader(header);
        EXPECT_EQ(matching.field(column), expected) << header.toStdString();
    }
    // The export calls the prize AwardAmount; it must still land on PrizeMoney.
    EXPECT_EQ(matching.columnOf(PrizeMoney), file.header().indexOf(QStringLiteral("AwardAmount")));
    ScoreImport import;
    import.check(file, matching, book(), kToday);
    // All five rows must pass the check; on failure the message lists each row's values or
    // problems.
    ASSERT_EQ(import.counts().toImport, scores.size()) << describeRows(import).join('\n').toStdString();
    ASSERT_TRUE(import.addRows(*env->rodeo()));

    const RecordSetPtr back = env->rodeo()->LoadScores();
    ASSERT_EQ(back->rowCount(), original->rowCount());
    // Columns are found by name in the new table, so their order may differ; ID is left out of the
    // comparison.
    for (const QString& column : original->columnNames()) {
        if (column == QStringLiteral("ID"))
            continue;
        const int before = original->columnIndex(column);
        const int after = back->columnIndex(column);
        ASSERT_GE(after, 0) << column.toStdString();
        // Rows are compared by position, so the import must add them in file order and LoadScores
        // must return them in that order.
        for (int row = 0; row < original->rowCount(); ++row) {
            const QVariant& was = original->value(row, before);
            const QVariant& is = back->value(row, after);
            // The prize is scaled by 100 and rounded on both sides, so 1250.50 gives 125050
            // whatever binary error each double holds; every other value must match as text.
            if (column == QStringLiteral("AwardAmount"))
                EXPECT_EQ(std::llround(is.toDouble() * 100), std::llround(was.toDouble() * 100)) << row;
            else
                EXPECT_EQ(is.toString(), was.toString()) << column.toStdString() << " row " << row;
        }
    }
}

TEST_F(ScoreImportTest, UnknownNamesAreListedOnceAndEitherAddedWithTheirRowsOrLeftOut)
{
    // The names test the matching: "Casey Tibbs" twice in different case, "LEE, ANN" last name
    // first, a double space, a suffix and a single word.
    const QByteArray bytes("Contestant,Event,Date,City,Points\n"
                           "Casey Tibbs,Bull Riding,2025-05-01,Cody,81\n"
                           "\"LEE, ANN\",Bull Riding,2025-05-01,Cody,79\n"
                           "Jim  Shoulders,Bull Riding,2025-05-01,Cody,77\n"
                           "casey tibbs,Bull Riding,2025-05-02,Cody,83\n"
                           "Larry Mahan Jr,Bull Riding,2025-05-02,Cody,70\n"
                           "Cher,Bull Riding,2025-05-02,Cody,70\n");
    ScoreFile file;
    ASSERT_TRUE(file.read(bytes, nullptr));
    ScoreImport import;
    import.check(file, ScoreMatching::guess(file), book(), kToday);
    const QList<ScoreImport::UnknownName>& names = import.unknownNames();
    // Four unknown names: both Casey rows share one entry, "LEE, ANN" is found as Ann Lee, and
    // Jim's double space is collapsed.
    ASSERT_EQ(names.size(), 4);
    // Entries come in the order the names first appear, and rows counts every row that uses the
    // name.
    EXPECT_EQ(names.at(0).name, QStringLiteral("Casey Tibbs"));
    EXPECT_EQ(names.at(0).rows, 2);
    EXPECT_EQ(names.at(1).name, QStringLiteral("Jim Shoulders"));
    // The last word is taken as the last name, so "Larry Mahan Jr" splits into "Larry Mahan" and
    // "Jr".
    EXPECT_EQ(names.at(2).firstName, QStringLiteral("Larry Mahan"));
    EXPECT_EQ(names.at(2).lastName, QStringLiteral("Jr"));
    // A name of one word cannot become a contestant: its row says why.
    EXPECT_EQ(names.at(3).name, QStringLiteral("Cher"));
    EXPECT_EQ(import.rowProblems(5),
              QStringList(QStringLiteral("Contestant not in the record book, and a new contestant needs a first and "
                                         "a last name!")));
    // Row 1 is the matched Ann Lee, so it belongs to no unknown name; row 3, "casey tibbs", points
    // to entry 0.
    EXPECT_EQ(import.unknownNameOf(1), -1);
    EXPECT_EQ(import.score(1).contestantID, QStringLiteral("C-1"));
    EXPECT_EQ(import.unknownNameOf(3), 0);
    // toImport is 5, every row but Cher's; newContestants is 3, for Casey, Jim and Larry.
    EXPECT_EQ(import.counts().unknownNames, 4);
    EXPECT_EQ(import.counts().toImport, 5);
    EXPECT_EQ(import.counts().newContestants, 3);

    // Jim's and Larry's rows left out; a cancel half-way adds nothing at all.
    import.chooseToAdd(1, false);
    import.chooseToAdd(2, false);
    // chooseToAdd takes an entry of unknownNames while isImported takes a row: entry 1 is Jim,
    // whose row is 2.
    EXPECT_FALSE(import.isImported(2));
    // Casey's two rows and Ann's remain, with one new contestant for Casey.
    EXPECT_EQ(import.counts().toImport, 3);
    EXPECT_EQ(import.counts().newContestants, 1);
    const int contestantsBefore = env->rodeo()->LoadContestants()->rowCount();
    qsizetype progressCalls = 0;
    // The callback lets only the call with done == 0 go on, so the second call cancels; the whole
    // add is then undone, including the contestant made for Casey, as the next three checks show.
    EXPECT_FALSE(import.addRows(*env->rodeo(), [&progressCalls](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, 3);
        ++progressCalls;
        return done == 0;
    }));
    EXPECT_GT(progressCalls, 1);
    EXPECT_EQ(scoreCount(), 0);
    EXPECT_EQ(env->rodeo()->LoadContestants()->rowCount(), contestantsBefore);

    // The same checked import can be added after a cancel, with the choices made before still in
    // force.
    ASSERT_TRUE(import.addRows(*env->rodeo()));
    const RecordSetPtr contestants = env->rodeo()->LoadContestants();
    EXPECT_EQ(contestants->rowCount(), contestantsBefore + 1);
    const RecordSetPtr scores = env->rodeo()->LoadScores();
    ASSERT_EQ(scores->rowCount(), 3);
    QStringList added;
    for (int row = 0; row < scores->rowCount(); ++row) {
        added.append(scores->value(row, scores->columnIndex(QStringLiteral("Contestant"))).toString() + "/" +
                     scores->value(row, scores->columnIndex(QStringLiteral("ContestantID"))).toString().left(2));
    }
    // Rows come in file order; only "C-" is compared because the new contestant's identifier is
    // not given by the file.
    EXPECT_EQ(added, QStringList({QStringLiteral("Casey Tibbs/C-"), QStringLiteral("Ann Lee/C-"),
                                  QStringLiteral("Casey Tibbs/C-")}));
    // Both of Casey's rows went to the one new contestant, whose name the book composes the same way.
    const ScoreImportBook after = book();
    // The lookup finds the name whatever its case, and both of Casey's rows carry that one
    // contestant's identifier.
    const qsizetype casey = after.contestantNamed(QStringLiteral("casey tibbs"));
    ASSERT_GE(casey, 0);
    EXPECT_EQ(after.contestantName(casey), QStringLiteral("Casey Tibbs"));
    EXPECT_EQ(scores->value(0, scores->columnIndex(QStringLiteral("ContestantID"))).toString(),
              after.contestantID(casey));
    EXPECT_EQ(scores->value(2, scores->columnIndex(QStringLiteral("ContestantID"))).toString(),
              after.contestantID(casey));
    // A name left out creates no contestant.
    EXPECT_LT(after.contestantNamed(QStringLiteral("Jim Shoulders")), 0);
}

TEST_F(ScoreImportTest, DuplicatesOfTheBookAndRepeatsInTheFileAreMarkedWithChoicesBothWays)
{
    // The book's score: Ann Lee, Barrel Racing, Cody, time 14.872 on 2025-06-01, with no place.
    ASSERT_TRUE(env->rodeo()->AddScoreExact({QStringLiteral("Ann Lee"),
                                             QStringLiteral("Barrel Racing"),
                                             QStringLiteral("Cody"),
                                             {},
                                             {},
                                             {},
                                             {},
                                             {},
                                             {},
                                             QStringLiteral("Time"),
                                             QStringLiteral("S-1"),
                                             QStringLiteral("C-1")},
                                            0, 14.872F, 0, QDateTime(QDate(2025, 6, 1), QTime(0, 0))));
    const QByteArray bytes("Name,Event,Date,City,Time,Place\n"
                           "ann lee,barrel racing,06/01/2025,Cody,0:14.872,1\n" // the book's score
                           "Ann Lee,Barrel Racing,06/01/2025,Cody,14.873,2\n"   // another time
                           "Bo Diaz,Barrel Racing,06/01/2025,Cody,15.1,3\n"
                           "Bo Diaz,Barrel Racing,2025-06-01,Ogden,15.100,4\n" // the row before again
                           "Bo Diaz,Barrel Racing,06/02/2025,Cody,15.1,5\n");  // another day
    ScoreFile file;
    ASSERT_TRUE(file.read(bytes, nullptr));
    ScoreImport import;
    import.check(file, ScoreMatching::guess(file), book(), kToday);
    ASSERT_EQ(import.rowCount(), 5);
    // Row 0 matches the book's score despite its case, its month-first date, "0:14.872" and a
    // place of 1; row 1 differs only by the time 14.873 and is new.
    EXPECT_EQ(import.duplicate(0), Duplicate::OfBook);
    EXPECT_EQ(import.duplicate(1), Duplicate::None);
    EXPECT_EQ(import.duplicate(2), Duplicate::None);
    // Row 3 differs from row 2 in city, place and date format, and 15.100 equals 15.1, so it still
    // counts as a repeat.
    EXPECT_EQ(import.duplicate(3), Duplicate::InFile);
    // repeatOf gives the earlier row's number as rowNumber counts it: index 2 below the header is
    // row 4.
    EXPECT_EQ(import.repeatOf(3), 4);
    EXPECT_EQ(import.duplicate(4), Duplicate::None);
    // By default the book's duplicate stays out and both identical rows of the file go in.
    EXPECT_FALSE(import.isImported(0));
    EXPECT_TRUE(import.isImported(2));
    EXPECT_TRUE(import.isImported(3));
    ScoreImport::Counts counts = import.counts();
    EXPECT_EQ(counts.duplicatesOfBook, 1);
    EXPECT_EQ(counts.repeatsInFile, 1);
    // 4 = five rows minus the book's duplicate.
    EXPECT_EQ(counts.toImport, 4);

    // The user's choice, both ways.
    import.choose(0, true);
    import.choose(3, false);
    // Taking row 0 in and row 3 out leaves the count at 5 − 1 = 4.
    EXPECT_EQ(import.counts().toImport, 4);
    ASSERT_TRUE(import.addRows(*env->rodeo()));
    const RecordSetPtr scores = env->rodeo()->LoadScores();
    QStringList places;
    for (int row = 0; row < scores->rowCount(); ++row)
        places.append(scores->value(row, scores->columnIndex(QStringLiteral("Place"))).toString());
    // The book's earlier score, with no place, comes first, then the added rows in file order;
    // place 4 is missing because row 3 was left out.
    EXPECT_EQ(places, QStringList({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("5")}));

    // The same file again adds nothing twice: every row is now the book's, the repeat included.
    ScoreImport again;
    // Row 3 now matches row 2's stored score in the book, despite its other city, and duplicates
    // of the book stay out by default, so nothing is imported.
    again.check(file, ScoreMatching::guess(file), book(), kToday);
    for (qsizetype row = 0; row < again.rowCount(); ++row)
        EXPECT_EQ(again.duplicate(row), Duplicate::OfBook) << row;
    EXPECT_EQ(again.counts().toImport, 0);
}

TEST_F(ScoreImportTest, TheMatchingIsRememberedForAFileOfTheSameHeaderOnly)
{
    const auto fileOf = [](const QByteArray& bytes) {
        ScoreFile file;
        EXPECT_TRUE(file.read(bytes, nullptr));
        return file;
    };
    // "Clock" names no field, so the guess leaves that column out.
    const ScoreFile first = fileOf("Name,Event,Date,Rodeo,Clock,Extra\nAnn Lee,Barrel Racing,01/02/2025,Cody,14.8,x\n");
    ScoreMatching chosen = ScoreMatching::guess(first);
    EXPECT_EQ(chosen.fields.at(4), LeaveOut);
    chosen.fields[4] = Time;
    chosen.fields[5] = Notes;
    chosen.dateOrder = DateOrder::DayMonth;
    // The settings before remembering, to count that exactly one row is added.
    const RecordSetPtr before = env->rodeo()->LoadSettings();
    ASSERT_TRUE(ScoreMatching::remember(*env->rodeo(), first, chosen));

    // The book's other settings are kept.
    const RecordSetPtr settings = env->rodeo()->LoadSettings();
    EXPECT_EQ(settings->rowCount(), before->rowCount() + 1);
    // Both the setting's name and its stored value are expected to fit in 35 characters.
    const QString name = ScoreMatching::settingName(first);
    EXPECT_LE(name.size(), 35);
    EXPECT_LE(chosen.toSetting().size(), 35);

    // Case, surrounding spaces and the separator differ, and the data differs entirely, yet the
    // header counts as the same.
    const ScoreFile sameHeader =
        fileOf("  NAME ;EVENT;  date;rodeo;CLOCK;extra\nBo Diaz;Barrel Racing;3/4/2025;Ogden;15;\n");
    // Looks up the remembered matching in the settings loaded after remember.
    const std::optional<ScoreMatching> found = ScoreMatching::remembered(settings, sameHeader);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, chosen);
    // Differs from the first header only in "Time" for "Clock", and finds nothing.
    const ScoreFile otherHeader =
        fileOf("Name,Event,Date,Rodeo,Time,Extra\nAnn Lee,Barrel Racing,01/02/2025,Cody,14.8,x\n");
    EXPECT_FALSE(ScoreMatching::remembered(settings, otherHeader).has_value());

    // Remembering again replaces the value instead of adding a second one.
    chosen.fields[5] = LeaveOut;
    // Remembering through the equal header writes to the same setting, so the count stays one
    // above before.
    ASSERT_TRUE(ScoreMatching::remember(*env->rodeo(), sameHeader, chosen));
    EXPECT_EQ(env->rodeo()->LoadSettings()->rowCount(), before->rowCount() + 1);
    // The first file now finds the changed matching, with its sixth column left out.
    EXPECT_EQ(ScoreMatching::remembered(env->rodeo()->LoadSettings(), first), chosen);
}

// A header of "Score" says points or times: the values decide; "Points" says points whatever the values.
TEST(ScoreMatching, AScoreColumnOfTimesIsMatchedToTime)
{
    const auto guessed = [](const QByteArray& bytes) {
        ScoreFile file;
        EXPECT_TRUE(file.read(bytes, nullptr));
        return ScoreMatching::guess(file).fields;
    };
    // Under "Score", values such as 14.872 and 15.01, or minute forms such as 0:14.8, make the
    // column a time; 78 and 81.5 make it points.
    EXPECT_EQ(guessed("Name,Score\nAnn Lee,14.872\nBo Diaz,15.01\n"), QList<ScoreField>({Contestant, Time}));
    EXPECT_EQ(guessed("Name,Score\nAnn Lee,0:14.8\nBo Diaz,1:01.5\n"), QList<ScoreField>({Contestant, Time}));
    EXPECT_EQ(guessed("Name,Score\nAnn Lee,78\nBo Diaz,81.5\n"), QList<ScoreField>({Contestant, Points}));
    // A "Points" header keeps points even for values that would read as times under "Score".
    EXPECT_EQ(guessed("Name,Points\nAnn Lee,14.872\nBo Diaz,15.01\n"), QList<ScoreField>({Contestant, Points}));
}

// How single values are read, beyond what the files above show.
TEST(ScoreValues, ValuesAreReadAsPeopleWriteThem)
{
    using namespace ScoreValues;
    const QDate today(2025, 12, 31);
    // With today at the end of 2025, the two-digit year 25 reads as 2025 and 99 as 1999.
    EXPECT_EQ(readDate(u"14/03/25", DateOrder::DayMonth, today), QDate(2025, 3, 14));
    EXPECT_EQ(readDate(u"3/4/99", DateOrder::MonthDay, today), QDate(1999, 3, 4));
    // A time of day after the date is ignored.
    EXPECT_EQ(readDate(u"2025-03-14 00:00:00", DateOrder::DayMonth, today), QDate(2025, 3, 14));
    EXPECT_EQ(readDate(u"Fri, March 14, 2025", DateOrder::DayMonth, today), QDate(2025, 3, 14));
    // A written month name settles the order, so "14 Sept 2025" is read even under MonthDay.
    EXPECT_EQ(readDate(u"14 Sept 2025", DateOrder::MonthDay, today), QDate(2025, 9, 14));
    // Under MonthDay 14 would be the month, so there is no date; February 30 is refused too.
    EXPECT_FALSE(readDate(u"14/03/2025", DateOrder::MonthDay, today));
    EXPECT_FALSE(readDate(u"2025-02-30", DateOrder::MonthDay, today));
    // An order is proven only when one part exceeds 12: 14 can only be a day, while 03/04 could be
    // either.
    EXPECT_EQ(provenOrder(u"03/14/2025"), DateOrder::MonthDay);
    EXPECT_EQ(provenOrder(u"14.03.2025"), DateOrder::DayMonth);
    EXPECT_FALSE(provenOrder(u"03/04/2025"));

    struct Money {
        const char16_t* text;
        DecimalSeparator separator;
        std::optional<qint64> cents;
    };
    // The separator is a hint that an unambiguous amount overrides: "$1,250.50" under Comma is
    // still 125050. "1,234" gives 123400 under Point but 1.234, rounded to 123, under Comma;
    // "1.005" is 100.5 cents, rounded up to 101.
    const Money money[] = {
        {u"$1,250.50", DecimalSeparator::Comma, 125050},
        {u"1.234,56 €", DecimalSeparator::Point, 123456},
        {u"£ 12", DecimalSeparator::Point, 1200},
        {u"500 kr", DecimalSeparator::Comma, 50000},
        {u"(45.00)", DecimalSeparator::Point, -4500},
        {u"-$3.5", DecimalSeparator::Point, -350},
        {u"1,234", DecimalSeparator::Point, 123400},
        {u"1,234", DecimalSeparator::Comma, 123},
        {u"1 234,5", DecimalSeparator::Comma, 123450},
        {u"1.005", DecimalSeparator::Point, 101},
        {u"12,34,5", DecimalSeparator::Point, std::nullopt},
        {u"abc", DecimalSeparator::Point, std::nullopt},
        {u"(-5)", DecimalSeparator::Point, std::nullopt},
        {u"$", DecimalSeparator::Point, std::nullopt},
    };
    // Parentheses negate, "(45.00)" giving -4500, but "(-5)" is refused, as are bad grouping,
    // words and a currency sign alone.
    for (const Money& amount : money)
        EXPECT_EQ(readCents(amount.text, amount.separator), amount.cents)
            << QString::fromUtf16(amount.text).toStdString();

    // A minutes form fixes the meaning whatever the hint: "0:14,872" is 14.872 under Point.
    EXPECT_EQ(readTime(u"0:14,872", DecimalSeparator::Point), 14.872F);
    EXPECT_EQ(readTime(u"1:02.5", DecimalSeparator::Point), 62.5F);
    EXPECT_EQ(readTime(u"14.872s", DecimalSeparator::Point), 14.872F);
    // Unlike money, "1,234" as a time is 1.234 seconds even under Point.
    EXPECT_EQ(readTime(u"1,234", DecimalSeparator::Point), 1.234F);
    // "NT" reads as 0, the time the broken-rows case shows refused.
    EXPECT_EQ(readTime(u"NT", DecimalSeparator::Point), 0.0F);
    // 75 seconds cannot follow minutes, so there is no time.
    EXPECT_FALSE(readTime(u"1:75", DecimalSeparator::Point));
    EXPECT_EQ(readPoints(u"78,5", DecimalSeparator::Comma), 78.5F);
    EXPECT_FALSE(readPoints(u"7e2", DecimalSeparator::Point));
    // Two digits after a comma prove a decimal comma; three could be thousands, so "14,872" proves
    // nothing; two points can only be thousands, so "1.234.567" proves a comma.
    EXPECT_EQ(provenSeparator(u"14,87"), DecimalSeparator::Comma);
    EXPECT_FALSE(provenSeparator(u"14,872"));
    EXPECT_EQ(provenSeparator(u"1.234.567"), DecimalSeparator::Comma);
}
} // namespace
