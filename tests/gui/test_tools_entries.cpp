// The entries for the season ahead in and out of the record book: their CSV export and Import Entries (a round trip
// that gives back every field, broken rows each named, a cancel), and Export Calendar, read back by Debian's
// iCalendar parser.
#include "test_forms_helpers.h"

#include "Csv.h"
#include "EntryCsv.h"
#include "FileChooser.h"
#include "MdiWorkspace.h"
#include "frmImportPreview.h"
#include "frmMain.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

using namespace FormTest;

namespace {
// Read as the user types them, in the forms' short form too.
TEST(EntryCsv, ReadsDatesWithAndWithoutTimesAndRefusesWhatIsNoDate)
{
    // The short forms below are written month first, so that 7/4/2027 is July 4, and the English
    // (United States) locale is set while they are read.
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    // An empty cell is expected to read as a null QDateTime, not as std::nullopt. std::nullopt is
    // kept for text that is not a date at all, such as "July 4" or the impossible "2027-02-30".
    const QDateTime none;
    // Each case pairs the typed text with readMoment's expected answer: a moment, a null moment
    // for nothing typed, or nullopt for a refusal.
    const struct {
        const char* text;
        std::optional<QDateTime> read;
    } cases[] = {
        {"", none},
        {"2027-07-04", QDateTime(QDate(2027, 7, 4), QTime(0, 0))},
        {"2027-07-04 19:30:00", QDateTime(QDate(2027, 7, 4), QTime(19, 30))},
        {"2027-07-04T19:30", QDateTime(QDate(2027, 7, 4), QTime(19, 30))},
        {" 2027-07-04  8:05 ", QDateTime(QDate(2027, 7, 4), QTime(8, 5))},
        {"7/4/2027", QDateTime(QDate(2027, 7, 4), QTime(0, 0))},
        {"7/4/2027 7:30 PM", QDateTime(QDate(2027, 7, 4), QTime(19, 30))},
        {"7/4/2027 12:15 AM", QDateTime(QDate(2027, 7, 4), QTime(0, 15))},
        {"July 4", std::nullopt},
        {"2027-02-30", std::nullopt},
        {"2027-07-04 25:00", std::nullopt},
        {"2027-07-04 19:30 tonight", std::nullopt},
    };
    // EXPECT_EQ on the optionals compares both whether a value is present and what it is. For
    // "7/4/2027 12:15 AM" the expected time is 0:15, so twelve AM must map to hour zero, not to
    // twelve.
    for (const auto& [text, read] : cases) {
        // All cases share one assertion, so the trace labels any failure with the text that was
        // being read.
        SCOPED_TRACE(text);
        EXPECT_EQ(EntryCsv::readMoment(QString::fromUtf8(text)), read);
    }
}

// Gives each test a book with contestants C-2 and C-3, the run S-1 and the money entries M-1 to
// M-3 to link entries to, plus a fresh main window.
class EntryExchangeTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // If the base setup failed fatally there is no environment to add records to, so the rest
        // is skipped.
        if (HasFatalFailure())
            return;
        // The accented names and the apostrophe let the tests check that such names survive export
        // and are matched on import.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zoë"), QStringLiteral("Ñúñez")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
        // The season's Ran entry links to this run as its score, and the broken-row test also
        // refers to S-1.
        ASSERT_TRUE(env->addRun(
            {"S-1", "C-2", "Zoë Ñúñez", "Barrel Racing", "Cody, WY", "Blue", 0, 1250.0f, QDate(2026, 7, 2)}));
        // Three money entries with the same contents but separate identifiers, so that each can be
        // linked once, as fee, fine or refund.
        for (const char* id : {"M-1", "M-2", "M-3"})
            ASSERT_TRUE(env->addMoney(QString::fromLatin1(id), QStringLiteral("C-2"), QStringLiteral("Zoë Ñúñez"),
                                      QStringLiteral("Entry Fees"), QStringLiteral("Cody, WY"), 27550,
                                      QDate(2026, 6, 1)));
        window = new frmMain;
        // Drops whatever messages the setup raised, so that lastMessage reflects only what the
        // test itself does.
        MessageBox::clearRecords();
    }

    // Builds a minimal entry: the contestant's name is derived from the identifier, "Zoë Ñúñez"
    // for C-2 and "Sean O'Hara" for any other. This matches the two contestants added in SetUp,
    // and all other fields keep their defaults.
    static _rodeo::EntryRow entry(const QString& contestantID, const QString& rodeo, const QString& status)
    {
        _rodeo::EntryRow row;
        row.contestantID = contestantID;
        row.contestant =
            contestantID == QStringLiteral("C-2") ? QStringLiteral("Zoë Ñúñez") : QStringLiteral("Sean O'Hara");
        row.rodeo = rodeo;
        row.status = status;
        return row;
    }

    // One entry in each status, with every field, awkward texts, dates with and without times, slack, the
    // smallest and largest fees and every kind of link. Their dates fall in the coming year, so that the calendar's
    // reminders are never past whenever the test runs.
    void addSeason()
    {
        // The comma, quotes and emoji in the rodeo name force CSV quoting in the export and come
        // back through the parser.
        _rodeo::EntryRow ran = entry(QStringLiteral("C-2"), QStringLiteral("Frontier Days, \"Xtreme\" Finals 🤠"),
                                     QStringLiteral("Ran"));
        ran.city = QStringLiteral("Cheyenne, WY");
        ran.associations = QStringLiteral("PRCA, WPRA");
        ran.eventType = QStringLiteral("Barrel Racing");
        ran.entriesOpen = QDateTime(QDate(m_year, 6, 1), QTime(8, 0));
        // The seconds here must survive: the export is expected to write "-06-10 17:00:30", not a
        // value cut to minutes.
        ran.entriesClose = QDateTime(QDate(m_year, 6, 10), QTime(17, 0, 30));
        ran.deadline = QDateTime(QDate(m_year, 6, 25), QTime(12, 0));
        ran.performance = QDateTime(QDate(m_year, 7, 2), QTime(19, 30));
        ran.draw = QStringLiteral("Perf 3; out 4");
        ran.feeCents = 27550;
        // A leading "=" must come back as typed; the export test reads "=Blue" out of the cell
        // unchanged.
        ran.horse = QStringLiteral("=Blue");
        ran.partner = QStringLiteral("Ty O'Dell");
        // A CRLF line break inside the notes makes the cell span lines in the file, together with
        // quotes and non-Latin text.
        ran.notes = QStringLiteral("call back by noon\r\nbring \"papers\", 漢字");
        ran.scoreID = QStringLiteral("S-1");
        ran.feeMoneyID = QStringLiteral("M-1");
        // This entry's performance at midnight is written as a date alone ("-07-03"). It becomes
        // an all-day event in the calendar, and its slack shows in the event's summary.
        _rodeo::EntryRow drawnOut =
            entry(QStringLiteral("C-3"), QStringLiteral("Sheridan WYO Rodeo"), QStringLiteral("Drawn out"));
        drawnOut.slack = true;
        drawnOut.performance = QDateTime(QDate(m_year, 7, 3), QTime(0, 0));
        drawnOut.fineMoneyID = QStringLiteral("M-2");
        _rodeo::EntryRow planned =
            entry(QStringLiteral("C-3"), QStringLiteral("Pendleton Round-Up"), QStringLiteral("Planned"));
        // The largest fee the book takes; it is expected in the file as "999999999.99".
        planned.feeCents = _rodeo::kMostCents;
        _rodeo::EntryRow entered = entry(QStringLiteral("C-2"), QStringLiteral("Calgary"), QStringLiteral("Entered"));
        // One cent, the smallest nonzero fee, expected as "0.01".
        entered.feeCents = 1;
        entered.entriesClose = QDateTime(QDate(m_year, 7, 4), QTime(17, 0));
        entered.performance = QDateTime(QDate(m_year, 7, 4), QTime(0, 0));
        // Turned out and Planned have no performance, so only four of the six entries become
        // calendar events.
        _rodeo::EntryRow turnedOut = entry(QStringLiteral("C-2"), QStringLiteral("Reno"), QStringLiteral("Turned out"));
        _rodeo::EntryRow cancelled =
            entry(QStringLiteral("C-3"), QStringLiteral("Prescott"), QStringLiteral("Cancelled"));
        cancelled.performance = QDateTime(QDate(m_year, 8, 1), QTime(20, 0));
        cancelled.refundMoneyID = QStringLiteral("M-3");
        // The order of adding is the order the tests expect: E-1 Ran, E-2 Drawn out, E-3 Planned,
        // up to E-6 Cancelled.
        for (const _rodeo::EntryRow& row : {ran, drawnOut, planned, entered, turnedOut, cancelled})
            ASSERT_TRUE(env->rodeo()->AddEntry(row)) << row.rodeo.toStdString();
    }

    // ASSERT_NE in a void helper returns only from the helper, so a caller keeps running after a
    // missing action; the failure is still recorded.
    void trigger(const QString& name)
    {
        QAction* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }

    QString filePath(const QString& name) const { return env->appFolder().filePath(name); }

    // The QFile closes when it leaves scope, so the bytes are on disk before the import opens the
    // file.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Queues the path as the file chooser's next answer, then runs the menu command. The preview
    // is returned only if it became the active subwindow. When the file is refused before any
    // preview, as names.csv is, the result is nullptr.
    frmImportPreview* importFile(const QString& name)
    {
        FileChooser::setNextChoices({{filePath(name), {}}});
        trigger(QStringLiteral("mnuToolsImportEntries"));
        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        return active ? qobject_cast<frmImportPreview*>(active->widget()) : nullptr;
    }

    // Column 0 of this model is the row's line in the file and column 1 its problems, or "OK".
    static QAbstractItemModel* rowsOf(frmImportPreview* preview)
    {
        return find<QAbstractItemView>(preview, QStringLiteral("tblRows"))->model();
    }

    // Every entry of the book, each as its columns apart from those the book itself fills in on adding: the
    // column, the stored type and the value ("Slack qlonglong 1", "Deadline NULL").
    QList<QStringList> storedEntries()
    {
        // Columns the book fills in itself are skipped, because they differ after a delete and
        // re-import. The type name is kept, so a value stored under another type would not compare
        // equal even when its text matched.
        const RecordSetPtr rows = env->rodeo()->LoadEntries();
        EXPECT_NE(rows, nullptr);
        QList<QStringList> entries;
        for (int row = 0; rows && row < rows->rowCount(); ++row) {
            QStringList values;
            for (int column = 0; column < rows->columnCount(); ++column) {
                const QString name = rows->columnNames().at(column);
                if (name == QLatin1String("ID") || name == QLatin1String("EntryID") ||
                    name == QLatin1String("AddDate") || name == QLatin1String("ModDate"))
                    continue;
                const QVariant value = rows->value(row, column);
                values << name + QLatin1Char(' ') +
                              (value.isNull()
                                   ? QStringLiteral("NULL")
                                   : QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + value.toString());
            }
            entries << values;
        }
        return entries;
    }

    // Identifiers in the order LoadEntries returns them, which the tests compare as whole lists.
    QStringList entryIDs()
    {
        const RecordSetPtr rows = env->rodeo()->LoadEntries();
        QStringList ids;
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            ids << rows->value(row, rows->columnIndex(QStringLiteral("EntryID"))).toString();
        return ids;
    }

    // The year after this one, and a day of it as the export writes it.
    const int m_year = QDate::currentDate().year() + 1;
    // With m_year 2027, day("-06-10 17:00:30") gives "2027-06-10 17:00:30".
    QString day(const char* monthAndDay) const { return QString::number(m_year) + QLatin1String(monthAndDay); }

    // QPointer turns null if the window is destroyed, instead of dangling.
    QPointer<frmMain> window;
};

// Exported, deleted and imported again, every entry comes back field for field under new identifiers from the
// counter; the file itself shows the fee in dollars and cents and each date as the export writes dates.
TEST_F(EntryExchangeTest, EntriesComeBackFromTheirExportedFileInEveryField)
{
    addSeason();
    const QList<QStringList> before = storedEntries();
    ASSERT_EQ(before.size(), 6);

    // The chosen file filter is what tells the export to write entries as CSV.
    FileChooser::setNextChoices({{filePath(QStringLiteral("season.csv")), QStringLiteral("Entries (*.csv)")}});
    trigger(QStringLiteral("mnuToolsExport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("6 entries exported to: ")));
    QFile file(filePath(QStringLiteral("season.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> lines = Csv::parse(file.readAll());
    // A header line plus one line per entry: 1 + 6 = 7.
    ASSERT_EQ(lines.size(), 7);
    const QStringList header = lines.first();
    // The fee goes out in dollars in a Fee column, never as the stored cent count.
    EXPECT_FALSE(header.contains(QStringLiteral("FeeCents")));
    // Entry 0 is the line after the header. A column missing from the header gives indexOf −1, and
    // value(−1) gives an empty text rather than a crash.
    const auto cell = [&](int entry, const char* column) {
        return Csv::cellText(lines.at(entry + 1).value(header.indexOf(QLatin1String(column))));
    };
    EXPECT_EQ(cell(0, "Fee"), QStringLiteral("275.50"));
    EXPECT_EQ(cell(2, "Fee"), QStringLiteral("999999999.99"));
    EXPECT_EQ(cell(3, "Fee"), QStringLiteral("0.01"));
    EXPECT_EQ(cell(0, "EntriesClose"), day("-06-10 17:00:30"));
    EXPECT_EQ(cell(1, "Performance"), day("-07-03"));
    EXPECT_EQ(cell(1, "Slack"), QStringLiteral("1"));
    EXPECT_EQ(cell(0, "Slack"), QStringLiteral("0"));
    EXPECT_EQ(cell(4, "Status"), QStringLiteral("Turned out"));
    EXPECT_EQ(cell(0, "Horse"), QStringLiteral("=Blue"));
    file.close();

    // Six Yes answers are queued, one per deletion below, for any confirmation the deletions
    // raise.
    MessageBox::setNextAnswers(QList<MessageBox::Answer>(6, MessageBox::Answer::Yes));
    for (const QString& id : entryIDs())
        ASSERT_TRUE(env->rodeo()->DeleteEntry(id));
    ASSERT_TRUE(storedEntries().isEmpty());

    // The export wrote season.csv, so the same file is imported again with the book now empty.
    frmImportPreview* preview = importFile(QStringLiteral("season.csv"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(rowsOf(preview)->rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(rowsOf(preview)->index(row, 1).data().toString(), QStringLiteral("OK")) << row;
    // What the book fills in itself is left to it.
    const QString summary = find<QLabel>(preview, QStringLiteral("lblSummary"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("Columns ignored: EntryID, AddDate, ModDate.")))
        << summary.toStdString();
    // The preview's own messages are dropped, so lastMessage is the import's result.
    MessageBox::clearRecords();
    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("6 entries added. "));

    // The comparison covers links as well, so M-1, M-2, M-3 and S-1 are linked again to the same
    // entries.
    EXPECT_EQ(storedEntries(), before);
    // The counter goes on from the deleted ones: an identifier once given is never given again.
    EXPECT_EQ(entryIDs(), QStringList({"E-7", "E-8", "E-9", "E-10", "E-11", "E-12"}));
}

// Every row of the file is wrong in its own way: each problem is named on its row, nothing can be added and
// nothing is.
TEST_F(EntryExchangeTest, EachBrokenRowIsNamedWithItsProblemsAndNothingIsAdded)
{
    // An entry of the book holds the fee M-1 already.
    _rodeo::EntryRow paid = entry(QStringLiteral("C-2"), QStringLiteral("Cody Stampede"), QStringLiteral("Entered"));
    // The book already holds this as E-1 with M-1 as its fee, so a file row naming M-1 as a fee
    // collides with it.
    paid.feeMoneyID = QStringLiteral("M-1");
    ASSERT_TRUE(env->rodeo()->AddEntry(paid));
    // 36 characters, one over the 35 the Horse column allows.
    const QString longHorse(36, QLatin1Char('h'));
    // Each pair is a CSV line in the column order of the header below and the problem text
    // expected for it. Two problems on one row are joined by "; ".
    const QList<std::pair<QByteArray, QString>> rows = {
        {"Nobody Known,,Cody,,,,,,,,", QStringLiteral("contestant not in the record book")},
        {",C-2,,,,,,,,,", QStringLiteral("rodeo missing")},
        {",C-2,Cody,next Tuesday,,,,,,,", QStringLiteral("EntriesClose not a date")},
        {",C-2,Cody,,0050-07-04,,,,,,", QStringLiteral("Performance not between the years 100 and 9999")},
        {",C-2,Cody,2027-07-05 10:00,2027-07-04 19:30,,,,,,", QStringLiteral("entries close after the performance")},
        {",C-2,Cody,2027-07-05,2027-07-04,maybe,,,,,",
         QStringLiteral("entries close after the performance; slack not 0 or 1")},
        {",C-2,Cody,,,,-5.00,,,,", QStringLiteral("fee not a money value of 0 or more")},
        {",C-2,Cody,,,,12.345,,,,", QStringLiteral("fee not a money value of 0 or more")},
        {",C-2,Cody,,,,1000000000.00,,,,", QStringLiteral("fee more than 999,999,999.99")},
        {",C-2,Cody,,,,,Scratched,,,",
         QStringLiteral("status not one of Planned, Entered, Drawn out, Turned out, Ran, Cancelled")},
        {",C-3,Cody,,,,,," + longHorse.toUtf8() + ",,", QStringLiteral("Horse longer than 35 characters")},
        {",C-2,Cody,,,,,,,S-99,", QStringLiteral("score S-99 not in the record book")},
        {",C-2,Cody,,,,,,,,M-1", QStringLiteral("fee money entry M-1 already linked to the entry E-1")},
        {",C-2,,,,,,,,S-1,", QStringLiteral("rodeo missing")},
        {",C-2,Cody,,,,,Ran,,S-1,", QStringLiteral("score S-1 already linked on row 15")},
    };
    QByteArray file = "Contestant,ContestantID,Rodeo,EntriesClose,Performance,Slack,Fee,Status,Horse,ScoreID,"
                      "FeeMoneyID\r\n";
    for (const auto& row : rows)
        file += row.first + "\r\n";
    writeFile(QStringLiteral("broken.csv"), file);

    frmImportPreview* preview = importFile(QStringLiteral("broken.csv"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(rowsOf(preview)->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rowsOf(preview)->index(row, 0).data().toString(), QString::number(row + 2));
        EXPECT_EQ(rowsOf(preview)->index(row, 1).data().toString(), rows.at(row).second) << row + 2;
    }
    // The summary's count is what the check here relies on; with no row valid, the Import button
    // must be off.
    EXPECT_TRUE(find<QLabel>(preview, QStringLiteral("lblSummary"))->text().contains(QStringLiteral("0 can be added")));
    EXPECT_FALSE(button(preview, QStringLiteral("cmdImport"))->isEnabled());
    // A click on the disabled button does nothing: E-1 stays alone and no message appears.
    click(preview, QStringLiteral("cmdImport"));
    EXPECT_EQ(entryIDs(), QStringList({"E-1"}));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// Names as the book spells them, a status in any letter case and slack in words are taken; a file without the
// contestant or rodeo column is refused before any row is read.
TEST_F(EntryExchangeTest, ARowIsTakenAsTheBookSpellsItAndAFileWithoutItsColumnsIsRefused)
{
    // Headers in lower case and another order, plus an unknown Colour column, are accepted. The
    // fee "$1,250.00" is quoted because of its comma and is read as 125000 cents.
    writeFile(QStringLiteral("typed.csv"), "rodeo,contestant,status,slack,fee,performance,entriesclose,Colour\r\n"
                                           "Cody Stampede,sean o'hara,drawn OUT,yes,\"$1,250.00\",7/4/2027 7:30 PM,"
                                           "2027-07-04 17:00,red\r\n");
    // The locale is set before the import, since "7/4/2027 7:30 PM" is only read as a date in the
    // United States form.
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    frmImportPreview* preview = importFile(QStringLiteral("typed.csv"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(rowsOf(preview)->rowCount(), 1);
    EXPECT_EQ(rowsOf(preview)->index(0, 1).data().toString(), QStringLiteral("OK"));
    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("1 entry added. "));
    // The book held no entries before, so the one import takes E-1.
    const Row stored = onlyRow(env->rodeo()->LoadEntries(), QStringLiteral("EntryID"), QStringLiteral("E-1"));
    // "sean o'hara" is matched without regard to letter case and stored as the book spells it,
    // with C-3 as its identifier.
    EXPECT_EQ(stored.value(QStringLiteral("ContestantID")).toString(), QStringLiteral("C-3"));
    EXPECT_EQ(stored.value(QStringLiteral("Contestant")).toString(), QStringLiteral("Sean O'Hara"));
    EXPECT_EQ(stored.value(QStringLiteral("Status")).toString(), QStringLiteral("Drawn out"));
    EXPECT_EQ(stored.value(QStringLiteral("Slack")).toInt(), 1);
    EXPECT_EQ(stored.value(QStringLiteral("FeeCents")).toLongLong(), 125000);
    EXPECT_EQ(stored.value(QStringLiteral("Performance")).toDateTime(), QDateTime(QDate(2027, 7, 4), QTime(19, 30)));
    // A column the file lacks is stored as NULL, not as an empty value.
    EXPECT_TRUE(stored.value(QStringLiteral("Deadline")).isNull());

    // Neither Contestant nor Rodeo is among the headers, so no preview opens.
    writeFile(QStringLiteral("names.csv"), "FName,LName\r\nSean,O'Hara\r\n");
    MessageBox::clearRecords();
    EXPECT_EQ(importFile(QStringLiteral("names.csv")), nullptr);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("The file has no Contestant and Rodeo columns.")));
}

// A cancel in the progress window, or a row the book refuses partway, leaves the book as it was; the same file then
// goes in whole.
TEST_F(EntryExchangeTest, AnImportCancelledOrRefusedPartwayAddsNothing)
{
    // 600 valid rows, all for C-3, each with a different rodeo, used by all three imports below.
    QByteArray file = "ContestantID,Rodeo,Fee\r\n";
    for (int row = 0; row < 600; ++row)
        file += "C-3,Rodeo " + QByteArray::number(row) + ",10.00\r\n";
    writeFile(QStringLiteral("many.csv"), file);
    {
        SCOPED_TRACE("cancelled");
        frmImportPreview* preview = importFile(QStringLiteral("many.csv"));
        ASSERT_NE(preview, nullptr);
        bool cancelled = false;
        // The zero timer fires only once the event loop runs, which happens during the import
        // while its progress window exists. There it cancels the import partway.
        QTimer::singleShot(0, preview, [preview, &cancelled] {
            if (auto* progress = preview->findChild<QProgressDialog*>(QStringLiteral("dlgImportProgress"))) {
                progress->cancel();
                cancelled = true;
            }
        });
        MessageBox::clearRecords();
        click(preview, QStringLiteral("cmdImport"));
        // This shows the cancel reached the progress window during the import, not after it ended.
        EXPECT_TRUE(cancelled);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text, QStringLiteral("The import was cancelled. No entries were added. "));
        EXPECT_TRUE(entryIDs().isEmpty());
        preview->close();
    }
    {
        SCOPED_TRACE("the contestant deleted between the preview and the add");
        frmImportPreview* preview = importFile(QStringLiteral("many.csv"));
        ASSERT_NE(preview, nullptr);
        // The contestant goes after the rows were checked: the data library refuses the first row, and none goes in.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        ASSERT_TRUE(env->rodeo()->DeleteContestant(QStringLiteral("C-3")));
        MessageBox::clearRecords();
        // The rows were checked against the book while C-3 still existed, so the preview still
        // lets them go to the add.
        click(preview, QStringLiteral("cmdImport"));
        EXPECT_TRUE(entryIDs().isEmpty());
        // At least two messages: first the library's refusal naming C-3, and last the summary that
        // nothing went in.
        ASSERT_GE(MessageBox::records().size(), 2);
        EXPECT_TRUE(MessageBox::records().first().text.contains(QStringLiteral("C-3")));
        EXPECT_EQ(lastMessage()->text, QStringLiteral("None of the 600 entries were added. "));
        preview->close();
    }
    // With C-3 back, the same file goes in whole. E-600 as the last identifier shows that the
    // cancelled and refused imports used up none.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    frmImportPreview* preview = importFile(QStringLiteral("many.csv"));
    ASSERT_NE(preview, nullptr);
    click(preview, QStringLiteral("cmdImport"));
    EXPECT_EQ(entryIDs().size(), 600);
    EXPECT_EQ(entryIDs().last(), QStringLiteral("E-600"));
}

// Adds to the entry fixture a way to export the calendar and read it back with an external parser.
class CalendarExportTest : public EntryExchangeTest {
protected:
    // What Debian's iCalendar parser reads from the file.
    static QJsonObject readBack(const QString& path)
    {
        // DEBIAN_PYTHON and READ_ICS are build-time macros naming the interpreter and the reading
        // script. The script gets up to 60 seconds, and a nonzero exit prints its standard error.
        QProcess reader;
        reader.start(QStringLiteral(DEBIAN_PYTHON), {QStringLiteral(READ_ICS), path});
        EXPECT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        // If the output is not valid JSON, the failure is recorded and the returned object is
        // empty.
        return document.object();
    }

    // The name is chosen without an extension and read back with ".ics" added. The export's
    // message for "season" names season.ics, so the export adds the extension itself.
    QJsonObject exportCalendar(const QString& name)
    {
        FileChooser::setNextChoices({{filePath(name), QStringLiteral("iCalendar files (*.ics)")}});
        MessageBox::clearRecords();
        trigger(QStringLiteral("mnuToolsExportCalendar"));
        return readBack(filePath(name + QStringLiteral(".ics")));
    }
};

// The entries with a performance become events a real iCalendar parser reads without a complaint, with their
// times and reminders; the message counts them, and a second export after the owner's details changed keeps every
// event's identity, so that a calendar updates its events rather than doubling them.
TEST_F(CalendarExportTest, WritesAFileDebiansParserReadsWithEveryPerformanceAndItsReminders)
{
    addSeason();
    const QJsonObject calendar = exportCalendar(QStringLiteral("season"));
    ASSERT_EQ(FileChooser::requests().size(), 1);
    // The export asks for exactly one file, offering only the iCalendar filter and suggesting a
    // name that ends in .ics.
    EXPECT_EQ(FileChooser::requests().first().filters, QStringList({QStringLiteral("iCalendar files (*.ics)")}));
    EXPECT_TRUE(FileChooser::requests().first().suggestion.endsWith(QStringLiteral(".ics")));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("4 events written to: \r\n\r\n") +
                                       QDir::toNativeSeparators(filePath(QStringLiteral("season.ics"))));

    EXPECT_EQ(calendar.value("version").toString(), QStringLiteral("2.0"));
    EXPECT_TRUE(calendar.value("errors").toArray().isEmpty()) << QJsonDocument(calendar).toJson().toStdString();
    const QJsonArray events = calendar.value("events").toArray();
    ASSERT_EQ(events.size(), 4);
    QHash<QString, QJsonObject> byEntry;
    for (const QJsonValue& event : events)
        byEntry.insert(event.toObject().value("uid").toString().section(QLatin1Char('-'), 0, 1), event.toObject());
    // Four distinct keys mean each event's uid names a different entry.
    ASSERT_EQ(byEntry.size(), 4);
    const QJsonObject ran = byEntry.value(QStringLiteral("E-1"));
    EXPECT_EQ(ran.value("summary").toString(),
              QStringLiteral("Frontier Days, \"Xtreme\" Finals 🤠 - Barrel Racing - Zoë Ñúñez"));
    EXPECT_EQ(ran.value("location").toString(), QStringLiteral("Cheyenne, WY"));
    EXPECT_EQ(ran.value("start").toObject().value("value").toString(), day("-07-02T19:30:00"));
    // Reminders a day before the entries close and before the deadline.
    const QJsonArray alarms = ran.value("alarms").toArray();
    ASSERT_EQ(alarms.size(), 2);
    // The first reminder lies a day before the entries close: June 10 17:00:30 becomes June 9
    // 17:00:30 local time. That is converted to UTC, and its ISO "Z" is replaced by "+00:00" to
    // match how the parser prints it.
    EXPECT_EQ(alarms.at(0).toObject().value("trigger").toObject().value("value").toString(),
              QDateTime(QDate(m_year, 6, 9), QTime(17, 0, 30)).toUTC().toString(Qt::ISODate).chopped(1) +
                  QStringLiteral("+00:00"));
    const QJsonObject slackDay = byEntry.value(QStringLiteral("E-2"));
    // The midnight performance of E-2 is an all-day event, given as a date without a time.
    EXPECT_EQ(slackDay.value("start").toObject().value("kind").toString(), QStringLiteral("date"));
    EXPECT_TRUE(slackDay.value("summary").toString().endsWith(QStringLiteral("(slack)")));
    EXPECT_EQ(byEntry.value(QStringLiteral("E-6")).value("status").toString(), QStringLiteral("CANCELLED"));
    // E-3 is Planned without a performance, so it has no event.
    EXPECT_FALSE(byEntry.contains(QStringLiteral("E-3")));

    // The owner's details change: the events keep their identities.
    QStringList owner(15);
    // Only fields 0, 2 and 14 of the 15 are filled before the update.
    owner[0] = QStringLiteral("Jo");
    owner[2] = QStringLiteral("Other");
    owner[14] = QStringLiteral("Jo Other");
    ASSERT_TRUE(env->rodeo()->UpdateConfig(owner));
    QStringList again;
    for (const QJsonValue& event : exportCalendar(QStringLiteral("again")).value("events").toArray())
        again << event.toObject().value("uid").toString();
    QStringList first;
    for (const QJsonValue& event : events)
        first << event.toObject().value("uid").toString();
    // Same uids in the same order: the owner's details take no part in an event's identity.
    EXPECT_EQ(again, first);
}

// No entries: the menu command says so. Entries without a performance: nothing to write, and no file is asked
// for. A cancelled file chooser writes nothing; a file that cannot be written is named in the message.
TEST_F(CalendarExportTest, WritesNothingWithoutPerformancesOrAFileAndNamesAFailure)
{
    // The book has no entries yet, so the command stops before any file is asked for.
    trigger(QStringLiteral("mnuToolsExportCalendar"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("No Entry Records Were Found! "));
    EXPECT_TRUE(FileChooser::requests().isEmpty());

    // One entry without a performance gives nothing to write, so again no file is asked for.
    ASSERT_TRUE(
        env->rodeo()->AddEntry(entry(QStringLiteral("C-2"), QStringLiteral("Reno"), QStringLiteral("Planned"))));
    MessageBox::clearRecords();
    trigger(QStringLiteral("mnuToolsExportCalendar"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("None of the entries has a performance date")));
    EXPECT_TRUE(FileChooser::requests().isEmpty());

    addSeason();
    MessageBox::clearRecords();
    // An empty choice list acts as a cancelled file chooser: one request is made, and no message
    // follows.
    FileChooser::setNextChoices({});
    trigger(QStringLiteral("mnuToolsExportCalendar"));
    EXPECT_EQ(FileChooser::requests().size(), 1);
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // The folder does not exist, so the write fails, and no file may be left at that path.
    const QString unwritable = filePath(QStringLiteral("no-such-folder/season.ics"));
    FileChooser::setNextChoices({{unwritable, QStringLiteral("iCalendar files (*.ics)")}});
    trigger(QStringLiteral("mnuToolsExportCalendar"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("The file could not be written: ")));
    // The message ends with the path in the platform's native separators.
    EXPECT_TRUE(lastMessage()->text.endsWith(QDir::toNativeSeparators(unwritable)));
    EXPECT_FALSE(QFile::exists(unwritable));
}
} // namespace
