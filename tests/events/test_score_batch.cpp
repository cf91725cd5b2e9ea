// Scores brought in with the new contestants they name: all of them in one transaction, or nothing at all.
#include "FaultyVfs.h"
#include "LibraryFixture.h"

#include <QMap>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Alias for the library's prize limit in cents, so the cases below can sit exactly on it
// (accepted) or one cent past it either way (refused).
constexpr qint64 kMostCents = _rodeo::kMostCents;

// Builds a new contestant's 13-entry text array with first, middle and last name at 0–2 and city
// at 5, leaving the rest empty. An array of 12 is refused by the batch, as a case below shows.
QStringList newContestant(const QString& first, const QString& middle, const QString& last,
                          const QString& city = QString())
{
    QStringList text(13);
    text[0] = first;
    text[1] = middle;
    text[2] = last;
    text[5] = city;
    return text;
}

// Builds a score row whose 12 text slots hold the contestant name at 0, event at 1, place at 2,
// score type at 9 and contestant ID at 11. With an empty ID the row must be linked by name to one
// of the batch's new contestants.
_rodeo::BatchRow scoreRow(const QString& contestant, const QString& contestantID, const QString& scoreType,
                          float points, float time, qint64 prizeCents, const QDateTime& date)
{
    _rodeo::BatchRow row;
    row.strText = QStringList(12);
    row.strText[0] = contestant;
    row.strText[1] = QStringLiteral("Bull Riding");
    row.strText[2] = QStringLiteral("Cody, WY");
    row.strText[9] = scoreType;
    row.strText[11] = contestantID;
    row.pointScore = points;
    row.timeScore = time;
    row.amountCents = prizeCents;
    row.datDate = date;
    return row;
}

// Fixed midnight day used as the score date; manyScores counts back from it, so dates stay the
// same between runs.
const QDateTime kDay(QDate(2025, 7, 4), QTime(0, 0));

// Each test starts from a book holding contestant C-2 "Sean Hara" and exactly one score S-1. That
// is why the score counts below expect 1 after any refused or cancelled batch.
class ScoreBatchTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A failed assertion in the base setup leaves no usable library, so stop before touching
        // data.
        if (HasFatalFailure())
            return;
        // Seed the fixed contestant and score that the rows below link to by ID C-2.
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        ASSERT_TRUE(data->AddScoreExact(scoreText("S-1", "C-2", "Sean Hara"), 80, 0, 500, kDay));
        // Taken after seeding, so a batch that adds nothing leaves the contestant count equal to
        // this.
        contestantsBefore = count("tblContestants");
    }

    // Contestant count right after SetUp, compared after each batch that must add nothing.
    int contestantsBefore = 0;

    // The table name is spliced into the SQL text, so it is only ever given fixed names here.
    int count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }

    // The batch with its scores handed over one at a time, as the import hands them; asked counts the rows asked.
    bool addScores(const QList<QStringList>& contestants, const QList<_rodeo::BatchRow>& rows,
                   const std::function<bool(qsizetype)>& progress = {}, qsizetype* asked = nullptr)
    {
        // Index of the next row to hand out; once the call returns it equals the number of rows
        // AddScoreBatch asked for.
        qsizetype next = 0;
        // The row source copies one row per call and always returns true, so any stop comes from
        // the library or from progress.
        const bool added = data->AddScoreBatch(
            contestants, rows.size(),
            [&](_rodeo::BatchRow* row) {
                *row = rows.at(next++);
                return true;
            },
            progress);
        // asked is optional; only tests that check how many rows were pulled pass it.
        if (asked)
            *asked = next;
        return added;
    }

    // Every score of the book by its ScoreID, as the library reads them.
    QMap<QString, QVariantMap> scoresByID()
    {
        // The map is keyed by ScoreID text, so its keys sort as strings: S-1 before S-41 through
        // S-44.
        QMap<QString, QVariantMap> scores;
        const RecordSetPtr rows = data->LoadScores();
        EXPECT_TRUE(rows);
        // The rows check keeps a null record set from being read after the failed EXPECT above;
        // the result is then an empty map.
        for (int r = 0; rows && r < rows->rowCount(); ++r) {
            QVariantMap fields;
            for (int c = 0; c < rows->columnNames().size(); ++c)
                fields.insert(rows->columnNames().at(c), rows->value(r, c));
            scores.insert(fields.value(QStringLiteral("ScoreID")).toString(), fields);
        }
        return scores;
    }

    // Many scores of the book's own contestant.
    static QList<_rodeo::BatchRow> manyScores(int total)
    {
        // Every row names C-2 by ID. Points cycle 60–89 (n % 30), the prize is n cents, and the
        // date steps back n % 400 days from kDay.
        QList<_rodeo::BatchRow> rows;
        for (int n = 0; n < total; ++n)
            rows << scoreRow("Sean Hara", "C-2", "Points", 60 + n % 30, 0, n, kDay.addDays(-n % 400));
        return rows;
    }
};

TEST_F(ScoreBatchTest, NewContestantsAndTheirScoresAreStoredWithEveryFieldAndFreshIdentifiers)
{
    // Numbers some other row holds are never handed out again: a money entry names S-40 and C-30.
    direct(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, "
                          "ScoreID) VALUES ('M-1', 'C-30', 'Gone Rider', '2025-01-02T00:00:00', 'Fuel', 100, 'S-40')"));
    // Highest contestant row before the import, so the query below selects only the contestants
    // this batch adds.
    const qlonglong lastRow = scalar("SELECT max(ID) FROM tblContestants").toLongLong();
    // Amy's padded first and last names must come back trimmed, and the empty middle name must not
    // leave a double space in "Amy Lee".
    const QList<QStringList> contestants{newContestant("Ty", "J", "O'Dell", "Cody"),
                                         newContestant("  Amy ", "", "Lee  ", "Guthrie")};
    // The name differs from "Ty O'Dell" only in case and surrounding spaces, and the ID is empty.
    // This row therefore links by name and stores the book's spelling. The prize of -12345678
    // cents and a leap-day time are kept exactly.
    _rodeo::BatchRow full = scoreRow("  ty O'DELL ", QString(), "Points", 87.65432f, 0, -12345678,
                                     QDateTime(QDate(2024, 2, 29), QTime(19, 30)));
    // Filling slots 1–8 lets the loop at the text columns check that each slot lands in its own
    // column.
    full.strText[1] = QStringLiteral("Saddle Bronc");
    full.strText[2] = QStringLiteral("Pendleton, OR");
    full.strText[3] = QStringLiteral("Night Fire");
    full.strText[4] = QStringLiteral("1st");
    full.strText[5] = QStringLiteral("Buckle");
    full.strText[6] = QStringLiteral("Blue");
    full.strText[7] = QStringLiteral("Ty's brother");
    full.strText[8] = QStringLiteral("rain, \"deep\" ground");
    // "AMY LEE" and "amy lee" both link to the one new contestant C-32. The third row links by ID
    // to the fixture's C-2. Prizes of exactly plus and minus kMostCents are accepted.
    const QList<_rodeo::BatchRow> rows{
        full,
        scoreRow("AMY LEE", QString(), "Time", 0, 14.872f, kMostCents, kDay),
        scoreRow("Sean Hara", "C-2", "Points", 0.0001234567f, 0, 1, kDay.addDays(-1)),
        scoreRow("amy lee", QString(), "Time", 0, 1234.567f, -kMostCents, kDay.addDays(-2)),
    };
    // Filled by addScores with the number of rows the library pulled from the source.
    qsizetype asked = 0;
    ASSERT_TRUE(addScores(contestants, rows, {}, &asked));
    // Each row is asked for exactly once, no more and no fewer.
    EXPECT_EQ(asked, rows.size());
    // A successful batch shows no message box.
    EXPECT_TRUE(prompt.boxes.isEmpty());

    // The money entry's C-30 pushes the new contestants to C-31 and C-32, in the order they were
    // given.
    EXPECT_EQ(scalar("SELECT group_concat(ContestantID || '|' || FName || '|' || MName || '|' || LName || '|' || "
                     "Contestant || '|' || City, ';') FROM (SELECT * FROM tblContestants WHERE ID > ? ORDER BY ID)",
                     {lastRow})
                  .toString(),
              QStringLiteral("C-31|Ty|J|O'Dell|Ty O'Dell|Cody;C-32|Amy||Lee|Amy Lee|Guthrie"));

    const QMap<QString, QVariantMap> scores = scoresByID();
    // S-40 in tblMoney pushes the four new scores to S-41 through S-44, numbered in row order.
    ASSERT_EQ(scores.keys(), (QStringList{"S-1", "S-41", "S-42", "S-43", "S-44"}));
    const QVariantMap first = scores.value("S-41");
    // Linked by name, the score carries its contestant's name as the book holds it.
    const QStringList textColumns{"ContestantID", "Contestant", "EventType", "City",  "Animal",   "Place",
                                  "OtherAward",   "Horse",      "Partner",   "Notes", "ScoreType"};
    const QStringList expectedText{"C-31",   "Ty O'Dell", "Saddle Bronc", "Pendleton, OR",         "Night Fire", "1st",
                                   "Buckle", "Blue",      "Ty's brother", "rain, \"deep\" ground", "Points"};
    for (int i = 0; i < textColumns.size(); ++i)
        EXPECT_EQ(first.value(textColumns[i]).toString(), expectedText[i]) << textColumns[i].toStdString();

    const struct {
        const char* scoreID;
        const char* contestantID;
        const char* contestant;
        const char* scoreType;
        double points;
        double time;
        qint64 prizeCents;
        QDateTime date;
    } expected[] = {
        {"S-41", "C-31", "Ty O'Dell", "Points", 87.65432, 0, -12345678, QDateTime(QDate(2024, 2, 29), QTime(19, 30))},
        {"S-42", "C-32", "Amy Lee", "Time", 0, 14.872, kMostCents, kDay},
        {"S-43", "C-2", "Sean Hara", "Points", 0.0001234567, 0, 1, kDay.addDays(-1)},
        {"S-44", "C-32", "Amy Lee", "Time", 0, 1234.567, -kMostCents, kDay.addDays(-2)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.scoreID);
        const QVariantMap score = scores.value(e.scoreID);
        EXPECT_EQ(score.value("ContestantID").toString(), QString(e.contestantID));
        EXPECT_EQ(score.value("Contestant").toString(), QString(e.contestant));
        EXPECT_EQ(score.value("ScoreType").toString(), QString(e.scoreType));
        // Seven significant digits, as the score forms store a single-precision number.
        EXPECT_EQ(score.value("PointScore").toDouble(), e.points);
        EXPECT_EQ(score.value("TimeScore").toDouble(), e.time);
        // AwardAmount reads in whole currency units (500 cents shows as 5.0 in the next test), so
        // it is scaled back to cents. llround absorbs the binary fraction of values such as
        // -123456.78.
        EXPECT_EQ(std::llround(score.value("AwardAmount").toDouble() * 100), e.prizeCents);
        // The full date and time survive, including the 19:30 on the leap day.
        EXPECT_EQ(score.value("EventDate").toDateTime(), e.date);
    }

    // The identifiers the forms make next are held by no row.
    const struct {
        // Record set holding the forms' current counter for one identifier kind.
        RecordSetPtr counter;
        const char* field;
        const char* prefix;
        const char* held;
    } next[] = {
        {data->FetchScoreID(), "NewScoreID", "S-", "SELECT count(*) FROM tblScores WHERE ScoreID = ?"},
        {data->FetchContestantID(), "NewContestantID", "C-",
         "SELECT count(*) FROM tblContestants WHERE ContestantID = ?"},
    };
    for (const auto& n : next) {
        // The counter must exist and hold a row before its field is read.
        ASSERT_TRUE(n.counter && !n.counter->isEOF());
        // The forms' next identifier is the counter plus one with its prefix; a counter of n gives
        // S-(n+1). No stored row may already hold it.
        const QString identifier = n.prefix + QString::number(n.counter->field(n.field).toLongLong() + 1);
        EXPECT_EQ(scalar(n.held, {identifier}).toInt(), 0) << identifier.toStdString();
    }
}

// Through the batches of one table, scores go to contestants the book holds, checked as the add form checks them.
TEST_F(ScoreBatchTest, TheTableBatchesAddScoresOfTheBooksContestants)
{
    const QList<_rodeo::BatchRow> rows{scoreRow("Sean Hara", "C-2", "Points", 71, 0, 2500, kDay),
                                       scoreRow("Sean Hara", "C-2", "Time", 0, 9.5f, 0, kDay)};
    // The same two rows go in twice, once through AddBatch and once through AddBatchRows with a
    // row source, so four scores are added in all.
    ASSERT_TRUE(data->AddBatch(_rodeo::BatchTable::Scores, rows, {}));
    qsizetype next = 0;
    ASSERT_TRUE(data->AddBatchRows(_rodeo::BatchTable::Scores, rows.size(),
                                   [&](_rodeo::BatchRow* row) {
                                       *row = rows.at(next++);
                                       return true;
                                   },
                                   {}));
    // S-1 is the fixture's score; AddBatch adds S-2 and S-3, AddBatchRows adds S-4 and S-5.
    // Amounts read in units, so 2500 cents shows as 25.0.
    EXPECT_EQ(scalar("SELECT group_concat(ScoreID || ' ' || ContestantID || ' ' || PointScore || ' ' || TimeScore || "
                     "' ' || AwardAmount, ';') FROM (SELECT * FROM tblScores ORDER BY ID)")
                  .toString(),
              QStringLiteral("S-1 C-2 80.0 0.0 5.0;S-2 C-2 71.0 0.0 25.0;S-3 C-2 0.0 9.5 0.0;S-4 C-2 71.0 0.0 25.0;"
                             "S-5 C-2 0.0 9.5 0.0"));

    // Without new contestants there is no name to link by, and a row without its contestant is refused.
    prompt.boxes.clear();
    // A row with an empty ID and no new contestants is refused with one box naming the contestant;
    // the five scores stay as they were.
    EXPECT_FALSE(
        data->AddBatch(_rodeo::BatchTable::Scores, {scoreRow("Sean Hara", QString(), "Points", 1, 0, 0, kDay)}, {}));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("Sean Hara"))) << prompt.boxes[0].text.toStdString();
    EXPECT_EQ(count("tblScores"), 5);
}

// A refused row anywhere in the batch, or a refused new contestant, adds nothing at all and tells the user why.
TEST_F(ScoreBatchTest, ARefusedRowOrContestantAddsNothingAndSaysWhy)
{
    // This row links by name, with no ID, to the new contestant Ty Dell that every case supplies.
    const _rodeo::BatchRow good = scoreRow("ty dell", QString(), "Points", 75, 0, 100, kDay);
    // Each case pairs a bad row or contestant list with text the single message box must contain.
    // An empty told matches any message, so those cases check only that one box appears.
    const struct {
        const char* name;
        QList<QStringList> contestants;
        _rodeo::BatchRow bad;
        QString told;
    } cases[] = {
        {"a name no new contestant has",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Nobody Here", QString(), "Points", 70, 0, 0, kDay),
         "Nobody Here"},
        {"a contestant the book lacks",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Sean Hara", "C-99", "Points", 70, 0, 0, kDay),
         "C-99"},
        {"a prize above the limit",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Sean Hara", "C-2", "Points", 70, 0, kMostCents + 1, kDay),
         "awardCents"},
        {"a prize below the limit",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Sean Hara", "C-2", "Points", 70, 0, -kMostCents - 1, kDay),
         "awardCents"},
        {"a score that is not a number",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Sean Hara", "C-2", "Points", std::nanf(""), 0, 0, kDay),
         "sngPointScore"},
        {"no date",
         {newContestant("Ty", "", "Dell")},
         scoreRow("Sean Hara", "C-2", "Points", 70, 0, 0, QDateTime()),
         "datDate"},
        {"a score array too short",
         {newContestant("Ty", "", "Dell")},
         [] {
             // Dropping the last slot leaves 11 text entries, one short of what scoreRow builds.
             _rodeo::BatchRow row = scoreRow("Sean Hara", "C-2", "Points", 70, 0, 0, kDay);
             row.strText.removeLast();
             return row;
         }(),
         ""},
        {"a name two new contestants share",
         {newContestant("Ty", "", "Dell"), newContestant("TY", "", "DELL ")},
         good,
         "ty dell"},
        {"a new contestant's array too short",
         {newContestant("Ty", "", "Dell"), QStringList(12)},
         scoreRow("Sean Hara", "C-2", "Points", 70, 0, 0, kDay),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.boxes.clear();
        // The counts are taken inside the loop so each case is checked on its own.
        const int contestantsBefore = count("tblContestants");
        const int scoresBefore = count("tblScores");
        // The bad row comes after rows already written inside the transaction.
        EXPECT_FALSE(addScores(c.contestants, {good, good, c.bad, good}));
        // Exactly one box: the refusal is reported once, not once per row.
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes[0].text.contains(c.told)) << prompt.boxes[0].text.toStdString();
        EXPECT_EQ(count("tblContestants"), contestantsBefore);
        EXPECT_EQ(count("tblScores"), scoresBefore);
    }
}

// A cancel at any point, from the progress or from the rows' source, adds nothing and is not reported.
TEST_F(ScoreBatchTest, ACancelAtAnyPointAddsNothingAndSaysNothing)
{
    // 600 rows, enough for the progress to be called at several counts before the commit.
    const QList<_rodeo::BatchRow> rows = manyScores(600);
    const struct {
        const char* name;
        qsizetype stopAtProgress;
    } cases[] = {{"at the first call", 0}, {"at a later call", 500}, {"at the call before the commit", 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<qsizetype> told;
        EXPECT_FALSE(addScores({newContestant("Ty", "", "Dell")}, rows, [&](qsizetype done) {
            told << done;
            // Returns false only at the chosen count, true before it.
            return done != c.stopAtProgress;
        }));
        // The last report is the one that cancelled, so progress is not called again after a
        // false.
        EXPECT_EQ(told.last(), c.stopAtProgress);
        EXPECT_EQ(count("tblContestants"), contestantsBefore);
        // Only the fixture's S-1 remains: the new contestant and the rows written so far are
        // undone.
        EXPECT_EQ(count("tblScores"), 1);
    }
    // The source of the rows gives up halfway.
    qsizetype asked = 0;
    // The source fills the row and then returns false on its 300th call, which cancels the batch.
    EXPECT_FALSE(data->AddScoreBatch({newContestant("Ty", "", "Dell")}, rows.size(),
                                     [&](_rodeo::BatchRow* row) {
                                         *row = rows.at(asked);
                                         return ++asked < 300;
                                     },
                                     {}));
    // No row is asked for after the source returns false.
    EXPECT_EQ(asked, 300);
    // A cancel is not reported, unlike a refusal or a failed write.
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(count("tblContestants"), contestantsBefore);
    EXPECT_EQ(count("tblScores"), 1);

    // The same rows, left to run, add every one.
    ASSERT_TRUE(addScores({newContestant("Ty", "", "Dell")}, rows));
    // All 600 rows plus the fixture's S-1.
    EXPECT_EQ(count("tblScores"), 601);
}

// A write that fails halfway, inside the transaction or at its commit, adds nothing and is told once.
TEST_F(ScoreBatchTest, AWriteThatFailsAddsNothingAndIsToldOnce)
{
    QList<_rodeo::BatchRow> rows = manyScores(500);
    // Slot 8 is the Notes column, so the trigger below aborts only the 301st insert, after 300
    // rows are already written in the transaction.
    rows[300].strText[8] = QStringLiteral("fault here");
    // The order matters: the false pass creates the trigger, and the true pass drops it before it
    // can block every later run.
    for (const bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "at the commit" : "at the 301st score");
        prompt.boxes.clear();
        // In the commit pass every insert succeeds, and the failure comes from the file layer
        // instead.
        if (atCommit) {
            direct(QStringLiteral("DROP TRIGGER injectedFault;"));
            FaultyVfs::install();
            FaultyVfs::arm(FaultyVfs::Fault::Write, 1);
        } else {
            direct(QStringLiteral("CREATE TRIGGER injectedFault BEFORE INSERT ON tblScores WHEN NEW.Notes = "
                                  "'fault here' BEGIN SELECT RAISE(ABORT, 'injected fault'); END;"));
        }
        EXPECT_FALSE(addScores({newContestant("Ty", "", "Dell")}, rows));
        if (atCommit) {
            // fired shows the armed fault really happened. The file layer is then restored before
            // the checks below read the book.
            EXPECT_TRUE(FaultyVfs::fired());
            FaultyVfs::disarm();
            FaultyVfs::uninstall();
        }
        ASSERT_EQ(prompt.boxes.size(), 1);
        // Only the trigger's message text is known, so only that pass checks the wording.
        if (!atCommit) {
            EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("injected fault")))
                << prompt.boxes[0].text.toStdString();
        }
        EXPECT_EQ(count("tblContestants"), contestantsBefore);
        EXPECT_EQ(count("tblScores"), 1);
        // SQLite's integrity_check returns the single row "ok" when the file is sound after the
        // rollback.
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check;")).toString(), QStringLiteral("ok"));
    }
}

// A process killed during a large import, before or inside its commit, leaves the book as it was.
TEST_F(ScoreBatchTest, AnImportKilledMidwayLeavesTheBookAsItWas)
{
    // Fifty new contestants, Rider0 Lee to Rider49 Lee.
    QList<QStringList> contestants;
    for (int n = 0; n < 50; ++n)
        contestants << newContestant(QStringLiteral("Rider%1").arg(n), QString(), QStringLiteral("Lee"));
    QList<_rodeo::BatchRow> rows;
    // 20000 rows cycle through the fifty names in lower case, so every row links by name, ignoring
    // case.
    for (int n = 0; n < 20000; ++n)
        rows << scoreRow(QStringLiteral("rider%1 lee").arg(n % 50), QString(), "Points", 70 + n % 20, 0, n, kDay);

    for (const bool atSync : {false, true}) {
        SCOPED_TRACE(atSync ? "killed as its pages reach the file" : "killed halfway through the rows");
        // The import runs in a child process so it can be killed while the parent inspects the
        // book afterwards.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The fault file layer is installed only in the child, so the parent's later reads use
            // the normal one.
            if (atSync) {
                // The second sync comes once the journal is safe and new pages are in the book's file.
                FaultyVfs::install();
                FaultyVfs::armKill(FaultyVfs::Fault::Sync, 2);
            }
            // Without the sync fault, progress sends SIGKILL once 10000 rows are done, so no
            // cleanup or rollback code in the child runs.
            addScores(contestants, rows, [atSync](qsizetype done) {
                if (!atSync && done >= 10000)
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        // Filled by waitpid with how the child ended.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (atSync) {
            // In the sync case the child ends through an exit with kKilledStatus rather than a
            // signal, so its exit code is what is checked.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == FaultyVfs::kKilledStatus) << status;
            // The rollback journal left beside the book shows the kill came mid-commit. SQLite
            // rolls back such a journal when the book is next read, so the counts below see the
            // book as before.
            EXPECT_TRUE(QFile::exists(databasePath() + QStringLiteral("-journal")));
        } else {
            // Ended by the SIGKILL sent from progress.
            ASSERT_TRUE(WIFSIGNALED(status));
        }
        // Reading the book here, in the parent, is what triggers recovery from the left journal.
        EXPECT_EQ(count("tblContestants"), contestantsBefore);
        EXPECT_EQ(count("tblScores"), 1);
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check;")).toString(), QStringLiteral("ok"));
    }
}
} // namespace
