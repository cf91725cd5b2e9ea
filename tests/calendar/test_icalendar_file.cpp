/*
 * These tests check ICalendarWriter. A calendar built from sample entries is written to a
 * temporary file and read back by an external Python script, whose path and interpreter come from
 * the build as DEBIAN_PYTHON and READ_ICS. The script reports properties, times, alarms and errors
 * as JSON, which the tests compare with expected values. Other tests call the static helpers
 * directly: line folding at 75 octets, TEXT escaping, and uid stability across stamps and books.
 */
#include "ICalendarWriter.h"
#include "SeasonEntryMaker.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {
// The DTSTAMP of every event, given in UTC. Reminders for closings and deadlines already past this
// moment are left out.
const QDateTime kStamp(QDate(2026, 12, 16), QTime(5, 0), Qt::UTC);
// The book name feeds the uid, so different books give different uids for the same entry.
const QString kBook = QStringLiteral("O-1 Jane Doe");

// A name with every character a TEXT value must escape, a line break and characters beyond ASCII.
const QString kHardRodeo = QStringLiteral("Frontier Days; Night Show, \"Xtreme\" \\ Finals\nRenée's 🐎 Rodeo");
// Long enough that the DESCRIPTION property must fold over at least three physical lines.
const QString kLongAssociations = QStringLiteral(
    "PRCA, WPRA, NBHA, IPRA, CPRA, Women's Rodeo World Championship qualifier, Ram National Circuit Finals "
    "qualifier, Wrangler Champions Challenge");

// Alarm triggers come back as absolute UTC date-times. This builds the expected text in the
// reader's form from a local moment.
QString utcText(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

// Six entries give five events, because E-4 has no performance. The events follow list order: E-1,
// E-2, E-3, E-5, E-6.
QList<SeasonEntry> seasonEntries()
{
    SeasonEntry hard =
        makeEntry("E-1", EntryStatus::Entered, {at(2027, 7, 2, 17), at(2027, 7, 3, 12), at(2027, 7, 4, 19, 30)});
    hard.rodeo = kHardRodeo;
    hard.contestant = QStringLiteral("Zoë \"Rowdy\" O'Hara, Jr.; 🤠");
    hard.city = QStringLiteral("Cheyenne, WY; Arena 2");
    hard.associations = kLongAssociations;
    hard.draw = QStringLiteral("12th");
    hard.horse = QStringLiteral("Dusty");
    hard.partner = QStringLiteral("Sam Roe");
    // 125000 cents appears in the description as "$1,250.00".
    hard.feeCents = 125000;

    SeasonEntry slackDay = makeEntry("E-2", EntryStatus::Planned, {at(2027, 6, 20), {}, at(2027, 7, 3), true});
    SeasonEntry rainedOut =
        makeEntry("E-3", EntryStatus::Cancelled, {at(2027, 7, 20, 17), at(2027, 7, 25, 12), at(2027, 8, 1, 20)});
    SeasonEntry noPerformance = makeEntry("E-4", EntryStatus::Entered, {at(2027, 7, 20, 17), {}, {}});
    // Closed before the file is made: no reminder of it.
    SeasonEntry ran =
        makeEntry("E-5", EntryStatus::Ran, {at(2026, 12, 10, 17), at(2026, 12, 19, 18), at(2026, 12, 20, 19)});
    // Without a city the event has no LOCATION at all.
    ran.city.clear();
    SeasonEntry slackTimed = makeEntry("E-6", EntryStatus::DrawnOut, {{}, {}, at(2027, 7, 10, 8), true});
    return {hard, slackDay, rainedOut, noPerformance, ran, slackTimed};
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning void.
// On failure this returns whatever object parsing gave.
QJsonObject readBack(const QByteArray& calendar)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("season.ics")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendar);
    file.close();
    QProcess reader;
    reader.start(QStringLiteral(DEBIAN_PYTHON), {QStringLiteral(READ_ICS), file.fileName()});
    // Waits up to 60 seconds for the script. A timeout fails the test, but the output is still
    // read.
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A date or date-time in the reader's JSON shape. utc is true only for values written in UTC.
QJsonObject moment(const char* kind, const QString& value, bool utc)
{
    return {{"kind", QString::fromLatin1(kind)}, {"value", value}, {"utc", utc}};
}

// Every alarm must be a DISPLAY alarm. Only the triggers are collected, in file order.
QJsonArray triggersOf(const QJsonObject& event)
{
    QJsonArray triggers;
    for (const QJsonValue& alarm : event.value("alarms").toArray()) {
        EXPECT_EQ(alarm["action"].toString(), "DISPLAY");
        triggers.append(alarm["trigger"].toObject());
    }
    return triggers;
}
} // namespace

TEST(ICalendarFileTest, ACalendarParserReadsEveryPerformanceWithItsTextsTimesAndReminders)
{
    const QList<SeasonEntry> entries = seasonEntries();
    const ICalendarWriter writer(kBook, kStamp);

    const QJsonObject calendar = readBack(writer.calendar(entries));

    EXPECT_EQ(calendar["errors"].toArray(), QJsonArray());
    EXPECT_EQ(calendar["version"].toString(), "2.0");
    EXPECT_FALSE(calendar["prodid"].toString().isEmpty());
    EXPECT_EQ(calendar["calscale"].toString(), "GREGORIAN");
    const QJsonArray events = calendar["events"].toArray();
    ASSERT_EQ(events.size(), 5);
    const QJsonObject hard = events[0].toObject();
    const QJsonObject slackDay = events[1].toObject();
    const QJsonObject rainedOut = events[2].toObject();
    const QJsonObject ran = events[3].toObject();
    const QJsonObject slackTimed = events[4].toObject();
    const QStringList ids{"E-1", "E-2", "E-3", "E-5", "E-6"};
    for (int at = 0; at < events.size(); ++at) {
        // Skips entry index 3 (E-4), which produces no event, so events 3 and 4 map to entries 4
        // and 5.
        EXPECT_EQ(events[at]["uid"].toString(), writer.uid(entries.at(at < 3 ? at : at + 1)));
        EXPECT_TRUE(events[at]["uid"].toString().startsWith(ids.at(at) + '-'));
        EXPECT_EQ(events[at]["stamp"].toObject(), moment("date-time", "2026-12-16T05:00:00+00:00", true));
    }

    EXPECT_EQ(hard["summary"].toString(),
              kHardRodeo + " - Barrel Racing - " + QStringLiteral("Zoë \"Rowdy\" O'Hara, Jr.; 🤠"));
    EXPECT_EQ(hard["location"].toString(), "Cheyenne, WY; Arena 2");
    EXPECT_EQ(hard["description"].toString(), "Associations: " + kLongAssociations +
                                                  "\nDraw: 12th\nHorse: Dusty\nPartner: Sam Roe\nFee: "
                                                  "$1,250.00\nStatus: Entered");
    // The performance time is written without a zone, as floating local time.
    EXPECT_EQ(hard["start"].toObject(), moment("date-time", "2027-07-04T19:30:00", false));
    // A timed performance lasts two hours.
    EXPECT_EQ(hard["duration_seconds"].toInt(), 2 * 3600);
    // Only cancelled entries carry a STATUS property.
    EXPECT_TRUE(hard["status"].isNull());
    // A day before the closing and before the deadline.
    EXPECT_EQ(triggersOf(hard), (QJsonArray{moment("date-time", utcText(at(2027, 7, 1, 17)), true),
                                            moment("date-time", utcText(at(2027, 7, 2, 12)), true)}));
    const QJsonArray hardAlarms = hard["alarms"].toArray();
    EXPECT_TRUE(hardAlarms[0]["description"].toString().startsWith("Entries close on 7/2/2027 "));
    EXPECT_TRUE(hardAlarms[0]["description"].toString().endsWith(": " + hard["summary"].toString()));
    EXPECT_TRUE(hardAlarms[1]["description"].toString().startsWith("Call-back or draw-out deadline on 7/3/2027 "));

    // Slack known by its day: an all-day event; the closing known by its day: reminded the morning before.
    EXPECT_EQ(slackDay["summary"].toString(), "Cody Stampede - Barrel Racing - Jane Doe (slack)");
    EXPECT_EQ(slackDay["location"].toString(), "Cody");
    EXPECT_EQ(slackDay["description"].toString(), "Status: Planned");
    EXPECT_EQ(slackDay["start"].toObject(), moment("date", "2027-07-03", false));
    EXPECT_EQ(slackDay["end"].toObject(), moment("date", "2027-07-04", false));
    // The closing is known only by its date, 20 June, so the reminder fires at 09:00 the day
    // before.
    EXPECT_EQ(triggersOf(slackDay), QJsonArray{moment("date-time", utcText(at(2027, 6, 19, 9)), true)});
    EXPECT_EQ(slackDay["alarms"][0]["description"].toString(),
              "Entries close on 6/20/2027: Cody Stampede - Barrel Racing - Jane Doe (slack)");

    EXPECT_EQ(rainedOut["status"].toString(), "CANCELLED");
    EXPECT_EQ(rainedOut["start"].toObject(), moment("date-time", "2027-08-01T20:00:00", false));
    // A cancelled entry gets no reminders, even though its closing and deadline lie after the
    // stamp.
    EXPECT_EQ(triggersOf(rainedOut), QJsonArray());

    EXPECT_TRUE(ran["location"].isNull());
    EXPECT_EQ(ran["description"].toString(), "Status: Ran");
    // E-5's closing on 10 December precedes the stamp and is dropped. Its 19 December deadline is
    // reminded at 18:00 on the 18th, even though the entry already ran.
    EXPECT_EQ(triggersOf(ran), QJsonArray{moment("date-time", utcText(at(2026, 12, 18, 18)), true)});

    // Slack with a time keeps it.
    EXPECT_EQ(slackTimed["start"].toObject(), moment("date-time", "2027-07-10T08:00:00", false));
    EXPECT_EQ(slackTimed["summary"].toString(), "Cody Stampede - Barrel Racing - Jane Doe (slack)");
    EXPECT_EQ(slackTimed["description"].toString(), "Status: Drawn out");
}

TEST(ICalendarFileTest, LinesEndInCrLfAndFoldWithinSeventyFiveOctetsNeverInsideACharacter)
{
    const QByteArray calendar = ICalendarWriter(kBook, kStamp).calendar(seasonEntries());

    // The file ends with one CRLF after END:VCALENDAR.
    ASSERT_TRUE(calendar.endsWith("END:VCALENDAR\r\n"));
    // Every LF is part of a CRLF, and every CR is too, so no bare line break of either kind
    // appears.
    EXPECT_EQ(calendar.count('\n'), calendar.count("\r\n"));
    EXPECT_EQ(calendar.count('\r'), calendar.count("\r\n"));
    // Dropping the final CRLF before splitting avoids an empty last piece. chop(1) then removes
    // each line's CR.
    const QList<QByteArray> lines = calendar.chopped(2).split('\n');
    int descriptionLines = 0;
    bool inDescription = false;
    for (QByteArray line : lines) {
        line.chop(1);
        EXPECT_LE(line.size(), 75) << line.toStdString();
        const bool continuation = line.startsWith(' ');
        if (continuation) {
            // A continuation starts with one blank. The octet after it must not be a UTF-8
            // continuation byte (10xxxxxx), which would mean a character had been split.
            EXPECT_NE(static_cast<unsigned char>(line.at(1)) & 0xC0, 0x80) << line.toStdString();
        }
        // Each physical line is whole UTF-8 in itself.
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line);
        // Counts the DESCRIPTION line and its continuation lines.
        inDescription = line.startsWith("DESCRIPTION:Associations") || (inDescription && continuation);
        if (inDescription)
            ++descriptionLines;
    }
    EXPECT_GE(descriptionLines, 3);
}

TEST(ICalendarFileTest, FoldingKeepsEveryOctetAndBacksOffToAWholeCharacter)
{
    struct Case {
        const char* what;
        QByteArray line;
        std::vector<int> lengths;
    };
    const QByteArray e = QStringLiteral("é").toUtf8();
    const QByteArray horse = QStringLiteral("🐎").toUtf8();
    // Lengths include a continuation's leading blank. For 76 octets, 75 fit and the blank plus one
    // octet makes 2. For 74 + "é", the two-octet character would end at octet 76, so the line
    // backs off to 74 and the next is blank + 2 + "b" = 4. 71 + "🐎" ends exactly at 75. An empty
    // line still gives one empty line.
    const std::vector<Case> cases{
        {"fits", QByteArray(75, 'a'), {75}},
        {"one octet over", QByteArray(76, 'a'), {75, 2}},
        {"continuations hold 74 after their blank", QByteArray(75 + 74 + 1, 'a'), {75, 75, 2}},
        {"two-octet character across the edge", QByteArray(74, 'a') + e + "b", {74, 4}},
        {"four-octet character across the edge", QByteArray(73, 'a') + horse, {73, 5}},
        {"four-octet character ending on the edge", QByteArray(71, 'a') + horse + "b", {75, 2}},
        {"empty", QByteArray(), {0}},
    };
    for (const Case& fold : cases) {
        SCOPED_TRACE(fold.what);
        const QByteArray folded = ICalendarWriter::foldedLine(fold.line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        const QList<QByteArray> lines = folded.chopped(2).split('\n');
        std::vector<int> lengths;
        for (const QByteArray& line : lines)
            lengths.push_back(static_cast<int>(line.size()) - (line.endsWith('\r') ? 1 : 0));
        EXPECT_EQ(lengths, fold.lengths);
        // Removing every fold restores the input exactly, so folding never drops or adds an octet.
        EXPECT_EQ(QByteArray(folded).replace("\r\n ", "").chopped(2), fold.line);
    }
}

TEST(ICalendarFileTest, TextValuesEscapeTheirSeparatorsAndLineBreaks)
{
    // Comma, semicolon and backslash are escaped. LF, CRLF and lone CR all become \n. Tab is kept.
    // Other control characters, including DEL, are dropped. Quotes, colons and non-ASCII text pass
    // unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {"Cody, WY; arena \\ 2", "Cody\\, WY\\; arena \\\\ 2"},
        {"one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
        {"tab\tkept, bell\a and NUL" + QString(QChar(0)) + " dropped\x7f", "tab\tkept\\, bell and NUL dropped"},
        {"Renée 🐎 \"quoted\" :colon", "Renée 🐎 \"quoted\" :colon"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(ICalendarWriter::escapedText(text), escaped) << text.toStdString();
}

TEST(ICalendarFileTest, AnEntryKeepsItsUidAcrossExportsAndBooksKeepTheirsApart)
{
    const SeasonEntry entry = seasonEntries().first();
    const QString uid = ICalendarWriter(kBook, kStamp).uid(entry);

    // The uid is the entry ID, a hyphen, 16 lowercase hex digits and "@spurvane".
    EXPECT_TRUE(QRegularExpression("^E-1-[0-9a-f]{16}@spurvane$").match(uid).hasMatch()) << uid.toStdString();
    // The stamp does not affect the uid, so re-exports update the same events. The book and the
    // entry do affect it.
    EXPECT_EQ(ICalendarWriter(kBook, kStamp.addDays(30)).uid(entry), uid);
    EXPECT_NE(ICalendarWriter("O-1 John Doe", kStamp).uid(entry), uid);
    EXPECT_NE(ICalendarWriter(kBook, kStamp).uid(seasonEntries().at(1)), uid);
}

TEST(ICalendarFileTest, NoPerformanceGivenIsACalendarWithoutEvents)
{
    // An entry with only a closing still yields a valid calendar, just one without events.
    const QList<SeasonEntry> entries{makeEntry("E-4", EntryStatus::Entered, {at(2027, 7, 20, 17), {}, {}})};

    const QJsonObject calendar = readBack(ICalendarWriter(kBook, kStamp).calendar(entries));

    EXPECT_EQ(calendar["version"].toString(), "2.0");
    EXPECT_EQ(calendar["events"].toArray(), QJsonArray());
}
