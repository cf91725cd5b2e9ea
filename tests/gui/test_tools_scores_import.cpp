// Tools > Import Scores through the real main window: the column matching changed with the keyboard, the preview's
// problems, duplicate marks and choices, the names the book lacks, the counts an import adds, a cancel that adds
// nothing, Back to the matching, and the matching remembered for the next file of the same header.
#include "test_forms_helpers.h"

#include "FileChooser.h"
#include "MdiWorkspace.h"
#include "ScoreImportRowsModel.h"
#include "ShownDate.h"
#include "frmImportScores.h"
#include "frmMain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include <memory>

using namespace FormTest;

namespace {
// A results table saved by a spreadsheet set to a language that writes decimal commas: semicolons, dates with the
// day first (no day above 12, so nothing in the file tells), times in a column its keeper headed "Points", some as
// minutes and seconds.
// Row 3 repeats row 2, row 11 is a score the book holds, rows 8 to 10 and 12 are broken, Ann Bell and Joe Pike are
// not in the book.
const QByteArray kResults = "Rider;Event;Date;Rodeo;Points;Pl;Money\r\n"
                            "Lena Marsh;Barrel Racing;06/07/2025;Cody, WY;0:16,872;1;1.250,00 \xE2\x82\xAC\r\n"
                            "Lena Marsh;Barrel Racing;06/07/2025;Cody, WY;0:16,872;1;1.250,00 \xE2\x82\xAC\r\n"
                            " lena  MARSH ;Barrel Racing;01/08/2025;Greeley, CO;15,9;2;410,00\r\n"
                            "Ann Bell;Barrel Racing;02/08/2025;Greeley, CO;16,2;;\r\n"
                            "Ann Bell;Barrel Racing;03/08/2025;Prescott, AZ;16,4;;\r\n"
                            "Joe Pike;Barrel Racing;03/08/2025;Prescott, AZ;17;;\r\n"
                            "Tom Fields;Barrel Racing;04/08/2025;;15,5;;\r\n"
                            "Tom Fields;;04/08/2025;Reno, NV;15,5;;\r\n"
                            "Tom Fields;Barrel Racing;next week;Reno, NV;15,1;;\r\n"
                            "Tom Fields;Barrel Racing;05/08/2025;Reno, NV;14,9;3;\r\n"
                            "Tom Fields;Barrel Racing;06/08/2025;Reno, NV;0;;\r\n";
// Zero-based column of "Points" in the kResults header (Rider 0, Event 1, Date 2, Rodeo 3, Points
// 4). The other files these tests write keep the same column there.
constexpr int kScoreColumn = 4;

// Each test starts with a main window over a book that holds Lena Marsh (C-2), Tom Fields (C-3)
// and one score for Tom, under a United States locale, with the message records emptied.
class ScoreImportWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // If the base setup failed, env cannot be relied on, so the rest of the setup is skipped.
        if (HasFatalFailure())
            return;
        // The system's order of day and month decides what the file leaves open: month first here.
        m_locale = std::make_unique<LocaleGuard>(QLocale(QLocale::English, QLocale::UnitedStates));
        // Only these two names are in the book, so the file's Ann Bell and Joe Pike become the
        // names the book lacks, while " lena  MARSH " of row 4 is still expected to match Lena.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Lena"), QStringLiteral("Marsh")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Tom"), QStringLiteral("Fields")));
        // Tom Fields, 14.9 in Barrel Racing at Reno on 5 August 2025 is the score that row 11 of
        // kResults repeats once its date is read day first, which is why the preview marks that
        // row "In your records".
        ASSERT_TRUE(addTime(QStringLiteral("S-1"), QStringLiteral("C-3"), QStringLiteral("Tom Fields"), 14.9f,
                            QDate(2025, 8, 5)));
        // The window is built only after the book holds its contestants and score.
        window = new frmMain;
        window->show();
        // Emptied after the window is shown, so that lastMessage in a test only sees messages the
        // test itself caused.
        MessageBox::clearRecords();
    }

    void TearDown() override
    {
        // The locale is restored before the base teardown runs, the reverse of the order SetUp
        // took.
        m_locale.reset();
        ProgramTest::TearDown();
    }

    // Builds a twelve-entry record in which only the contestant, event type, city, score type
    // "Time", score ID and contestant ID are set and the rest stay empty. It then stores the time
    // at midnight of the given date through AddScoreExact and reports whether that call succeeded.
    bool addTime(const QString& scoreID, const QString& contestantID, const QString& contestant, float time,
                 const QDate& date)
    {
        QStringList score(12);
        score[0] = contestant;
        score[1] = QStringLiteral("Barrel Racing");
        score[2] = QStringLiteral("Reno, NV");
        score[9] = QStringLiteral("Time");
        score[10] = scoreID;
        score[11] = contestantID;
        return env->rodeo()->AddScoreExact(score, 0, time, 0, QDateTime(date, QTime(0, 0)));
    }

    // Writes the bytes unchanged into the application folder and returns the path even if the open
    // failed; a failed open is only a non-fatal expectation.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = env->appFolder().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Opens the import form the way a user would: queues the path as the file chooser's next
    // answer, triggers the Tools menu action, and takes the active MDI sub-window's widget. It
    // returns null if the action is missing or the active sub-window holds no import form.
    frmImportScores* importFile(const QString& path)
    {
        FileChooser::setNextChoices({{path, {}}});
        QAction* command = window->findChild<QAction*>(QStringLiteral("mnuToolsImportScores"));
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        command->trigger();
        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        auto* form = active ? qobject_cast<frmImportScores*>(active->widget()) : nullptr;
        // Makes the main window the active window, which the tests' setFocus calls and key clicks
        // on the form's widgets rely on.
        if (form)
            QApplication::setActiveWindow(window);
        return form;
    }

    // The matching's combo box for the file's column of that zero-based number, found by its
    // object name "cboField(n)".
    static QComboBox* fieldOf(QWidget* form, int column)
    {
        return find<QComboBox>(form, QStringLiteral("cboField(%1)").arg(column));
    }

    // The preview's row of the file's row number.
    static int rowOfFileRow(QAbstractItemModel* rows, int fileRow)
    {
        // The preview is searched by its RowColumn, not indexed directly. File rows count the
        // header as row 1, so kResults' eleven data rows are file rows 2 to 12.
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, ScoreImportRowsModel::RowColumn).data().toInt() == fileRow)
                return row;
        }
        // Not finding the row records a non-fatal failure and returns -1. cell then reads an
        // invalid index and gets an empty string.
        ADD_FAILURE() << "no row " << fileRow;
        return -1;
    }

    static QString cell(QAbstractItemModel* rows, int fileRow, int column)
    {
        // Reads the cell's tooltip text, which is what the expectations below compare against the
        // full problem and import texts.
        return rows->index(rowOfFileRow(rows, fileRow), column).data(Qt::ToolTipRole).toString();
    }

    // Both counts load the record set anew on each call, so they see what an import has just
    // written.
    int scoreCount() { return env->rodeo()->LoadScores()->rowCount(); }
    int contestantCount() { return env->rodeo()->LoadContestants()->rowCount(); }

    // Step 1 of the walk: the column headed "Points", guessed as points from its header, made the time by typing,
    // and the date order switched to the day first with the arrow key.
    void matchTheResultsFile(frmImportScores* form)
    {
        // Typing "Ti" lets the combo box's keyboard search pick the first field starting with
        // those letters, "Time". A failed ASSERT here only leaves this helper, so each caller
        // checks HasFatalFailure after it.
        QComboBox* score = fieldOf(form, kScoreColumn);
        ASSERT_EQ(score->currentText(), QStringLiteral("Points"));
        score->setFocus();
        QTest::keyClicks(score, QStringLiteral("Ti"));
        ASSERT_EQ(score->currentText(), QStringLiteral("Time"));
        QComboBox* dates = find<QComboBox>(form, QStringLiteral("cboDateOrder"));
        ASSERT_EQ(dates->currentText(), QStringLiteral("Month/Day/Year"));
        dates->setFocus();
        // One step up from the locale's "Month/Day/Year" has to land on "Day/Month/Year", so the
        // order of the list's items is part of what this checks.
        QTest::keyClick(dates, Qt::Key_Up);
        ASSERT_EQ(dates->currentText(), QStringLiteral("Day/Month/Year"));
    }

    std::unique_ptr<LocaleGuard> m_locale;
    QPointer<frmMain> window;
};

TEST_F(ScoreImportWindowTest, ACheckedAndChosenFileAddsExactlyTheRowsAndNamesChosen)
{
    frmImportScores* form = importFile(writeFile(QStringLiteral("results.csv"), kResults));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->showsMatching());
    // The guesses from the header words and values, shown before anything is read.
    const QStringList guessed = {"Contestant", "Event type", "Date", "City", "Points", "Place", "Prize money"};
    // Seven columns in kResults, each compared with the field the form guessed for it.
    for (int column = 0; column < guessed.size(); ++column)
        EXPECT_EQ(fieldOf(form, column)->currentText(), guessed.at(column)) << column;
    EXPECT_TRUE(find<QCheckBox>(form, QStringLiteral("chkHeader"))->isChecked());
    // The decimal mark is guessed as the comma, the mark the file's values use.
    EXPECT_EQ(find<QComboBox>(form, QStringLiteral("cboDecimalMark"))->currentText(),
              QStringLiteral("Comma (1.234,56)"));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblColumn(4)"))->text(), QStringLiteral("Points"));
    // The sample labels show the file's text untouched: the first row's raw minutes and seconds,
    // and the second row's money with its thousands point and euro sign.
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblFirstValue(4)"))->text(), QStringLiteral("0:16,872"));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblSecondValue(6)"))->text(), QStringLiteral("1.250,00 €"));
    matchTheResultsFile(form);
    // Stops if matchTheResultsFile hit a fatal failure, since the walk below depends on its
    // matching.
    if (HasFatalFailure())
        return;

    // Next reads the file with the matching and leaves the matching page for the preview.
    click(form, QStringLiteral("cmdNext"));
    ASSERT_FALSE(form->showsMatching());
    auto* table = find<QTableView>(form, QStringLiteral("tblRows"));
    QAbstractItemModel* rows = table->model();
    // In Warning mode the tester's findings do not stop the test. They are checked through
    // ModelTesterWarnings::collected once the preview has been changed.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Eleven rows, one for each line below the header.
    ASSERT_EQ(rows->rowCount(), 11);
    using Column = ScoreImportRowsModel::Column;
    // Row 3, a repeat, and row 11, already in the book, still count as without problems.
    for (int fileRow : {2, 3, 4, 5, 6, 7, 11})
        EXPECT_EQ(cell(rows, fileRow, Column::ProblemsColumn), QStringLiteral("OK")) << fileRow;
    // Row 8 lacks the city, row 9 the event, row 10's date is "next week" and row 12's time is 0.
    const struct {
        int fileRow;
        const char* problem;
    } broken[] = {
        {8, "Enter the city where this event was located!"},
        {9, "Select an event type!"},
        {10, "Event Date: next week is not a date!"},
        {12, "no time or the contestant was disqualified!"},
    };
    for (const auto& [fileRow, problem] : broken) {
        SCOPED_TRACE(fileRow);
        EXPECT_TRUE(cell(rows, fileRow, Column::ProblemsColumn).contains(QString::fromUtf8(problem)))
            << cell(rows, fileRow, Column::ProblemsColumn).toStdString();
        // A row with problems is never imported, whatever its other marks.
        EXPECT_EQ(cell(rows, fileRow, Column::ImportColumn), QStringLiteral("No (problems)"));
    }
    // Read as written: the day first, the decimal comma, minutes and seconds, the euro sign and thousands point.
    const int dateColumn = Column::FirstValueColumn + 2;
    EXPECT_EQ(rows->headerData(dateColumn, Qt::Horizontal).toString(), QStringLiteral("Date"));
    // 06/07/2025 read day first is 6 July 2025. Comparing through ShownDate::shortText keeps the
    // check free of the date format on screen.
    EXPECT_EQ(cell(rows, 2, dateColumn), ShownDate::shortText(QDate(2025, 7, 6)));
    EXPECT_EQ(cell(rows, 11, dateColumn), ShownDate::shortText(QDate(2025, 8, 5)));
    // The duplicates, each with its default beside it: the book's own score left out, the file's repeat imported.
    EXPECT_EQ(cell(rows, 11, Column::DuplicateColumn), QStringLiteral("In your records"));
    EXPECT_EQ(cell(rows, 11, Column::ImportColumn), QStringLiteral("No"));
    EXPECT_EQ(cell(rows, 3, Column::DuplicateColumn), QStringLiteral("Repeats row 2"));
    EXPECT_EQ(cell(rows, 3, Column::ImportColumn), QStringLiteral("Yes"));
    EXPECT_TRUE(cell(rows, 4, Column::DuplicateColumn).isEmpty());
    // 6 = the 7 rows without problems minus row 11, which is left out by default: rows 2, 3, 4, 5,
    // 6 and 7.
    EXPECT_EQ(form->import().counts().toImport, 6);

    // The repeat is left out with the keyboard: its row, then Space.
    const int repeat = rowOfFileRow(rows, 3);
    clickRow(table, repeat);
    table->setFocus();
    // Space toggles the import check of the current row, so row 3 goes from checked to unchecked.
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(rows->index(repeat, Column::ImportColumn).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Both names left out together, then Ann Bell added again.
    auto* names = find<QTableView>(form, QStringLiteral("tblNames"));
    auto* choice = find<QComboBox>(form, QStringLiteral("cboNameChoice"));
    ASSERT_TRUE(names->isVisible());
    ASSERT_EQ(names->model()->rowCount(), 2);
    EXPECT_EQ(names->model()->index(0, 0).data().toString(), QStringLiteral("Ann Bell"));
    EXPECT_EQ(names->model()->index(0, 1).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(names->model()->index(1, 0).data().toString(), QStringLiteral("Joe Pike"));
    clickRow(names, 0);
    names->setFocus();
    // Shift+Down extends the selection to both names, so the choice made next applies to both.
    QTest::keyClick(names, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(names->selectionModel()->selectedRows().size(), 2);
    choice->setFocus();
    // Down moves from the default "Add as new contestant" to the next item, "Leave their rows
    // out".
    QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Leave their rows out"));
    EXPECT_EQ(names->model()->index(1, 2).data().toString(), QStringLiteral("Leave their rows out"));
    EXPECT_EQ(cell(rows, 7, Column::ImportColumn), QStringLiteral("No (name left out)"));
    // 2: the five rows left after unchecking row 3, less Ann's rows 5 and 6 and Joe's row 7,
    // leaving rows 2 and 4.
    EXPECT_EQ(form->import().counts().toImport, 2);
    // With only Ann selected, the combo box shows her choice alone.
    clickRow(names, 0);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Leave their rows out"));
    choice->setFocus();
    // Up goes back to "Add as new contestant", now for Ann only, while Joe keeps his choice.
    QTest::keyClick(choice, Qt::Key_Up);
    EXPECT_EQ(names->model()->index(0, 2).data().toString(), QStringLiteral("Add as new contestant"));
    EXPECT_EQ(names->model()->index(1, 2).data().toString(), QStringLiteral("Leave their rows out"));
    // Ann's rows count again, so the import holds rows 2, 4, 5 and 6.
    EXPECT_EQ(cell(rows, 5, Column::ImportColumn), QStringLiteral("Yes"));
    const QString summary = find<QLabel>(form, QStringLiteral("lblSummary"))->text();
    // The summary gathers the counts: row 11 is the one in the records, row 3 the one repeated,
    // and Ann is the one new contestant.
    EXPECT_EQ(summary, QStringLiteral("11 rows read: 7 valid, 4 with problems; 1 already in your records, 1 repeated "
                                      "in the file; 2 names not in your records. To import: 4 scores and 1 new "
                                      "contestant."));
    EXPECT_TRUE(ModelTesterWarnings::collected().isEmpty());

    const int scoresBefore = scoreCount();
    const int contestantsBefore = contestantCount();
    MessageBox::clearRecords();
    // Importing adds the four chosen rows and Ann.
    click(form, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("4 scores and 1 new contestant added. "));
    EXPECT_EQ(scoreCount(), scoresBefore + 4);
    EXPECT_EQ(contestantCount(), contestantsBefore + 1);

    const RecordSetPtr contestants = env->rodeo()->LoadContestants();
    // The new contestant's name is split at the space into first and last name.
    const Row ann = onlyRow(contestants, QStringLiteral("Contestant"), QStringLiteral("Ann Bell"));
    EXPECT_EQ(ann.value(QStringLiteral("FName")).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(ann.value(QStringLiteral("LName")).toString(), QStringLiteral("Bell"));
    EXPECT_TRUE(rowsWhere(contestants, QStringLiteral("Contestant"), QStringLiteral("Joe Pike")).isEmpty());
    const RecordSetPtr scores = env->rodeo()->LoadScores();
    // Two rows: row 2 and row 4, whose odd case and spacing were matched to C-2. The checks below
    // take row 2 as the first of them and read its "0:16,872" as 16.872 seconds and "1.250,00 €"
    // as 1250.
    const QList<Row> lena = rowsWhere(scores, QStringLiteral("ContestantID"), QStringLiteral("C-2"));
    ASSERT_EQ(lena.size(), 2) << "row 2 and the matched lower-case name of row 4; not the repeat";
    EXPECT_EQ(lena.at(0).value(QStringLiteral("EventDate")).toDate(), QDate(2025, 7, 6));
    EXPECT_FLOAT_EQ(lena.at(0).value(QStringLiteral("TimeScore")).toFloat(), 16.872f);
    EXPECT_EQ(lena.at(0).value(QStringLiteral("ScoreType")).toString(), QStringLiteral("Time"));
    EXPECT_EQ(lena.at(0).value(QStringLiteral("AwardAmount")).toDouble(), 1250.0);
    EXPECT_EQ(lena.at(0).value(QStringLiteral("Place")).toString(), QStringLiteral("1"));
    // Row 4 is stored under the book's spelling of the name, not the file's.
    EXPECT_EQ(lena.at(1).value(QStringLiteral("Contestant")).toString(), QStringLiteral("Lena Marsh"));
    EXPECT_FLOAT_EQ(lena.at(1).value(QStringLiteral("TimeScore")).toFloat(), 15.9f);
    // Both of Ann's rows went in under her new contestant ID.
    EXPECT_EQ(
        rowsWhere(scores, QStringLiteral("ContestantID"), ann.value(QStringLiteral("ContestantID")).toString()).size(),
        2);
    // Tom's rows 8 to 10 and 12 had problems and row 11 was left out, so only the score from SetUp
    // remains.
    EXPECT_EQ(rowsWhere(scores, QStringLiteral("ContestantID"), QStringLiteral("C-3")).size(), 1)
        << "the book's own score only";
    // Runs the deferred deletions so that the form closed by the import is really gone.
    processDeletes();
    EXPECT_EQ(window->workspace()->activeSubWindow(), nullptr) << "the window closes after the import";
}

// A cancel in the progress window adds neither scores nor contestants; the same choices then go in whole.
TEST_F(ScoreImportWindowTest, ACancelInTheProgressWindowAddsNothing)
{
    // 400 comma-separated rows with ISO dates and decimal points. Names cycle over seven riders
    // the book lacks, so there are 7 new contestants. Times are 14 to 18 with the row number as
    // decimals (row 123 gives 17.123), so no two rows repeat.
    QByteArray file = "Contestant,Event,Date,City,Time\r\n";
    for (int row = 0; row < 400; ++row)
        file += "Rider " + QByteArray::number(row % 7) + " Newcomer,Barrel Racing,2025-06-" +
                QByteArray::number(1 + row % 28).rightJustified(2, '0') + ",Cody WY," +
                QByteArray::number(14 + row % 5) + "." + QByteArray::number(row) + "\r\n";
    const QString path = writeFile(QStringLiteral("many.csv"), file);
    const int scoresBefore = scoreCount();
    const int contestantsBefore = contestantCount();
    {
        frmImportScores* form = importFile(path);
        ASSERT_NE(form, nullptr);
        click(form, QStringLiteral("cmdNext"));
        ASSERT_EQ(form->import().counts().toImport, 400);
        ASSERT_EQ(form->import().counts().newContestants, 7);
        bool cancelled = false;
        // The zero-delay timer fires at the first event processing after the click starts the
        // import. It cancels only if the progress dialog exists then, and records that it did.
        QTimer::singleShot(0, form, [form, &cancelled] {
            if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("dlgImportProgress"))) {
                progress->cancel();
                cancelled = true;
            }
        });
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdImport"));
        // A false flag means the import ran without the progress dialog ever being found.
        EXPECT_TRUE(cancelled) << "the progress window was never reached";
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text,
                  QStringLiteral("The import was cancelled. No scores or contestants were added. "));
        EXPECT_EQ(scoreCount(), scoresBefore);
        EXPECT_EQ(contestantCount(), contestantsBefore);
        // The form stays on the preview after a cancel, so a second click can import with the same
        // choices.
        EXPECT_FALSE(form->showsMatching()) << "the preview stays for another try";
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdImport"));
    }
    // The second import closed the form, so from here only the book and the message are checked.
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("400 scores and 7 new contestants added. "));
    EXPECT_EQ(scoreCount(), scoresBefore + 400);
    EXPECT_EQ(contestantCount(), contestantsBefore + 7);
}

// Back leads to the matching as the user left it and Next reads the rows with it again; after the import, a file of
// the same header opens with that matching instead of the guess, and one of another header with the guess.
TEST_F(ScoreImportWindowTest, BackKeepsTheMatchingAndTheNextFileOfTheSameHeaderOpensWithIt)
{
    frmImportScores* form = importFile(writeFile(QStringLiteral("results.csv"), kResults));
    ASSERT_NE(form, nullptr);
    matchTheResultsFile(form);
    if (HasFatalFailure())
        return;
    click(form, QStringLiteral("cmdNext"));
    ASSERT_FALSE(form->showsMatching());
    const ScoreImport::Counts first = form->import().counts();
    // The same four broken rows as in the first test: 8, 9, 10 and 12.
    EXPECT_EQ(first.withProblems, 4);

    click(form, QStringLiteral("cmdBack"));
    ASSERT_TRUE(form->showsMatching());
    // Back shows the matching as the user left it, the typed "Time" and the day-first order
    // included.
    EXPECT_EQ(fieldOf(form, kScoreColumn)->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(find<QComboBox>(form, QStringLiteral("cboDateOrder"))->currentText(), QStringLiteral("Day/Month/Year"));
    // On the matching page Next is shown and Import is hidden.
    EXPECT_TRUE(find<QWidget>(form, QStringLiteral("cmdNext"))->isVisible());
    EXPECT_FALSE(find<QWidget>(form, QStringLiteral("cmdImport"))->isVisible());
    click(form, QStringLiteral("cmdNext"));
    // Next reads the rows again with the kept matching and gets the same counts.
    EXPECT_EQ(form->import().counts().valid, first.valid);
    EXPECT_EQ(form->import().counts().toImport, first.toImport);
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    // With no choice changed: rows 2 to 7 are imported, and Ann and Joe are added as new
    // contestants.
    EXPECT_EQ(lastMessage()->text, QStringLiteral("6 scores and 2 new contestants added. "));
    processDeletes();

    // The same header in another case and spacing, with next month's results.
    QByteArray next = "RIDER; event ;Date;Rodeo;Points;Pl;Money\r\n"
                      "Lena Marsh;Barrel Racing;09/09/2025;Cody, WY;15,0;1;100,00\r\n";
    // The header differs from kResults only in case and spacing, so the form opens with the
    // matching saved by the last import, not with the guess.
    frmImportScores* again = importFile(writeFile(QStringLiteral("september.csv"), next));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(fieldOf(again, kScoreColumn)->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(find<QComboBox>(again, QStringLiteral("cboDateOrder"))->currentText(), QStringLiteral("Day/Month/Year"));
    // Closed without importing, and deleted before the next file is opened.
    again->close();
    processDeletes();

    // This header lacks the Money column, so it counts as another header and the Points column is
    // guessed as points again.
    frmImportScores* other =
        importFile(writeFile(QStringLiteral("other.csv"),
                             "Rider;Event;Date;Rodeo;Points;Pl\r\nLena Marsh;Barrel Racing;09/09/2025;Cody;15;1\r\n"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(fieldOf(other, kScoreColumn)->currentText(), QStringLiteral("Points"));
}

// Next refuses a matching no score could come from, naming what is wrong, and stays on the matching.
TEST_F(ScoreImportWindowTest, NextRefusesAFieldTakenTwiceOrAFieldEveryScoreNeedsMissing)
{
    // Each case changes one column, expects one message naming the fault, and restores the column
    // before the next case, so the cases do not affect one another.
    frmImportScores* form = importFile(writeFile(QStringLiteral("results.csv"), kResults));
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        int column;
        const char* field;
        const char* message;
    } cases[] = {
        {"a field taken twice", 3, "Date",
         "The columns \"Date\" and \"Rodeo\" both fill Date. Choose another field, or (leave out), for one of them. "},
        {"no city", 3, "(leave out)",
         "Every score needs a contestant, an event type, a date, a city and its points or time. Choose the column "
         "for: City. "},
        {"no score", 4, "(leave out)",
         "Every score needs a contestant, an event type, a date, a city and its points or time. Choose the column "
         "for: Points or Time. "},
    };
    for (const auto& [name, column, field, message] : cases) {
        SCOPED_TRACE(name);
        QComboBox* box = fieldOf(form, column);
        const QString before = box->currentText();
        box->setCurrentIndex(box->findText(QString::fromUtf8(field)));
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdNext"));
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(lastMessage()->text, QString::fromUtf8(message));
        EXPECT_TRUE(form->showsMatching());
        // A refused Next reads no rows.
        EXPECT_EQ(form->import().rowCount(), 0) << "no row was read";
        box->setCurrentIndex(box->findText(before));
    }
}

// The sample file the help shows and carries goes in as it stands: every column guessed, every row sound.
TEST_F(ScoreImportWindowTest, TheHelpsSampleFileImportsAsItStands)
{
    // SCORES_SAMPLE is the path of the sample file, opened as it is shipped.
    frmImportScores* form = importFile(QStringLiteral(SCORES_SAMPLE));
    ASSERT_NE(form, nullptr);
    // All twelve of the sample's columns are expected to be guessed as these fields.
    const QStringList guessed = {"Contestant", "Event type", "Date",        "City",  "Points",  "Time",
                                 "Animal",     "Place",      "Prize money", "Horse", "Partner", "Notes"};
    for (int column = 0; column < guessed.size(); ++column)
        EXPECT_EQ(fieldOf(form, column)->currentText(), guessed.at(column)) << column;
    click(form, QStringLiteral("cmdNext"));
    const ScoreImport::Counts counts = form->import().counts();
    // All five rows are read, valid and chosen for import.
    EXPECT_EQ(counts.rows, 5);
    EXPECT_EQ(counts.valid, 5);
    EXPECT_EQ(counts.toImport, 5);
    const int before = scoreCount();
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    // Lena Marsh and Tom Fields are in the book already.
    EXPECT_EQ(lastMessage()->text, QStringLiteral("5 scores and 1 new contestant added. "));
    EXPECT_EQ(scoreCount(), before + 5);
}
} // namespace
