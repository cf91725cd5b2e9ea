// Spreadsheet files: the reading and writing rules, export of every table through the Tools menu, the round trip
// of awkward values back through an import, and an import with one bad row of each kind.
#include "test_forms_helpers.h"

#include "Connection.h"
#include "Csv.h"
#include "CsvExport.h"
#include "CsvImport.h"
#include "DatabasePassword.h"
#include "FileChooser.h"
#include "ImportRowsModel.h"
#include "MdiWorkspace.h"
#include "frmImportPreview.h"
#include "frmMain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QTimer>

using namespace FormTest;

namespace {
TEST(Csv, FieldsSurviveWritingAndReadingWhateverTheyHold)
{
    // The null QString in the first row compares equal to the empty field that parse returns,
    // because QString compares contents and treats null and empty alike.
    const QList<QStringList> rows = {
        {QStringLiteral("plain"), QString(), QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("\"")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("lf\nonly"), QStringLiteral("O'Brien"),
         QStringLiteral("é ñ 漢 🤠"), QStringLiteral(" blanks ")},
        {QStringLiteral("semi;colon"), QStringLiteral("tab\there"), QStringLiteral(","), QStringLiteral("\"\"")},
    };
    // The file begins with the byte order mark, so parse must skip it; otherwise the first field
    // of the first row would not equal plain.
    QByteArray file = Csv::byteOrderMark();
    for (const QStringList& row : rows)
        Csv::appendLine(file, row);
    // Each line ends in CR LF, the last one included.
    EXPECT_TRUE(file.endsWith("\r\n"));
    // A field that holds quotes is wrapped in quotes and each inner quote is doubled: say "hi" is
    // written as "say ""hi""".
    EXPECT_TRUE(file.contains("\"say \"\"hi\"\"\""));
    EXPECT_EQ(Csv::parse(file), rows);
}

// The export writes values straight into the file and forms each repeated number and date once: every row must
// still read exactly as the general rule writes it, repeated values included.
TEST(CsvExport, RowsMatchTheGeneralRuleWhateverTheValuesAndTheirRepeats)
{
    // The first name, ID, is a row counter that the export leaves out, so the expected header
    // starts at Name.
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Score"),
                               QStringLiteral("When"), QStringLiteral("Count")};
    // A QVariant of type QString that holds no value, used for an empty cell of the record set;
    // row 6 has nothing else after its ID.
    const QVariant none(QMetaType(QMetaType::QString));
    // Several rows repeat the same score, date and count, so a text formed once and reused must
    // still match each row. 0.1 + 0.2 and 1e21 need long or exponent number text, -0.0 is a signed
    // zero, and the last row puts a UTC date beside the local ones.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("Plain Ascii"), 72.5, QDateTime(QDate(2025, 6, 1), QTime()), 7},
        {2, QStringLiteral("Zoë Ñúñez 漢 🤠"), 72.5, QDateTime(QDate(2025, 6, 1), QTime()), 7},
        {3, QStringLiteral("a,b \"quoted\""), 0.1 + 0.2, QDateTime(QDate(2025, 6, 1), QTime(13, 5, 9)), none},
        {4, QStringLiteral(" blanks "), 1e21, QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1)), -3},
        {5, QStringLiteral("two\r\nlines;tab\t"), 0.1 + 0.2, QDateTime(QDate(2025, 6, 1), QTime(13, 5, 9)), 7},
        {6, none, none, none, none},
        {7, QString(), -0.0, QDateTime(QDate(2025, 6, 1), QTime()), 0},
        {8, QStringLiteral("Plain Ascii"), 1250.0, QDateTime(QDate(2025, 6, 1), QTime(), Qt::UTC), 0},
    };
    // RecordSet takes the cells flat, one row after another, so every value of every row goes in,
    // ID included, in column order.
    std::vector<QVariant> cells;
    QByteArray expected = Csv::byteOrderMark();
    Csv::appendLine(expected, names.mid(1));
    for (const QVariantList& row : rows) {
        QStringList fields;
        // Column 0 is pushed into the cells but gives no field, which matches the header built
        // from names.mid(1).
        for (qsizetype column = 0; column < row.size(); ++column) {
            cells.push_back(row.at(column));
            if (column > 0)
                fields.append(CsvExport::valueText(row.at(column)));
        }
        Csv::appendLine(expected, fields);
    }
    // cells is moved in and not used again after this.
    const QByteArray written = CsvExport::toCsv(RecordSet(names, std::move(cells)));
    EXPECT_EQ(written, expected);
    // A worked line: 72.5 stays 72.5, a date with no time is written as the ISO date alone, and
    // the count 7 as 7. None of them is quoted, because none needs it.
    EXPECT_TRUE(written.contains("\r\nPlain Ascii,72.5,2025-06-01,7\r\n"));
}

// A big file is read a stretch at a time: quotes, doubled quotes and line ends that fall on a stretch's edge read
// as they do anywhere else.
TEST(Csv, ABigFileReadsTheSameAcrossTheStretchesItIsReadIn)
{
    QList<QStringList> rows;
    QByteArray file;
    // Rows are added until the file passes 3 × 256 × 1024 = 786,432 bytes, long enough to be read
    // in several stretches.
    for (int n = 0; file.size() < 3 * 256 * 1024; ++n) {
        // The row length changes with n. The quoted text is repeated n % 5 times, and the accented
        // text is cut to n % 9 characters, or kept whole at 11 UTF-16 units when n % 10 is 9.
        // Quotes, CR LF pairs and multi-byte characters therefore fall at shifting byte offsets.
        // For n = 7 this gives 2 repeats and 7 characters; n = 19 gives 4 repeats and the whole
        // text.
        const QStringList row = {QString::number(n), QStringLiteral("say \"hi\"").repeated(n % 5),
                                 QStringLiteral("two\r\nlines, \"%1\"").arg(n),
                                 QStringLiteral("Zoë 漢字 ñ 🤠").left(n % 10 < 9 ? n % 9 : 11),
                                 QStringLiteral("\"")};
        rows.append(row);
        Csv::appendLine(file, row);
    }
    // parse fills problems with one entry per row it returns.
    QList<QStringList> problems;
    EXPECT_EQ(Csv::parse(file, &problems), rows);
    // One empty problem list per row means no row of the big file was flagged.
    EXPECT_EQ(problems, QList<QStringList>(rows.size()));
}

// The parser finds the separator and the line ending by itself. A quoted semicolon stays inside
// its field, and the blank line between two rows gives no row at all.
TEST(Csv, FilesSavedBySpreadsheetsAreRead)
{
    // Semicolons (as some languages save), line feeds only, no byte order mark, a last line without an end.
    EXPECT_EQ(Csv::parse("FName;LName\nAnn;\"Lee; Jr\"\n\nBo;Diaz"),
              QList<QStringList>({{QStringLiteral("FName"), QStringLiteral("LName")},
                                  {QStringLiteral("Ann"), QStringLiteral("Lee; Jr")},
                                  {QStringLiteral("Bo"), QStringLiteral("Diaz")}}));
    // Tabs, and a byte order mark before the header.
    EXPECT_EQ(Csv::parse("\xEF\xBB\xBF"
                         "FName\tLName\r\nAnn\tLee\r\n"),
              QList<QStringList>({{QStringLiteral("FName"), QStringLiteral("LName")},
                                  {QStringLiteral("Ann"), QStringLiteral("Lee")}}));
}

// The preview's list is a model over the import's compact store: each row made when asked for, as it was read.
TEST(ImportRowsModel, ShowsEachRowsNumberProblemsAndValuesFromTheStore)
{
    // The header names keep their own case (lname) and still match the book's fields; the quoted
    // state value holds a doubled quote.
    CsvImport import;
    QString failure;
    // The third argument is passed as nullptr; failure would hold the reason if read returned
    // false.
    ASSERT_TRUE(import.read(CsvImport::Kind::Contestants,
                            "lname,FName,State\r\nLee,Ann,wy\r\n,Bo,UT\r\nNúñez,José,\"N\"\"M\"\r\n", nullptr,
                            &failure));
    ImportRowsModel rows(&import);
    // The tester checks the model's indexes, counts and parents as it is used, and stops the test
    // at the first inconsistency.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rows.rowCount(), 3);
    const QStringList fields = import.fieldNames();
    // Two leading columns, the row number and its problems, come before the import's fields in
    // fieldNames order.
    ASSERT_EQ(rows.columnCount(), fields.size() + 2);
    // Maps a column name to its model column: Row is 0, Problems is 1, and a field is 2 plus its
    // place in fieldNames.
    const auto cell = [&rows, &fields](int row, const QString& column) {
        const int index = column == QStringLiteral("Row")        ? 0
                          : column == QStringLiteral("Problems") ? 1
                                                                 : 2 + fields.indexOf(column);
        return rows.index(row, index).data().toString();
    };
    EXPECT_EQ(cell(0, QStringLiteral("Row")), QStringLiteral("2"));
    EXPECT_EQ(cell(0, QStringLiteral("Problems")), QStringLiteral("OK"));
    // The state read as wy is shown in upper case.
    EXPECT_EQ(cell(0, QStringLiteral("State")), QStringLiteral("WY"));
    EXPECT_EQ(cell(1, QStringLiteral("Problems")), QStringLiteral("last name missing"));
    // A row with a problem shows that column in dark red. An OK row gives no foreground value at
    // all, which leaves the view's default.
    EXPECT_EQ(rows.index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkRed));
    EXPECT_FALSE(rows.index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(2, QStringLiteral("LName")), QStringLiteral("Núñez"));
    EXPECT_EQ(cell(2, QStringLiteral("FName")), QStringLiteral("José"));
    EXPECT_EQ(cell(2, QStringLiteral("State")), QStringLiteral("N\"M"));
    EXPECT_EQ(cell(0, QStringLiteral("LName")), QStringLiteral("Lee"));
    // Two of the three rows are valid: the one missing its last name is not counted.
    EXPECT_EQ(import.validCount(), 2);
}

// Fixture for tests that drive the main window's Tools menu; each test gets a new frmMain after
// ProgramTest's setup.
class SpreadsheetToolsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // After a fatal failure in the base setup, window stays unset, and gtest does not run the
        // test body.
        if (HasFatalFailure())
            return;
        window = new frmMain;
        // Messages shown while the window was built are dropped, so lastMessage in a test sees
        // only what the test caused.
        MessageBox::clearRecords();
    }

    // Finds a menu action by object name and fires it as a click would. The ASSERT returns only
    // from trigger, so a caller carries on after a missing action, with the failure recorded.
    void trigger(const QString& name)
    {
        QAction* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }

    // Every file a test writes or exports lives in the test environment's app folder.
    QString filePath(const QString& name) const { return env->appFolder().filePath(name); }

    // Queues the path and file type for the next file chooser, so the export runs without a dialog
    // and the filter picks the table. The written file must begin with the byte order mark, and it
    // is returned parsed with the header first.
    QList<QStringList> exported(const QString& filter, const QString& name)
    {
        FileChooser::setNextChoices({{filePath(name), filter}});
        trigger(QStringLiteral("mnuToolsExport"));
        QFile file(filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(Csv::byteOrderMark()));
        return Csv::parse(bytes);
    }

    // The exported line of a record, as column name -> text.
    static QHash<QString, QString> lineOf(const QList<QStringList>& lines, const QString& idColumn, const QString& id)
    {
        // With no lines the header is empty. indexOf then gives -1, and value(-1) gives an empty
        // string, which matches no non-empty id.
        const QStringList header = lines.value(0);
        // The header line is scanned too; it matches only if id equals the column's own name.
        for (const QStringList& line : lines) {
            if (line.value(header.indexOf(idColumn)) != id)
                continue;
            QHash<QString, QString> values;
            for (int column = 0; column < header.size(); ++column)
                values.insert(header.at(column), line.value(column));
            // The first line holding the id is returned; later ones are never looked at.
            return values;
        }
        ADD_FAILURE() << "no line for " << id.toStdString();
        return {};
    }

    // Queues the file with no filter, fires the import menu item, and returns the preview if it
    // became the active sub-window. It returns nullptr when the import opened nothing for that
    // file.
    frmImportPreview* importFile(const QString& menuItem, const QString& name)
    {
        FileChooser::setNextChoices({{filePath(name), {}}});
        trigger(menuItem);
        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        return active ? qobject_cast<frmImportPreview*>(active->widget()) : nullptr;
    }

    // Overwrites any earlier file of that name; the file is closed when it goes out of scope.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The preview's table, whatever view shows it.
    static QAbstractItemModel* rowsOf(frmImportPreview* preview)
    {
        // The view is found as a QAbstractItemView by object name, so these helpers work whatever
        // view class the preview uses.
        return find<QAbstractItemView>(preview, QStringLiteral("tblRows"))->model();
    }
    static int rowCountOf(frmImportPreview* preview) { return rowsOf(preview)->rowCount(); }
    static QString cellOf(frmImportPreview* preview, int row, int column)
    {
        return rowsOf(preview)->index(row, column).data().toString();
    }

    // QPointer becomes null if the window is deleted, instead of pointing at freed memory.
    QPointer<frmMain> window;
};

// Two scores, one scored on points and one on time, are added with text fields that need quoting,
// and the exported lines are read back by column name.
TEST_F(SpreadsheetToolsTest, ScoresAreExportedWithIsoDatesPointNumbersAndEveryTextIntact)
{
    const std::shared_ptr<_rodeo> data = env->rodeo();
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zoë"), QStringLiteral("Ñúñez")));
    // Fields are set by position: 0, 2, 3 and 8 come back as Contestant, City, Animal and Notes,
    // and 10 is the ScoreID the lines are found by. The other positions stay empty.
    QStringList points(12);
    points[0] = QStringLiteral("Zoë Ñúñez");
    points[1] = QStringLiteral("Bull Riding");
    points[2] = QStringLiteral("Cody, WY");
    points[3] = QStringLiteral("\"Widowmaker\" #7");
    points[4] = QStringLiteral("1st");
    points[8] = QStringLiteral("Rode it; \"clean\"\r\nnext line, 漢字 🤠 D'Arcy");
    points[9] = QStringLiteral("Points");
    points[10] = QStringLiteral("S-1");
    points[11] = QStringLiteral("C-2");
    // The arguments after the fields are point score 72.5, time 0, award 1250.75 and a date at
    // midnight.
    ASSERT_TRUE(data->AddScore(points, 72.5f, 0, 1250.75f, QDateTime(QDate(2025, 6, 1), QTime())));
    // The second score copies the first and changes the event, the kind and the id.
    QStringList time = points;
    time[1] = QStringLiteral("Barrel Racing");
    time[9] = QStringLiteral("Time");
    time[10] = QStringLiteral("S-2");
    // 14.386f is a float, so the export must write 14.386 and not the longer text of its widened
    // double value.
    ASSERT_TRUE(data->AddScore(time, 0, 14.386f, 0, QDateTime(QDate(2025, 6, 2), QTime())));

    const QList<QStringList> lines = exported(QStringLiteral("Scores (*.csv)"), QStringLiteral("scores.csv"));
    // The header and the two scores.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines.first().contains(QStringLiteral("ID"))) << "the row counter is left out";
    const QHash<QString, QString> first = lineOf(lines, QStringLiteral("ScoreID"), QStringLiteral("S-1"));
    // 72.5 and 1250.75 keep their point decimals, and a date at midnight is written as the date
    // alone.
    EXPECT_EQ(first.value(QStringLiteral("PointScore")), QStringLiteral("72.5"));
    EXPECT_EQ(first.value(QStringLiteral("AwardAmount")), QStringLiteral("1250.75"));
    EXPECT_EQ(first.value(QStringLiteral("EventDate")), QStringLiteral("2025-06-01"));
    EXPECT_EQ(first.value(QStringLiteral("City")), points[2]);
    EXPECT_EQ(first.value(QStringLiteral("Animal")), points[3]);
    EXPECT_EQ(first.value(QStringLiteral("Notes")), points[8]);
    EXPECT_EQ(first.value(QStringLiteral("Contestant")), points[0]);
    const QHash<QString, QString> second = lineOf(lines, QStringLiteral("ScoreID"), QStringLiteral("S-2"));
    EXPECT_EQ(second.value(QStringLiteral("TimeScore")), QStringLiteral("14.386"));
    // The time score's unused point score is written as 0, not left empty.
    EXPECT_EQ(second.value(QStringLiteral("PointScore")), QStringLiteral("0"));

    // The export ends with an information message that counts the rows.
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->icon, MessageBox::Icon::Information);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("2 scores exported to: ")));
}

// Money fields are set by position: 0 contestant, 1 category, 2 city, 3 score id, 5 money id and 6
// contestant id.
TEST_F(SpreadsheetToolsTest, MoneyEntriesAreExportedInDollarsAndCentsWithTheCategoryByName)
{
    QStringList fee(7);
    fee[0] = QStringLiteral("Zoë Ñúñez");
    fee[1] = QStringLiteral("Entry Fees");
    fee[2] = QStringLiteral("Cody, WY");
    fee[3] = QStringLiteral("S-4");
    fee[5] = QStringLiteral("M-1");
    fee[6] = QStringLiteral("C-2");
    // Amounts are stored in cents, so 12505 cents is exported as 125.05.
    ASSERT_TRUE(env->rodeo()->AddMoney(fee, 12505, 0, 0, QDateTime(QDate(2025, 6, 1), QTime())));
    QStringList miles = fee;
    miles[1] = QStringLiteral("Mileage");
    miles[5] = QStringLiteral("M-2");
    // A mileage entry of 7 cents, 10 miles and a rate of 655 tenths of a cent, exported as 0.07,
    // 10 and 0.655.
    ASSERT_TRUE(env->rodeo()->AddMoney(miles, 7, 10, 655, QDateTime(QDate(2025, 6, 2), QTime())));

    const QList<QStringList> lines = exported(QStringLiteral("Money Entries (*.csv)"), QStringLiteral("money.csv"));
    ASSERT_EQ(lines.size(), 3);
    // The cents column is not exported; Amount in dollars takes its place.
    EXPECT_FALSE(lines.first().contains(QStringLiteral("AmountCents")));
    const QHash<QString, QString> first = lineOf(lines, QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(first.value(QStringLiteral("Amount")), QStringLiteral("125.05"));
    EXPECT_EQ(first.value(QStringLiteral("Category")), QStringLiteral("Entry Fees"));
    EXPECT_EQ(first.value(QStringLiteral("EntryDate")), QStringLiteral("2025-06-01"));
    EXPECT_EQ(first.value(QStringLiteral("ScoreID")), QStringLiteral("S-4"));
    // The fee's rate of 0 is written as an empty field.
    EXPECT_EQ(first.value(QStringLiteral("Rate")), QString());
    const QHash<QString, QString> second = lineOf(lines, QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(second.value(QStringLiteral("Amount")), QStringLiteral("0.07"));
    EXPECT_EQ(second.value(QStringLiteral("Miles")), QStringLiteral("10"));
    EXPECT_EQ(second.value(QStringLiteral("Rate")), QStringLiteral("0.655"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("2 money entries exported to: ")));
}

// Every column of a contestant and of an address book entry, written out and read back in through an import.
TEST(CsvExport, TextASpreadsheetWouldRunAsAFormulaIsWrittenBehindAnApostrophe)
{
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("Notes"), QStringLiteral("Points")};
    // Each text is paired with the exact bytes the export must write for it. A leading =, +, -, @,
    // tab or CR gets an apostrophe in front, and a text that already starts with an apostrophe
    // before such a sign gets a second one. O'Brien, 'Tis and a = b are written as they are.
    // Fields holding quotes, tabs or CR are still quoted around the guarded text.
    const QList<std::pair<QString, QByteArray>> texts = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {QStringLiteral("+1 555"), "'+1 555"},
        {QStringLiteral("-3.5"), "'-3.5"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\tcmd"), "\"'\tcmd\""},
        {QStringLiteral("\rcmd"), "\"'\rcmd\""},
        {QStringLiteral("'=kept"), "''=kept"},
        {QStringLiteral("O'Brien"), "O'Brien"},
        {QStringLiteral("'Tis"), "'Tis"},
        {QStringLiteral("a = b"), "a = b"},
    };
    // Each record is ID 1, the text, and the number -3.5. The ID column is left out of the file,
    // so the text is the first field of each line.
    std::vector<QVariant> cells;
    for (const auto& [text, written] : texts) {
        cells.push_back(1);
        cells.push_back(text);
        cells.push_back(-3.5);
    }
    const QByteArray file = CsvExport::toCsv(RecordSet(names, std::move(cells)));
    const QList<QStringList> lines = Csv::parse(file);
    // One header line plus one line per text.
    ASSERT_EQ(lines.size(), texts.size() + 1);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts.at(i).first.toStdString());
        // A number stays a number.
        EXPECT_TRUE(file.contains("\r\n" + texts.at(i).second + ",-3.5\r\n"));
        // cellText takes off only the apostrophe the export added: ''=kept gives back '=kept,
        // while 'Tis, with no formula sign after it, stays whole.
        EXPECT_EQ(Csv::cellText(lines.at(i + 1).at(0)), texts.at(i).first);
    }
}

TEST_F(SpreadsheetToolsTest, ContestantsAndAddressesSurviveTheRoundTripInEveryColumn)
{
    const std::shared_ptr<_rodeo> data = env->rodeo();
    // The contestant fields are in the order the check below reads them, 0 to 11, followed by the
    // id C-2 at 12 and an empty last field.
    QStringList contestant = {QStringLiteral("Zoë \"Z\""),
                              QStringLiteral("O'"),
                              QStringLiteral("Ñúñez, 漢字 🤠"),
                              QStringLiteral("1 Main St\r\nUnit 2"),
                              QStringLiteral("a,b;c"),
                              QStringLiteral("Saint-Léonard"),
                              QStringLiteral("QC"),
                              QStringLiteral("CANADA"),
                              QStringLiteral("+1 (555) 010"),
                              QStringLiteral("@zoë"),
                              QStringLiteral("\"quoted\""),
                              QStringLiteral("fb/zoë🐎"),
                              QStringLiteral("C-2"),
                              QString()};
    ASSERT_TRUE(data->AddContestant(contestant).toBool());
    // The address fields 0 to 16 are in the order of addressFields below, with the id at 17.
    QStringList address = {QStringLiteral("José"),
                           QStringLiteral("D'"),
                           QStringLiteral("O'Brien, \"Joe\""),
                           QStringLiteral("8 Corral St\nBack door"),
                           QStringLiteral("Apt; 3"),
                           QStringLiteral("Ciudad Juárez"),
                           QStringLiteral("CHIH"),
                           QStringLiteral("32000"),
                           QStringLiteral("MÉXICO"),
                           QStringLiteral("555,1"),
                           QStringLiteral("=555\"2"),
                           QStringLiteral("'=漢字"),
                           QStringLiteral("josé@example.com"),
                           QStringLiteral("@jo🐎"),
                           QStringLiteral("my,space"),
                           QStringLiteral("face\"book"),
                           QString(),
                           QStringLiteral("A-1")};
    // FullName, at 16, is the first name, a space and the last name, the value the import must
    // store.
    address[16] = address[0] + QLatin1Char(' ') + address[2];
    ASSERT_TRUE(data->AddAddress(address));

    // Both tables are exported before anything is deleted, each to its own file.
    const QList<QStringList> contestants =
        exported(QStringLiteral("Contestants (*.csv)"), QStringLiteral("contestants.csv"));
    const QList<QStringList> addresses =
        exported(QStringLiteral("Address Book (*.csv)"), QStringLiteral("addresses.csv"));
    const QHash<QString, QString> contestantLine = lineOf(contestants, QStringLiteral("ContestantID"), "C-2");
    EXPECT_EQ(contestantLine.value(QStringLiteral("LName")), contestant[2]);
    EXPECT_EQ(contestantLine.value(QStringLiteral("Add1")), contestant[3]);
    // The add date is filled in by the book, so the test only checks that it is present.
    EXPECT_FALSE(contestantLine.value(QStringLiteral("AddDate")).isEmpty());
    // No spreadsheet runs a text as a formula: the file holds it behind an apostrophe, the import takes it off.
    EXPECT_EQ(contestantLine.value(QStringLiteral("Phone1")), QStringLiteral("'+1 (555) 010"));
    const QHash<QString, QString> addressLine = lineOf(addresses, QStringLiteral("AddressID"), "A-1");
    EXPECT_EQ(addressLine.value(QStringLiteral("Phone2")), QStringLiteral("'=555\"2"));
    // A text that already began with an apostrophe before = gets a second one.
    EXPECT_EQ(addressLine.value(QStringLiteral("Phone3")), QStringLiteral("''=漢字"));

    // Gone from the book, then back from the files.
    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    // Each delete asks for confirmation; the two queued Yes answers reply to them.
    ASSERT_TRUE(data->DeleteContestant(QStringLiteral("C-2")));
    ASSERT_TRUE(data->DeleteAddress(QStringLiteral("A-1")));
    // The delete messages are dropped so they are not taken for the import's.
    MessageBox::clearRecords();

    frmImportPreview* preview =
        importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("contestants.csv"));
    ASSERT_NE(preview, nullptr);
    click(preview, QStringLiteral("cmdImport"));
    // The contestant preview may still be open; importFile takes the newly active sub-window, the
    // address preview.
    preview = importFile(QStringLiteral("mnuToolsImportAddresses"), QStringLiteral("addresses.csv"));
    ASSERT_NE(preview, nullptr);
    click(preview, QStringLiteral("cmdImport"));

    // The re-imported contestant gets a new identifier, so it is found by first name instead.
    const Row storedContestant = onlyRow(data->LoadContestants(), QStringLiteral("FName"), contestant[0]);
    const QStringList contestantFields = {"FName", "MName",   "LName",  "Add1",    "Add2",    "City",
                                          "State", "Country", "Phone1", "Twitter", "MySpace", "FaceBook"};
    for (int index = 0; index < contestantFields.size(); ++index)
        EXPECT_EQ(storedContestant.value(contestantFields.at(index)).toString(), contestant.at(index))
            << contestantFields.at(index).toStdString();
    // Contestant, the full name, is rebuilt from the first and last name.
    EXPECT_EQ(storedContestant.value(QStringLiteral("Contestant")).toString(), contestant[0] + " " + contestant[2]);

    const Row storedAddress = onlyRow(data->LoadAddressBook(), QStringLiteral("FName"), address[0]);
    const QStringList addressFields = {"FName", "MName",   "LName",   "Add1",     "Add2",    "City",
                                       "State", "Zip",     "Country", "Phone1",   "Phone2",  "Phone3",
                                       "Email", "Twitter", "MySpace", "FaceBook", "FullName"};
    // Every address field up to FullName must match, the guarded phones included, which shows the
    // import took the guard apostrophe off.
    for (int index = 0; index < addressFields.size(); ++index)
        EXPECT_EQ(storedAddress.value(addressFields.at(index)).toString(), address.at(index))
            << addressFields.at(index).toStdString();
}

TEST_F(SpreadsheetToolsTest, ImportMoneyEntriesChecksEachRowAgainstTheBookAndAddsTheGoodOnesInCents)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    // 400 days ahead is always more than a year away, whatever today is, so the row is flagged
    // without fixing a date in the test.
    const QString tomorrowNextYear = QDate::currentDate().addDays(400).toString(Qt::ISODate);
    // Each of the rows after the first two has one fault, and Colour is a column the book does not
    // know.
    writeFile(QStringLiteral("money.csv"), "Contestant,EntryDate,Category,Amount,Miles,City,Colour\r\n"
                                           "Sean O'Hara,2025-06-01,Entry Fees,125.50,,Cody,red\r\n"
                                           "sean o'hara,2025-06-02,Mileage,,120,Cody,red\r\n"
                                           "Nobody Known,2025-06-01,Fuel,10,,,\r\n"
                                           "Sean O'Hara,June 1st,Fuel,10,,,\r\n"
                                           "Sean O'Hara," +
                                               tomorrowNextYear.toUtf8() +
                                               ",Fuel,10,,,\r\n"
                                               "Sean O'Hara,2025-06-01,Beer,10,,,\r\n"
                                               "Sean O'Hara,2025-06-01,Fuel,-4,,,\r\n"
                                               "Sean O'Hara,2025-06-01,Mileage,,0,,\r\n");
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportMoney"), QStringLiteral("money.csv"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QStringLiteral("frmImportPreview"));
    // Flagged rows are shown in the preview too, so all eight appear.
    ASSERT_EQ(rowCountOf(preview), 8);
    const QStringList expectedProblems = {
        QStringLiteral("OK"),
        QStringLiteral("OK"),
        QStringLiteral("contestant not in the record book"),
        QStringLiteral("date missing or not a date"),
        QStringLiteral("date more than a year ahead"),
        QStringLiteral("category not in the list"),
        QStringLiteral("amount missing or not a money value greater than 0"),
        QStringLiteral("miles missing or not a whole number greater than 0"),
    };
    // The preview's column 1 holds the problems.
    for (int row = 0; row < rowCountOf(preview); ++row)
        EXPECT_EQ(cellOf(preview, row, 1), expectedProblems.at(row)) << row;
    // The summary names the unknown column.
    EXPECT_TRUE(find<QLabel>(preview, QStringLiteral("lblSummary"))->text().contains(QStringLiteral("Colour")));

    MessageBox::clearRecords();
    // Only the two OK rows are added, and the message counts them.
    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("2 money entries added. "));
    const Row fee = onlyRow(env->rodeo()->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    // 125.50 becomes 12550 cents, and the contestant's id is found from the name; the second row
    // matches it in lower case.
    EXPECT_EQ(fee.value("AmountCents").toLongLong(), 12550);
    EXPECT_EQ(fee.value("ContestantID").toString(), QStringLiteral("C-2"));
    EXPECT_EQ(fee.value("Contestant").toString(), QStringLiteral("Sean O'Hara"));
    const Row miles = onlyRow(env->rodeo()->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    // 120 miles at the default 0.70.
    EXPECT_EQ(miles.value("AmountCents").toLongLong(), 8400);
    // 0.70 a mile is 700 tenths of a cent, and 120 × 700 = 84,000 tenths, the 8400 cents checked
    // above.
    EXPECT_EQ(miles.value("RateTenthCents").toLongLong(), 700);
}

TEST_F(SpreadsheetToolsTest, ImportPreviewFlagsEachKindOfBadRowAndAddsOnlyTheGoodOnes)
{
    // One character more than the 35 a last name may hold.
    const QString tooLong(36, QLatin1Char('x'));
    // Columns in their own order and case, one the book does not know.
    writeFile(QStringLiteral("riders.csv"), "lname,FName,city,state,Shoe Size\r\n"
                                            "O'Hara,Sean,Cody,wy,9\r\n"
                                            "Lee,,Pendleton,OR,7\r\n"
                                            ",Bo,Ogden,UT,8\r\n"
                                            "Whitfield,Dana,Amarillo,TX,6\r\n"
                                            "o'hara,SEAN,Cody,WY,9\r\n" +
                                                tooLong.toUtf8() +
                                                ",Kim,Reno,NV,5\r\n"
                                                "Núñez,José,\"Las Cruces, NM\",NM,10\r\n");
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("riders.csv"));
    ASSERT_NE(preview, nullptr);
    // Seven data rows after the header.
    ASSERT_EQ(rowCountOf(preview), 7);
    // The existing contestant of that name comes from the environment's setup. The duplicate of
    // row 2 differs from it only in letter case.
    const QStringList expectedProblems = {
        QStringLiteral("OK"),
        QStringLiteral("first name missing"),
        QStringLiteral("last name missing"),
        QStringLiteral("same name as an existing contestant"),
        QStringLiteral("same name as row 2"),
        QStringLiteral("LName longer than 35 characters"),
        QStringLiteral("OK"),
    };
    for (int row = 0; row < rowCountOf(preview); ++row) {
        EXPECT_EQ(cellOf(preview, row, 0), QString::number(row + 2));
        EXPECT_EQ(cellOf(preview, row, 1), expectedProblems.at(row)) << row;
    }
    EXPECT_TRUE(find<QLabel>(preview, QStringLiteral("lblSummary"))->text().contains(QStringLiteral("Shoe Size")));

    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    // Only the two OK rows are counted.
    EXPECT_EQ(lastMessage()->text, QStringLiteral("2 contestants added. "));
    // Deferred deletes are run, so the preview closed by the import is gone from the workspace.
    processDeletes();
    EXPECT_TRUE(window->workspace()->subWindowList().isEmpty());

    const RecordSetPtr stored = env->rodeo()->LoadContestants();
    // Identifiers follow the counter, as the add form makes them; state stored in upper case.
    const Row sean = onlyRow(stored, QStringLiteral("ContestantID"), QStringLiteral("C-2"));
    EXPECT_EQ(sean.value(QStringLiteral("Contestant")).toString(), QStringLiteral("Sean O'Hara"));
    EXPECT_EQ(sean.value(QStringLiteral("State")).toString(), QStringLiteral("WY"));
    // The second added contestant, from the last row, takes the next id, and its quoted city keeps
    // its comma.
    const Row jose = onlyRow(stored, QStringLiteral("ContestantID"), QStringLiteral("C-3"));
    EXPECT_EQ(jose.value(QStringLiteral("City")).toString(), QStringLiteral("Las Cruces, NM"));
    // The setup's one contestant plus the two added.
    EXPECT_EQ(stored->rowCount(), 3);
}

// What a damaged or odd file holds is named as the problem of its row, never quietly mended: a NUL byte, bytes that
// are not UTF-8, a byte order mark in the middle, and a quote never closed, which swallows the rest of the file.
TEST_F(SpreadsheetToolsTest, ImportPreviewNamesDamagedBytesAndAnUnclosedQuoteAsProblemsOfTheirRows)
{
    // Each row after the first holds one kind of damage. QByteArrayLiteral keeps the embedded NUL,
    // where a plain char literal passed as a QByteArray would end at it.
    writeFile(QStringLiteral("damaged.csv"), QByteArrayLiteral("FName,LName,City\r\n"
                                                               "Ann,Lee,Cody\r\n"
                                                               "Bo,Ray,Og\0den\r\n"
                                                               "Cy,Diaz,\xC3\x28 Reno\r\n"
                                                               "Di,Ames,\xEF\xBB\xBFTaos\r\n"
                                                               "Ed,\"Fox,Boise\r\n"
                                                               "Fay,Gill,Elko\r\n"));
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("damaged.csv"));
    ASSERT_NE(preview, nullptr);
    // The unclosed quote's row is the fifth and last, because the line after it went into its
    // field.
    const QStringList expectedProblems = {
        QStringLiteral("OK"),
        QStringLiteral("holds a NUL byte"),
        QStringLiteral("holds bytes that are not UTF-8 text"),
        QStringLiteral("holds a byte order mark"),
        QStringLiteral("a quote opened on line 6 is never closed: all lines after it were read as one field"),
    };
    // Five preview rows come from six data lines.
    ASSERT_EQ(rowCountOf(preview), expectedProblems.size());
    for (int row = 0; row < rowCountOf(preview); ++row)
        EXPECT_EQ(cellOf(preview, row, 1), expectedProblems.at(row)) << row;
    // The swallowed lines are shown where they went: in the last name (the file's second column).
    EXPECT_TRUE(cellOf(preview, 4, 2 + 2).contains(QStringLiteral("Fay,Gill,Elko")));
    // Only the first data row is valid; the swallowed line cannot be added on its own.
    EXPECT_TRUE(find<QLabel>(preview, QStringLiteral("lblSummary"))->text().contains(QStringLiteral("1 can be added")));
}

// The import problems as a table of files: each file's rows with the problems the preview names for them, and what
// the valid rows put in the book. A quote inside a field or fields past the header's end must not shift or drop
// text unnoticed, a date the data library would refuse is refused in the preview, and the export's guard apostrophe
// comes off in every import.
TEST_F(SpreadsheetToolsTest, ImportProblemsAsATableOfFiles)
{
    // The money cases find this contestant by name.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    // One file, the menu that imports it, and what the preview and the book must then show.
    struct ImportCase {
        const char* name;
        QString menu;
        QByteArray file;
        QStringList problems;
        // The message after the valid rows were added; empty when none can be.
        QString added;
        // A stored row found by one column's value, and the values it must hold.
        bool money = false;
        // onlyRow finds the row whose key column holds that text. The key differs in every case,
        // because every case adds to the same book.
        std::pair<QString, QString> key;
        QHash<QString, QString> stored;
        // Preview cells (row, field column) and the text each must show.
        QList<std::tuple<int, int, QString>> shown = {};
    };
    const QString contestants = QStringLiteral("mnuToolsImportContestants");
    const QString money = QStringLiteral("mnuToolsImportMoney");
    // A quote inside a field is kept as text and named by column, and fields past the header are
    // flagged rather than dropped. Year 50 is refused. 999,999,999.99 is the largest amount
    // allowed, 99,999,999,999 cents, and 9,999,999 the largest miles. An apostrophe in front of @,
    // -, + or = comes off only at the start of a cell, so a later ''=kept stays. The NUL row and
    // the unclosed quote leave one row to add.
    const QList<ImportCase> cases = {
        {"stray quotes inside fields",
         contestants,
         "FName,LName,City,State\r\nWade,O\"Neil,Cody,W\"Y\r\nKit,\"O\"Hare\",Elko,NV\r\nAnn,Quill,Cody,WY\r\n",
         {QStringLiteral("holds a stray quote in column 2; holds a stray quote in column 4"),
          QStringLiteral("holds a stray quote in column 2"), QStringLiteral("OK")},
         QStringLiteral("1 contestant added. "),
         false,
         {QStringLiteral("LName"), QStringLiteral("Quill")},
         {{QStringLiteral("City"), QStringLiteral("Cody")}},
         {{0, 2, QStringLiteral("O\"Neil")},
          {0, 6, QStringLiteral("W\"Y")},
          {1, 2, QStringLiteral("O\"Hare")},
          {1, 5, QStringLiteral("Elko")}}},
        {"more fields than the header",
         contestants,
         "FName,LName\r\nAnn,Lark,Cody,WY\r\nBo,Rook\r\nCy,Finch,,\r\n",
         {QStringLiteral("holds 4 fields where the header names 2: the rest would be lost"), QStringLiteral("OK"),
          QStringLiteral("OK")},
         QStringLiteral("2 contestants added. "),
         false,
         {QStringLiteral("LName"), QStringLiteral("Rook")},
         {{QStringLiteral("FName"), QStringLiteral("Bo")}}},
        {"a date the data library refuses",
         money,
         "Contestant,EntryDate,Category,Amount\r\nSean O'Hara,0050-06-01,Fuel,10\r\nSean O'Hara,2025-06-01,Fuel,12\r\n",
         {QStringLiteral("date not between the years 100 and 9999"), QStringLiteral("OK")},
         QStringLiteral("1 money entry added. "),
         true,
         {QStringLiteral("AmountCents"), QStringLiteral("1200")},
         {{QStringLiteral("Category"), QStringLiteral("Fuel")}}},
        {"amounts and miles beyond the forms' limit",
         money,
         "Contestant,EntryDate,Category,Amount,Miles\r\n"
         "Sean O'Hara,2025-06-01,Fuel,\"999,999,999,999,999.99\",\r\n"
         "Sean O'Hara,2025-06-01,Fuel,1000000000.00,\r\n"
         "Sean O'Hara,2025-06-01,Mileage,,10000000\r\n"
         "Sean O'Hara,2025-06-01,Fuel,\"999,999,999.99\",\r\n",
         {QStringLiteral("amount more than 999,999,999.99"), QStringLiteral("amount more than 999,999,999.99"),
          QStringLiteral("miles more than 9,999,999"), QStringLiteral("OK")},
         QStringLiteral("1 money entry added. "),
         true,
         {QStringLiteral("AmountCents"), QStringLiteral("99999999999")},
         {{QStringLiteral("Category"), QStringLiteral("Fuel")}}},
        {"money cells behind the guard apostrophe",
         money,
         "Contestant,EntryDate,Category,Amount,City,Notes\r\n"
         "Sean O'Hara,2025-06-02,Lodging,80,'@Cody,'-3 off; ''=kept\r\n",
         {QStringLiteral("OK")},
         QStringLiteral("1 money entry added. "),
         true,
         {QStringLiteral("AmountCents"), QStringLiteral("8000")},
         {{QStringLiteral("City"), QStringLiteral("@Cody")},
          {QStringLiteral("Notes"), QStringLiteral("-3 off; ''=kept")}}},
        {"contestant cells behind the guard apostrophe",
         contestants,
         "FName,LName,Phone1,City\r\nDee,Wren,'+1 555,'=Taos\r\n",
         {QStringLiteral("OK")},
         QStringLiteral("1 contestant added. "),
         false,
         {QStringLiteral("LName"), QStringLiteral("Wren")},
         {{QStringLiteral("Phone1"), QStringLiteral("+1 555")}, {QStringLiteral("City"), QStringLiteral("=Taos")}}},
        {"a NUL byte and a quote never closed",
         contestants,
         QByteArrayLiteral("FName,LName\r\nEd,Gu\0ll\r\nFay,Heron\r\nGil,\"Ibis\r\nHal,Jay\r\n"),
         {QStringLiteral("holds a NUL byte"), QStringLiteral("OK"),
          QStringLiteral("a quote opened on line 4 is never closed: all lines after it were read as one field")},
         QStringLiteral("1 contestant added. "),
         false,
         {QStringLiteral("LName"), QStringLiteral("Heron")},
         {{QStringLiteral("FName"), QStringLiteral("Fay")}}},
    };
    // Each case gets its own file, case1.csv onward.
    int fileNumber = 0;
    for (const ImportCase& importCase : cases) {
        SCOPED_TRACE(importCase.name);
        const QString name = QStringLiteral("case%1.csv").arg(++fileNumber);
        writeFile(name, importCase.file);
        // importFile returns the active sub-window, and earlier previews are closed at the end of
        // each pass, so the new preview is the one found.
        frmImportPreview* preview = importFile(importCase.menu, name);
        ASSERT_NE(preview, nullptr);
        QStringList problems;
        for (int row = 0; row < rowCountOf(preview); ++row)
            problems.append(cellOf(preview, row, 1));
        EXPECT_EQ(problems, importCase.problems);
        // The field column is offset by the preview's two leading columns.
        for (const auto& [shownRow, shownField, shownText] : importCase.shown)
            EXPECT_EQ(cellOf(preview, shownRow, 2 + shownField), shownText) << shownRow << " " << shownField;

        // Messages from earlier steps are dropped, so lastMessage is the import's.
        MessageBox::clearRecords();
        click(preview, QStringLiteral("cmdImport"));
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text, importCase.added);
        const RecordSetPtr records = importCase.money ? env->rodeo()->LoadMoney() : env->rodeo()->LoadContestants();
        const Row stored = onlyRow(records, importCase.key.first, importCase.key.second);
        for (auto field = importCase.stored.cbegin(); field != importCase.stored.cend(); ++field)
            EXPECT_EQ(stored.value(field.key()).toString(), field.value()) << field.key().toStdString();
        // Deferred deletes run before and after every sub-window is closed, so the next case
        // starts with an empty workspace.
        processDeletes();
        for (QMdiSubWindow* child : window->workspace()->subWindowList())
            child->close();
        processDeletes();
    }
}

// Rows handed to the book one at a time are still checked by the data library: a row it refuses after others went in
// leaves nothing of the batch, and the refusal is shown.
TEST_F(SpreadsheetToolsTest, ABatchHandedOverRowByRowAddsNothingWhenTheLibraryRefusesALaterRow)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    // The third date, year 50, is one the data library refuses.
    const QList<QDate> dates = {QDate(2025, 6, 1), QDate(2025, 6, 2), QDate(50, 6, 1), QDate(2025, 6, 3)};
    // Counts the rows asked for, and also picks each row's date.
    qsizetype handed = 0;
    MessageBox::clearRecords();
    // The callback fills each row when asked and returns true; the row count says how many rows it
    // may be asked for.
    const bool added = env->rodeo()->AddBatchRows(
        _rodeo::BatchTable::Money, dates.size(),
        [&](_rodeo::BatchRow* row) {
            // Money fields: contestant, category Fuel, four empty fields, then the contestant id.
            row->strText = QStringList{
                QStringLiteral("Sean O'Hara"), QStringLiteral("Fuel"), QString(), QString(), QString(), QString(),
                QStringLiteral("C-2")};
            // 1000 cents, which is 10.00.
            row->amountCents = 1000;
            row->datDate = QDateTime(dates.at(handed++), QTime(0, 0));
            return true;
        },
        {});
    // AddBatchRows returns false, and the two rows handed over before the refused one are gone as
    // well.
    EXPECT_FALSE(added);
    EXPECT_EQ(handed, 3) << "the rows after the refused one are not asked for";
    EXPECT_EQ(env->rodeo()->LoadMoney()->rowCount(), 0);
    ASSERT_NE(lastMessage(), nullptr);
    // The refusal reaches the user as a message.
    EXPECT_TRUE(lastMessage()->text.contains(QStringLiteral("not a date between the years 100 and 9999")))
        << lastMessage()->text.toStdString();
}

// An exported money file imported again gives back the same texts, however often the round trip is made.
TEST_F(SpreadsheetToolsTest, MoneyEntriesSurviveRepeatedRoundTripsThroughAFile)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    QStringList fee(7);
    fee[0] = QStringLiteral("Sean O'Hara");
    fee[1] = QStringLiteral("Entry Fees");
    // City and Notes start with + and =, so the export guards them. The apostrophe inside the
    // notes is not at the start and stays as it is.
    fee[2] = QStringLiteral("+Cody");
    fee[4] = QStringLiteral("=1+1, '-kept");
    fee[5] = QStringLiteral("M-1");
    fee[6] = QStringLiteral("C-2");
    ASSERT_TRUE(env->rodeo()->AddMoney(fee, 12505, 0, 0, QDateTime(QDate(2025, 6, 1), QTime())));
    // Two trips are made, and the second exports what the first import stored. A guard added and
    // then removed must leave the same text every time.
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        const QString name = QStringLiteral("money%1.csv").arg(trip);
        exported(QStringLiteral("Money Entries (*.csv)"), name);
        // The delete asks for confirmation, so a Yes is queued.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // Exactly one entry must exist before each delete; a second would mean an import added
        // more than it removed.
        const RecordSetPtr before = env->rodeo()->LoadMoney();
        ASSERT_EQ(before->rowCount(), 1);
        ASSERT_TRUE(
            env->rodeo()->DeleteMoney(before->value(0, before->columnIndex(QStringLiteral("MoneyID"))).toString()));
        frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportMoney"), name);
        ASSERT_NE(preview, nullptr);
        click(preview, QStringLiteral("cmdImport"));
        processDeletes();
        const RecordSetPtr after = env->rodeo()->LoadMoney();
        ASSERT_EQ(after->rowCount(), 1);
        // City and Notes come back without the guard apostrophe.
        EXPECT_EQ(after->value(0, after->columnIndex(QStringLiteral("City"))).toString(), fee[2]);
        EXPECT_EQ(after->value(0, after->columnIndex(QStringLiteral("Notes"))).toString(), fee[4]);
    }
}

// Mileage travels with its purpose and its unit; imported again, an entry takes the rate in force on its date.
TEST_F(SpreadsheetToolsTest, MoneyEntriesGoOutAndComeBackWithTheirPurposeAndDistanceUnit)
{
    const std::shared_ptr<_rodeo> data = env->rodeo();
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    // Rates are in tenths of a cent per the book's unit, which is miles here: 585 from year 100,
    // then 625 from the change.
    ASSERT_TRUE(data->SaveMileageRates({QDate(100, 1, 1), QDate(2022, 7, 1)}, {585, 625}));
    // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 identifier, 6 contestant identifier, 7 purpose, 8 unit.
    QStringList km{QStringLiteral("Sean O'Hara"),
                   QStringLiteral("Mileage"),
                   QStringLiteral("Calgary, AB"),
                   QString(),
                   QString(),
                   QStringLiteral("M-1"),
                   QStringLiteral("C-2"),
                   QStringLiteral("Rodeo: Calgary Stampede, \"Day 3\""),
                   QStringLiteral("km")};
    // 200 km at 420 tenths of a cent: 200 × 420 = 84,000 tenths, 8400 cents.
    ASSERT_TRUE(data->AddMoney(km, 8400, 200, 420, QDateTime(QDate(2022, 7, 1), QTime())));
    QStringList miles = km;
    miles[5] = QStringLiteral("M-2");
    miles[7] = QString();
    miles[8] = QStringLiteral("mi");
    // 100 miles at 585, the rate before the change, gives 5850 cents.
    ASSERT_TRUE(data->AddMoney(miles, 5850, 100, 585, QDateTime(QDate(2022, 6, 30), QTime())));
    QStringList fuel = km;
    fuel[1] = QStringLiteral("Fuel");
    fuel[5] = QStringLiteral("M-3");
    fuel[7] = QStringLiteral("Diesel to Calgary");
    fuel[8] = QString();
    // The fuel entry has no distance and no unit, and its purpose is free text.
    ASSERT_TRUE(data->AddMoney(fuel, 9000, 0, 0, QDateTime(QDate(2022, 7, 1), QTime())));

    const QList<QStringList> lines = exported(QStringLiteral("Money Entries (*.csv)"), QStringLiteral("money.csv"));
    // The header and three entries.
    ASSERT_EQ(lines.size(), 4);
    const QHash<QString, QString> first = lineOf(lines, QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(first.value(QStringLiteral("Purpose")), km[7]);
    EXPECT_EQ(first.value(QStringLiteral("DistanceUnit")), QStringLiteral("km"));
    EXPECT_EQ(first.value(QStringLiteral("Miles")), QStringLiteral("200"));
    // The rate keeps three decimals: 420 tenths of a cent is written as 0.420.
    EXPECT_EQ(first.value(QStringLiteral("Rate")), QStringLiteral("0.420"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("MoneyID"), QStringLiteral("M-2")).value(QStringLiteral("DistanceUnit")),
              QStringLiteral("mi"));
    // A non-mileage entry is written with an empty unit.
    EXPECT_EQ(lineOf(lines, QStringLiteral("MoneyID"), QStringLiteral("M-3")).value(QStringLiteral("DistanceUnit")),
              QString());

    // Three Yes answers for the three delete confirmations.
    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    for (const char* id : {"M-1", "M-2", "M-3"})
        ASSERT_TRUE(data->DeleteMoney(QString::fromLatin1(id)));
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportMoney"), QStringLiteral("money.csv"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(rowCountOf(preview), 3);
    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("3 money entries added. "));

    const RecordSetPtr money = data->LoadMoney();
    // The entries are found by fields that survive the import, because their ids are made anew.
    const Row trip = onlyRow(money, QStringLiteral("Purpose"), km[7]);
    EXPECT_EQ(trip.value("DistanceUnit").toString(), QStringLiteral("km"));
    EXPECT_EQ(trip.value("Miles").toLongLong(), 200);
    // The book's rates are per mile: 0.625 a mile from 1 July is 0.388 a kilometre.
    EXPECT_EQ(trip.value("RateTenthCents").toLongLong(), 388);
    // 200 km × 388 = 77,600 tenths, 7760 cents. The exported 8400 is not kept; the rate on the
    // entry's date is taken again.
    EXPECT_EQ(trip.value("AmountCents").toLongLong(), 7760);
    const Row june = onlyRow(money, QStringLiteral("Miles"), QStringLiteral("100"));
    EXPECT_EQ(june.value("DistanceUnit").toString(), QStringLiteral("mi"));
    // The day before the change keeps the old rate of 585: 100 × 585 = 58,500 tenths, 5850 cents.
    EXPECT_EQ(june.value("RateTenthCents").toLongLong(), 585);
    EXPECT_EQ(june.value("AmountCents").toLongLong(), 5850);
    // An empty purpose is stored as null, not as an empty text.
    EXPECT_TRUE(june.value("Purpose").isNull());
    const Row diesel = onlyRow(money, QStringLiteral("Category"), QStringLiteral("Fuel"));
    EXPECT_EQ(diesel.value("Purpose").toString(), QStringLiteral("Diesel to Calgary"));
    EXPECT_TRUE(diesel.value("DistanceUnit").isNull());
    EXPECT_EQ(diesel.value("AmountCents").toLongLong(), 9000);
}

// A file of the user's own: the unit written out or left to the book's, the rate of the day on each side of a
// change, and a unit that is none of the two flagged.
TEST_F(SpreadsheetToolsTest, ImportedMileageTakesTheRateInForceOnItsDateInItsUnit)
{
    const std::shared_ptr<_rodeo> data = env->rodeo();
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
    // The book's distance unit is set to kilometres, so its rates, and rows that give no unit, are
    // per kilometre.
    ASSERT_TRUE(data->SaveSettings({QStringLiteral("DistanceUnit")}, {QStringLiteral("Kilometres")}));
    ASSERT_TRUE(data->SaveMileageRates({QDate(100, 1, 1), QDate(2022, 7, 1)}, {610, 680}));
    // Four rows: no unit, kilometres spelled out, miles spelled out, and yd, which is neither.
    writeFile(QStringLiteral("trips.csv"), "Contestant,EntryDate,Category,Miles,DistanceUnit,Purpose\r\n"
                                           "Sean O'Hara,2022-06-30,Mileage,100,,Rodeo: Ponoka\r\n"
                                           "Sean O'Hara,2022-07-01,Mileage,100,Kilometres,Rodeo: Calgary\r\n"
                                           "Sean O'Hara,2022-07-02,Mileage,100,miles,Rodeo: Cody\r\n"
                                           "Sean O'Hara,2022-07-03,Mileage,100,yd,Rodeo: Nowhere\r\n");
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportMoney"), QStringLiteral("trips.csv"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(rowCountOf(preview), 4);
    EXPECT_EQ(cellOf(preview, 0, 1), QStringLiteral("OK"));
    // The row with the bad unit is shown but not added, which leaves three.
    EXPECT_EQ(cellOf(preview, 3, 1), QStringLiteral("distance unit not mi or km"));
    MessageBox::clearRecords();
    click(preview, QStringLiteral("cmdImport"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("3 money entries added. "));

    const RecordSetPtr money = data->LoadMoney();
    // Returns the unit, rate and amount of the entry with that purpose as one text, such as km 610
    // 6100.
    const auto trip = [&money](const char* purpose) {
        const Row row = onlyRow(money, QStringLiteral("Purpose"), QString::fromUtf8(purpose));
        return row.value("DistanceUnit").toString() + QLatin1Char(' ') + row.value("RateTenthCents").toString() +
               QLatin1Char(' ') + row.value("AmountCents").toString();
    };
    // Per kilometre, the book's unit: the rate before the change on 30 June, the new one from 1 July.
    EXPECT_EQ(trip("Rodeo: Ponoka"), QStringLiteral("km 610 6100"));
    EXPECT_EQ(trip("Rodeo: Calgary"), QStringLiteral("km 680 6800"));
    // In miles: 0.680 a kilometre is 1.094 a mile.
    EXPECT_EQ(trip("Rodeo: Cody"), QStringLiteral("mi 1094 10940"));
}

TEST_F(SpreadsheetToolsTest, AnImportedContestantNeverTakesTheIdentifierOfADeletedOne)
{
    // The contestant gets a score below, and that score keeps pointing at C-2 after the delete.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Gone"), QStringLiteral("Rider")));
    // Score fields: 0 contestant, 1 event, 9 kind, 10 score id and 11 contestant id.
    QStringList score(13);
    score[0] = QStringLiteral("Gone Rider");
    score[1] = QStringLiteral("Bull Riding");
    score[9] = QStringLiteral("Points");
    score[10] = QStringLiteral("S-1");
    score[11] = QStringLiteral("C-2");
    ASSERT_TRUE(env->rodeo()->AddScore(score, 80, 0, 0, QDateTime(QDate(2025, 6, 1), QTime(0, 0))));
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    // The contestant is deleted with Yes to the confirmation, and score S-1 stays.
    ASSERT_TRUE(env->rodeo()->DeleteContestant(QStringLiteral("C-2")));

    writeFile(QStringLiteral("new.csv"), "FName,LName\r\nNew,Comer\r\n");
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("new.csv"));
    ASSERT_NE(preview, nullptr);
    click(preview, QStringLiteral("cmdImport"));

    const RecordSetPtr stored = env->rodeo()->LoadContestants();
    const Row added = onlyRow(stored, QStringLiteral("Contestant"), QStringLiteral("New Comer"));
    // The new contestant takes C-3, so the kept score's C-2 never names a different person.
    EXPECT_EQ(added.value(QStringLiteral("ContestantID")).toString(), QStringLiteral("C-3"));
    const Row kept = onlyRow(env->rodeo()->LoadScores(), QStringLiteral("ScoreID"), QStringLiteral("S-1"));
    EXPECT_EQ(kept.value(QStringLiteral("ContestantID")).toString(), QStringLiteral("C-2"));
}

// An import adds all its rows or none: a row the book refuses halfway, or a cancel in the progress dialog, leaves
// the book as it was, and the message says so.
TEST_F(SpreadsheetToolsTest, AnImportThatFailsHalfwayOrIsCancelledAddsNothing)
{
    // 600 rows, each with its own last name, Number0 to Number599.
    QByteArray file = "FName,LName\r\n";
    for (int row = 0; row < 600; ++row)
        file += "Rider,Number" + QByteArray::number(row) + "\r\n";
    writeFile(QStringLiteral("many.csv"), file);
    const int before = env->rodeo()->LoadContestants()->rowCount();

    {
        SCOPED_TRACE("refused halfway");
        // The book refuses the 301st row, as a full disk or a broken file would.
        {
            // A separate connection to the book's file adds a trigger that aborts the insert of
            // the row with last name Number300, the 301st. The block ends that connection before
            // the import runs.
            Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")),
                                  DatabasePassword::read());
            ASSERT_TRUE(connection.open());
            ASSERT_TRUE(connection.execute(QStringLiteral(
                "CREATE TRIGGER refuse301 BEFORE INSERT ON "
                "tblContestants WHEN NEW.LName = 'Number300' BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
        }
        frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("many.csv"));
        ASSERT_NE(preview, nullptr);
        MessageBox::clearRecords();
        click(preview, QStringLiteral("cmdImport"));
        // The rows added before the refused one are undone, so the count is as before.
        EXPECT_EQ(env->rodeo()->LoadContestants()->rowCount(), before);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text, QStringLiteral("None of the 600 contestants were added. "));
        {
            // The trigger is dropped so the later imports can add every row.
            Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")),
                                  DatabasePassword::read());
            ASSERT_TRUE(connection.open());
            ASSERT_TRUE(connection.execute(QStringLiteral("DROP TRIGGER refuse301;")));
        }
        // The preview is closed so the next importFile finds its own preview active.
        preview->close();
    }
    {
        SCOPED_TRACE("cancelled");
        frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("many.csv"));
        ASSERT_NE(preview, nullptr);
        bool cancelled = false;
        // The timer fires the first time events are processed after this, which must happen during
        // the import below. If no progress dialog exists then, cancelled stays false and the check
        // fails.
        QTimer::singleShot(0, preview, [preview, &cancelled] {
            auto* progress = preview->findChild<QProgressDialog*>(QStringLiteral("dlgImportProgress"));
            if (progress) {
                progress->cancel();
                cancelled = true;
            }
        });
        MessageBox::clearRecords();
        click(preview, QStringLiteral("cmdImport"));
        EXPECT_TRUE(cancelled);
        // A cancel also leaves the count unchanged.
        EXPECT_EQ(env->rodeo()->LoadContestants()->rowCount(), before);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text, QStringLiteral("The import was cancelled. No contestants were added. "));
        preview->close();
    }
    // Without a cancel the same file goes in whole.
    frmImportPreview* preview = importFile(QStringLiteral("mnuToolsImportContestants"), QStringLiteral("many.csv"));
    ASSERT_NE(preview, nullptr);
    click(preview, QStringLiteral("cmdImport"));
    // All 600 rows now go in.
    EXPECT_EQ(env->rodeo()->LoadContestants()->rowCount(), before + 600);
}

TEST_F(SpreadsheetToolsTest, AFileWithoutNameColumnsIsRefusedWithAMessage)
{
    // The file has Name and Phone columns but no FName or LName.
    writeFile(QStringLiteral("other.csv"), "Name,Phone\r\nSean O'Hara,555\r\n");
    // The file is refused before any preview opens, so importFile returns nullptr.
    EXPECT_EQ(importFile(QStringLiteral("mnuToolsImportAddresses"), QStringLiteral("other.csv")), nullptr);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->icon, MessageBox::Icon::Error);
    EXPECT_TRUE(lastMessage()->text.startsWith(QStringLiteral("The file has no FName and LName columns.")));
}
} // namespace

// The suggested file name says what is exported and follows the file type the user picks.
TEST_F(SpreadsheetToolsTest, TheSuggestedFileNameNamesWhatIsExportedAndFollowsTheFileType)
{
    // The suggested names end in today's date in year-month-day form.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // One name per file type, in the order the export lists them.
    const QStringList expected = {
        QStringLiteral("Spurvane-scores-%1.csv").arg(today), QStringLiteral("Spurvane-contestants-%1.csv").arg(today),
        QStringLiteral("Spurvane-address-book-%1.csv").arg(today), QStringLiteral("Spurvane-money-%1.csv").arg(today),
        QStringLiteral("Spurvane-entries-%1.csv").arg(today)};
    // In test mode the chooser records each request, with its suggested path, and shows no dialog.
    trigger(QStringLiteral("mnuToolsExport"));
    ASSERT_EQ(FileChooser::requests().size(), 1);
    // Scores, the first type, is the one suggested first.
    EXPECT_EQ(QFileInfo(FileChooser::requests().first().suggestion).fileName(), expected.first());

    // In the real dialog: each file type picked puts its own name in the file name box.
    FileChooser::setTestMode(false);
    window->show();
    QStringList shown;
    bool seen = false;
    // The timer fires once trigger runs the modal dialog's event loop. Events are then processed
    // until the dialog is the active modal widget or 5 seconds have passed.
    QTimer::singleShot(0, [&] {
        QDeadlineTimer deadline(5000);
        QFileDialog* dialog = nullptr;
        while (!dialog && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        }
        if (!dialog)
            return;
        seen = true;
        // fileTypeCombo and fileNameEdit are object names inside Qt's widget-based file dialog; if
        // they are not found, only seen is checked.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types && name) {
            // The name shown before any change, then the name after each step down through the
            // types.
            shown.append(name->text());
            types->setFocus(Qt::MouseFocusReason);
            for (int step = 1; step < types->count(); ++step) {
                QTest::keyClick(types, Qt::Key_Down);
                shown.append(name->text());
            }
            // Up from the last type goes back to the one before it.
            QTest::keyClick(types, Qt::Key_Up);
            shown.append(name->text());
            // A name of the user's own stays whatever the file type.
            name->setFocus();
            name->selectAll();
            // Typing replaces the selected suggestion with a name of the user's own.
            QTest::keyClicks(name, QStringLiteral("season.csv"));
            types->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(types, Qt::Key_Down);
            shown.append(name->text());
        }
        // Rejecting ends the dialog, so trigger returns with nothing exported.
        dialog->reject();
    });
    trigger(QStringLiteral("mnuToolsExport"));
    // Test mode is turned back on for the tests that follow.
    FileChooser::setTestMode(true);
    ASSERT_TRUE(seen) << "no file dialog";
    // Up from the last type comes back to the one before it.
    EXPECT_EQ(shown, expected + QStringList({expected.at(expected.size() - 2), QStringLiteral("season.csv")}));
}
