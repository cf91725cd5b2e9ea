/*
 * Runs the report tool and the demo-data tool as separate processes against a temporary
 * application folder, then checks their exit codes, their error text and the text of the PDFs they
 * write. Every launch goes through run, which waits for the process to end and collects its exit
 * status and both output streams. SetUp copies the events library into the folder before any tool
 * starts. Tests that need records run the demo-data tool first. Output files go into a separate
 * scratch folder, so the application folder holds only what the tools themselves put there.
 */
#include "ReportTestData.h"

#include "TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// exitCode stays -1 when the process times out or ends abnormally, so a check against 0, 1 or 2
// fails in those cases instead of passing.
struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Waits up to 180000 ms (three minutes). On a timeout it returns the default ToolRun with empty
// streams. Both streams are read only after the process has finished and are decoded as UTF-8.
ToolRun run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(180000))
        return result;
    // A crash or a kill by a signal counts as -1, so it can never be mistaken for a clean exit
    // code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

ToolRun report(const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // The tool's path comes from a compile definition. Callers pass the report kind, the output
    // PDF path and the application folder, in that order.
    return run(QStringLiteral(RODEO_REPORT), arguments, environment);
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file look
// the same; callers that compare contents first assert that the result is not empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An application folder with its own database and the data library beside it, as an installation has them.
class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both assertions end the test at once, so no tool is ever started without the library in
        // place.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(EVENTS_LIBRARY), folder.filePath(QStringLiteral("libevents.so"))));
    }

    // Paths in the scratch folder, outside the application folder.
    QString out(const QString& name) const { return scratch.filePath(name); }

    TempAppFolder folder;
    QTemporaryDir scratch;
};
} // namespace

TEST_F(ReportToolTest, DemoDataFillsTheDatabaseOnceAndBothReportsComeOutOfIt)
{
    // The order matters: the second demo-data run must find the records written by the first, and
    // every report after it reads those records.
    const ToolRun demo = run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()});
    ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
    EXPECT_TRUE(demo.output.contains(QStringLiteral("12 contestants"))) << demo.output.toStdString();

    const ToolRun again = run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()});
    // A book that already has records is refused with exit code 1, not overwritten.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.errors.contains(QStringLiteral("already holds records"))) << again.errors.toStdString();

    const ToolRun scores = report({QStringLiteral("scores"), out(QStringLiteral("scores.pdf")), folder.path()});
    ASSERT_EQ(scores.exitCode, 0) << scores.errors.toStdString();
    const QStringList scorePages = pdfPages(out(QStringLiteral("scores.pdf")));
    ASSERT_GT(scorePages.size(), 5);
    EXPECT_TRUE(scorePages.first().contains(QStringLiteral("Scores By Contestant")));
    EXPECT_TRUE(scorePages.first().contains(QStringLiteral("Total Award Amount")));
    for (const char* rider : {"Boone McCready", "Wade Harlan", "Lacey Tolliver", "Barrel Racing"})
        EXPECT_TRUE(scorePages.join(QString()).contains(QLatin1String(rider))) << rider;
    // No page opens with a group's totals: under the page heading comes a contestant's name.
    const QRegularExpression footerLine(QStringLiteral("^(Total|Avg|Low|High) Points"));
    // Blank lines are dropped and whitespace is collapsed, so index 1 is the page heading and
    // index 2 is the first body line under it; the pattern is anchored at the start of the line,
    // so only a line that opens with a totals label matches.
    for (int page = 0; page < scorePages.size(); ++page) {
        QStringList lines;
        for (const QString& line : scorePages.at(page).split(QLatin1Char('\n'))) {
            if (!line.simplified().isEmpty())
                lines.append(line.simplified());
        }
        // At least four non-blank lines, so indexes 1 and 2 exist before they are read.
        ASSERT_GT(lines.size(), 3) << "page " << page + 1;
        EXPECT_EQ(lines.at(1), QStringLiteral("Scores By Contestant"));
        EXPECT_FALSE(footerLine.match(lines.at(2)).hasMatch())
            << "page " << page + 1 << ": " << lines.at(2).toStdString();
    }

    const ToolRun addresses =
        report({QStringLiteral("addresses"), out(QStringLiteral("addresses.pdf")), folder.path()});
    ASSERT_EQ(addresses.exitCode, 0) << addresses.errors.toStdString();
    const QString addressText = pdfPages(out(QStringLiteral("addresses.pdf"))).join(QString());
    EXPECT_EQ(addressText.count(QStringLiteral("Celluar")), 24);
    // These two comparisons check that address entries come out ordered by last name.
    EXPECT_LT(addressText.indexOf(QStringLiteral("Abbott")), addressText.indexOf(QStringLiteral("Bishop")));
    EXPECT_LT(addressText.indexOf(QStringLiteral("Bishop")), addressText.indexOf(QStringLiteral("Yancey")));

    const ToolRun earnings = report({QStringLiteral("earnings"), out(QStringLiteral("earnings.pdf")), folder.path()});
    ASSERT_EQ(earnings.exitCode, 0) << earnings.errors.toStdString();
    const QString earningsText = pdfPages(out(QStringLiteral("earnings.pdf"))).join(QString());
    EXPECT_TRUE(earningsText.contains(QStringLiteral("All Seasons")));
    EXPECT_TRUE(earningsText.contains(QStringLiteral("All Contestants")));
    EXPECT_TRUE(earningsText.contains(QStringLiteral("Wade Harlan")));

    // Both kinds are checked the same way: the title that belongs to the kind, plus an event type
    // from the demo data.
    for (const char* kind : {"horses", "bests"}) {
        const QString pdf = out(QLatin1String(kind) + QStringLiteral(".pdf"));
        const ToolRun written = report({QLatin1String(kind), pdf, folder.path()});
        ASSERT_EQ(written.exitCode, 0) << kind << written.errors.toStdString();
        const QString text = pdfPages(pdf).join(QString());
        EXPECT_TRUE(text.contains(kind == QLatin1String("horses") ? QStringLiteral("Horse Records")
                                                                  : QStringLiteral("Personal Bests")))
            << kind;
        EXPECT_TRUE(text.contains(QStringLiteral("Barrel Racing"))) << kind;
    }
}

// The cases run in order against one folder where the demo data was never loaded, so the first
// ones meet an empty database. The "not a database" step overwrites it, and the four cases after
// it check different parts of the one message about that damaged file. The last case removes the
// file. Reordering the cases would change which message each one gets.
TEST_F(ReportToolTest, FailuresSayWhatIsWrongAndEndWithAnErrorStatus)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const QString database = folder.filePath(QStringLiteral("events/rodeo.mdb"));
    const QString pdf = out(QStringLiteral("report.pdf"));
    const QList<Case> cases = {
        {"no rows", [] {}, {QStringLiteral("scores"), pdf, folder.path()}, 1, "holds no scores"},
        {"no addresses", [] {}, {QStringLiteral("addresses"), pdf, folder.path()}, 1, "holds no address book entries"},
        {"no seasons", [] {}, {QStringLiteral("earnings"), pdf, folder.path()}, 1, "holds no scores"},
        {"no horses", [] {}, {QStringLiteral("horses"), pdf, folder.path()}, 1, "holds no scores with a horse"},
        {"no bests", [] {}, {QStringLiteral("bests"), pdf, folder.path()}, 1, "holds no scores"},
        {"wrong kind", [] {}, {QStringLiteral("ponies"), pdf, folder.path()}, 2, "usage"},
        {"not a database",
         [&] {
             // Opening with WriteOnly truncates the file, which is then filled with 4096 'x'
             // bytes. If the assertion fails, it returns from this lambda only and the loop goes
             // on.
             QFile file(database);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
         },
         {QStringLiteral("scores"), pdf, folder.path()},
         1,
         "cannot open the database"},
        // The likely causes are named, with where the password setting lives.
        {"causes named", [] {}, {QStringLiteral("scores"), pdf, folder.path()}, 1, "DatabasePassword"},
        {"settings file named", [] {}, {QStringLiteral("scores"), pdf, folder.path()}, 1, "Spurvane.conf"},
        {"damage named", [] {}, {QStringLiteral("scores"), pdf, folder.path()}, 1, "damaged"},
        {"lock named", [] {}, {QStringLiteral("scores"), pdf, folder.path()}, 1, "locked"},
        {"missing database",
         [&] { ASSERT_TRUE(QFile::remove(database)); },
         {QStringLiteral("scores"), pdf, folder.path()},
         1,
         "no database at"},
    };
    // Every case uses the same PDF path, so checking that it does not exist also shows that no
    // earlier case left a file there.
    for (const Case& failure : cases) {
        failure.prepare();
        const ToolRun result = report(failure.arguments);
        EXPECT_EQ(result.exitCode, failure.exitCode) << failure.what;
        EXPECT_TRUE(result.errors.contains(QLatin1String(failure.message)))
            << failure.what << ": " << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << failure.what;
    }
}

TEST_F(ReportToolTest, AnUnwritableOutputFileIsReported)
{
    ASSERT_EQ(run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()}).exitCode, 0);
    const ToolRun result =
        report({QStringLiteral("addresses"), out(QStringLiteral("no such folder/r.pdf")), folder.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("cannot write"))) << result.errors.toStdString();
}

TEST_F(ReportToolTest, NoOutputThatWouldOverwriteTheBookOrAnotherFileIsWritten)
{
    ASSERT_EQ(run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()}).exitCode, 0);
    const QString book = folder.filePath(QStringLiteral("events/rodeo.mdb"));
    // The database bytes are kept so it can be shown, after all the refused runs, that none of
    // them touched the book.
    const QByteArray bookBytes = bytesOf(book);
    ASSERT_FALSE(bookBytes.isEmpty());
    // A file link with a .pdf name that points at the database, and a folder link that points at
    // the database's folder.
    ASSERT_TRUE(QFile::link(book, out(QStringLiteral("book-link.pdf"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("events")), out(QStringLiteral("events-link"))));
    const QByteArray notes = "Notes to keep\n";
    ASSERT_TRUE(writeBytes(out(QStringLiteral("notes.txt")), notes));

    struct Case {
        const char* what;
        QString output;
        const char* message;
    };
    // The first four outputs all lead into the database's folder: directly, through "..", through
    // a file link and through a folder link. The fifth is an existing file that is not a PDF.
    const QList<Case> cases = {
        {"the book itself", book, "record book's folder"},
        {"through ..", folder.filePath(QStringLiteral("images/../events/rodeo.mdb")), "record book's folder"},
        {"through a link to the book", out(QStringLiteral("book-link.pdf")), "record book's folder"},
        {"a new file in the book's folder", out(QStringLiteral("events-link/new.pdf")), "record book's folder"},
        {"an existing file that is not a PDF", out(QStringLiteral("notes.txt")), "not a PDF"},
    };
    for (const Case& refused : cases) {
        const ToolRun result = report({QStringLiteral("scores"), refused.output, folder.path()});
        EXPECT_EQ(result.exitCode, 1) << refused.what;
        EXPECT_TRUE(result.errors.contains(QLatin1String(refused.message)))
            << refused.what << ": " << result.errors.toStdString();
        // A refused run must not print the line that announces a written report.
        EXPECT_FALSE(result.output.contains(QStringLiteral("Wrote"))) << refused.what;
    }
    EXPECT_EQ(bytesOf(book), bookBytes);
    EXPECT_EQ(bytesOf(out(QStringLiteral("notes.txt"))), notes);
    // Even through the folder link, no new file appears in the book's folder.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("events/new.pdf"))));

    // An earlier report is replaced, and nothing else is left beside it.
    const QString pdf = out(QStringLiteral("scores.pdf"));
    // An addresses report is written first, so the scores run below has to replace an existing PDF
    // at the same path.
    ASSERT_EQ(report({QStringLiteral("addresses"), pdf, folder.path()}).exitCode, 0);
    const ToolRun again = report({QStringLiteral("scores"), pdf, folder.path()});
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();
    EXPECT_TRUE(pdfPages(pdf).join(QString()).contains(QStringLiteral("Scores By Contestant")));
    // Hidden files are counted too, so a leftover temporary file would raise the count; the folder
    // link is not a file entry.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << "the link to the book, the notes and the PDF";
}

TEST_F(ReportToolTest, AWriteCutShortLeavesTheEarlierReport)
{
    ASSERT_EQ(run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()}).exitCode, 0);
    const QString pdf = out(QStringLiteral("scores.pdf"));
    ASSERT_EQ(report({QStringLiteral("addresses"), pdf, folder.path()}).exitCode, 0);
    const QByteArray earlier = bytesOf(pdf);
    // The earlier report is larger than the limit, so a run that cut the file down in place would
    // make it differ.
    ASSERT_GT(earlier.size(), 4096);
    // A file size limit of 4 KiB stops the process in the middle of writing the much longer score summary.
    const ToolRun cut = run(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("ulimit -f 4; exec \"$0\" scores \"$1\" \"$2\""),
                             QStringLiteral(RODEO_REPORT), pdf, folder.path()});
    // The tool is either killed by the limit (run returns -1) or reports the failed write; either
    // way the status is not 0.
    EXPECT_NE(cut.exitCode, 0);
    // Identical bytes show that the new report was not written over the old file in place.
    EXPECT_TRUE(bytesOf(pdf) == earlier) << "the earlier report now has " << bytesOf(pdf).size() << " bytes";
}

TEST_F(ReportToolTest, OnATerminalWithoutADesktopOnlyItsOwnLinesArePrinted)
{
    ASSERT_EQ(run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()}).exitCode, 0);
    // The child gets only these variables, so no display or desktop session is visible to it.
    QProcessEnvironment terminal;
    for (const char* kept : {"PATH", "HOME", "LANG", "LC_ALL"}) {
        // Unset variables are skipped rather than passed on as empty values.
        if (qEnvironmentVariableIsSet(kept))
            terminal.insert(QLatin1String(kept), qEnvironmentVariable(kept));
    }
    // A desktop's platform setting inherited without its desktop.
    terminal.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString pdf = out(QStringLiteral("addresses.pdf"));
    const ToolRun result = report({QStringLiteral("addresses"), pdf, folder.path()}, terminal);
    EXPECT_EQ(result.exitCode, 0);
    // Nothing at all may appear on stderr, platform plugin warnings included.
    EXPECT_EQ(result.errors.toStdString(), std::string());
    EXPECT_TRUE(result.output.startsWith(QStringLiteral("Wrote ") + pdf)) << result.output.toStdString();
    // Exactly one line: the path of the written file after "Wrote ".
    EXPECT_EQ(result.output.count(QLatin1Char('\n')), 1) << result.output.toStdString();
}
