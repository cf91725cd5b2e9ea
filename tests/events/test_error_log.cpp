/*
 * Tests for ErrorLog, whose write calls append entries to "error.log" inside a given folder and
 * answer whether the write succeeded. A new file first gets a three-line title block; each entry
 * then adds a blank banner, a date line, a heading line and text framed by banners, all with CR LF
 * endings. The tests also check that a write refuses anything at that path that is not a plain,
 * singly linked file, without touching what lies behind it. They check that lastFailure keeps the
 * reason for the latest refusal and that the log ends up with mode 0600.
 */
#include "ErrorLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Reads the log and returns its lines without terminators. Splitting "a\r\nb\r\n" gives "a", "b"
// and an empty tail, which removeLast drops. If the open fails the EXPECT records it and an empty
// list comes back.
QStringList logLines(const QString& folder)
{
    QFile file(folder + QStringLiteral("/error.log"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Every line ends with CR LF, and no bare LF appears.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The date line: date and time in 14-column print zones, then the error text.
void expectDateLine(const QString& line, const QString& errorText)
{
    EXPECT_TRUE(line.endsWith(errorText)) << line.toStdString();
    // Whatever precedes the error text must be whole 14-column zones. For example, a 10-character
    // date padded to 14 and an 8-character time padded to the next 14 gives 28 columns.
    const QString zones = line.left(line.size() - errorText.size());
    EXPECT_EQ(zones.size() % 14, 0) << line.toStdString();
    // The zones start with a non-blank, and the time with its padding ends them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S.* +\\d\\d:\\d\\d:\\d\\d +$")).match(zones).hasMatch())
        << line.toStdString();
}

TEST(ErrorLog, BannersHaveTheirExactWidths)
{
    EXPECT_EQ(ErrorLog::blankBanner(), QStringLiteral("%                                                   %"));
    EXPECT_EQ(ErrorLog::dashBanner(), QStringLiteral("%---------------------------------------------------%"));
    EXPECT_EQ(ErrorLog::shortDashBanner(), QStringLiteral("%---------------------------------%"));
}

TEST(ErrorLog, OperationEntriesHeaderOnlyOnCreationAndLeadingBlankOnlyInTheFirst)
{
    QTemporaryDir folder;
    ASSERT_TRUE(ErrorLog::writeOperationEntry(folder.path(), QStringLiteral("AddConfig"), 3022, QStringLiteral("dup")));
    ASSERT_TRUE(ErrorLog::writeOperationEntry(folder.path(), QStringLiteral("UpdateConfig"), -5, QStringLiteral("x")));
    const QStringList lines = logLines(folder.path());
    // Three title lines, then six lines for each of the two entries.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], ErrorLog::dashBanner());
    EXPECT_EQ(lines[1], QStringLiteral("              Spurvane - Error Log"));
    EXPECT_EQ(lines[2], ErrorLog::dashBanner());
    EXPECT_EQ(lines[3], ErrorLog::blankBanner());
    // Only the first entry's error text starts with a blank; the second has none even though its
    // number is negative.
    expectDateLine(lines[4], QStringLiteral(" Error: 3022"));
    EXPECT_EQ(lines[5], QStringLiteral("AddConfig - DLL Function"));
    EXPECT_EQ(lines[6], ErrorLog::dashBanner());
    EXPECT_EQ(lines[7], QStringLiteral("dup"));
    EXPECT_EQ(lines[8], ErrorLog::dashBanner());
    EXPECT_EQ(lines[9], ErrorLog::blankBanner());
    expectDateLine(lines[10], QStringLiteral("Error: -5"));
    EXPECT_EQ(lines[11], QStringLiteral("UpdateConfig - DLL Function"));
}

TEST(ErrorLog, ReporterEntryInANewFileCarriesTheFifteenBlankTitle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(
        ErrorLog::writeReporterEntry(folder.path(), QStringLiteral("FetchScoreID"), 14, QStringLiteral("gone")));
    const QStringList lines = logLines(folder.path());
    // Three title lines plus the six lines of the single entry.
    ASSERT_EQ(lines.size(), 9);
    // Fifteen leading spaces here, against fourteen in the operation title and eleven in the
    // startup title.
    EXPECT_EQ(lines[1], QStringLiteral("               Spurvane - Error Log"));
    expectDateLine(lines[4], QStringLiteral(" Error: 14"));
    EXPECT_EQ(lines[5], QStringLiteral("In the DLL Function: FetchScoreID"));
    EXPECT_EQ(lines[7], QStringLiteral("Description: gone"));
    EXPECT_EQ(lines[8], ErrorLog::dashBanner());
}

TEST(ErrorLog, CreationEntryMarksAnExistingFileAndEndsWithTheShortBanner)
{
    QTemporaryDir folder;
    ASSERT_TRUE(ErrorLog::writeCreationEntry(folder.path(), 429, QStringLiteral("first")));
    ASSERT_TRUE(ErrorLog::writeCreationEntry(folder.path(), 429, QStringLiteral("second")));
    const QStringList lines = logLines(folder.path());
    // The first entry in a new file takes six lines. The second, written to an existing file,
    // takes seven because it adds the "% Error Information %" heading.
    ASSERT_EQ(lines.size(), 3 + 6 + 7);
    EXPECT_EQ(lines[3], ErrorLog::blankBanner());
    expectDateLine(lines[4], QStringLiteral(" Error: 429"));
    EXPECT_EQ(lines[5], QStringLiteral("Initialize Database Connection"));
    EXPECT_EQ(lines[8], ErrorLog::shortDashBanner());
    EXPECT_EQ(lines[9], ErrorLog::blankBanner());
    EXPECT_EQ(lines[10], QStringLiteral("% Error Information %"));
    expectDateLine(lines[11], QStringLiteral("Error: 429"));
    EXPECT_EQ(lines[13], ErrorLog::dashBanner());
    EXPECT_EQ(lines[14], QStringLiteral("second"));
    EXPECT_EQ(lines[15], ErrorLog::shortDashBanner());
}

TEST(ErrorLog, StartupEntryKeepsTheNumbersSignPosition)
{
    QTemporaryDir folder;
    ASSERT_TRUE(ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("Type mismatch")));
    ASSERT_TRUE(ErrorLog::writeStartupEntry(folder.path(), -5, QStringLiteral("minus")));
    const QStringList lines = logLines(folder.path());
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[1], QStringLiteral("           Spurvane - Error Log"));
    expectDateLine(lines[4], QStringLiteral("Error: 13"));
    EXPECT_EQ(lines[5], QStringLiteral("SubMain Load Procedure"));
    EXPECT_EQ(lines[6], QStringLiteral("---"));
    EXPECT_EQ(lines[7], QStringLiteral("Type mismatch"));
    EXPECT_EQ(lines[8], ErrorLog::dashBanner());
    expectDateLine(lines[10], QStringLiteral("Error:-5"));
}

TEST(ErrorLog, AnUnwritableLogAnswersFalse)
{
    QTemporaryDir folder;
    // A directory at the log's path cannot be opened as a file, so both kinds of write must answer
    // false.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("error.log")));
    EXPECT_FALSE(ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("x")));
    EXPECT_FALSE(ErrorLog::writeOperationEntry(folder.path(), QStringLiteral("AddConfig"), 1, QStringLiteral("x")));
}

TEST(ErrorLog, ALinkOrAnotherFileTypeInItsPlaceIsNotWrittenThrough)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("error.log"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("mine\n");
    }
    // A symbolic link at the log's path must be refused rather than followed, and the file it
    // points to must still hold only "mine\n".
    ASSERT_TRUE(QFile::link(elsewhere, log));
    EXPECT_FALSE(ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("x")));
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("mine\n"));

    // A named pipe with nobody reading it: refused at once, not waited on.
    ASSERT_TRUE(QFile::remove(log));
    // If the write blocked while opening a FIFO with no reader, this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    EXPECT_FALSE(ErrorLog::writeOperationEntry(folder.path(), QStringLiteral("AddConfig"), 1, QStringLiteral("x")));
}

TEST(ErrorLog, AHardLinkIsNotWrittenThroughAndTheReasonSaysSo)
{
    QTemporaryDir folder;
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("mine\n");
    }
    // A hard link is a regular file with two names, so refusing it needs more than a file-type
    // check. Its contents must stay unchanged too.
    ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("error.log"))).constData()),
              0);
    EXPECT_FALSE(ErrorLog::writeOperationEntry(folder.path(), QStringLiteral("AddConfig"), 1, QStringLiteral("x")));
    EXPECT_TRUE(ErrorLog::lastFailure().contains(QStringLiteral("hard link"))) << ErrorLog::lastFailure().toStdString();
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("mine\n"));

    // A log that can be written leaves no reason behind.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("error.log"))));
    // lastFailure outlives the failed call, so this success must also clear the reason left by the
    // refusal above.
    EXPECT_TRUE(ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("x")));
    EXPECT_TRUE(ErrorLog::lastFailure().isEmpty());
}

TEST(ErrorLog, AnExistingLogReadableByOthersIsMadeTheOwnersAlone)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("error.log"));
    ASSERT_TRUE(ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("x")));
    // The mode is loosened after creation, so the next write must narrow it back to 0600 as well
    // as append.
    ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0644), 0);
    ASSERT_TRUE(ErrorLog::writeStartupEntry(folder.path(), 14, QStringLiteral("y")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The second entry must appear exactly once, showing the earlier entry was kept and not
    // rewritten.
    EXPECT_EQ(logLines(folder.path()).filter(QStringLiteral("Error: 14")).size(), 1);
}

TEST(ErrorLog, ANewLogIsReadableByItsOwnerOnly)
{
    QTemporaryDir folder;
    // A zero umask means the 0600 result comes from the mode the code creates the file with, not
    // from the process mask. The old mask is restored before any ASSERT can return early.
    const mode_t before = ::umask(0);
    const bool written = ErrorLog::writeStartupEntry(folder.path(), 13, QStringLiteral("x"));
    ::umask(before);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.filePath(QStringLiteral("error.log"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
} // namespace
