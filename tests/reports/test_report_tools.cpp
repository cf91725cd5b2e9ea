#include "ReportTestData.h"

#include "TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(180000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

ToolRun report(const QStringList& arguments)
{
    return run(QStringLiteral(RODEO_REPORT), arguments);
}

// An application folder with its own database and the data library beside it, as an installation has them.
class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(EVENTS_LIBRARY), folder.filePath(QStringLiteral("libevents.so"))));
    }

    QString out(const QString& name) const { return scratch.filePath(name); }

    TempAppFolder folder;
    QTemporaryDir scratch;
};
} // namespace

TEST_F(ReportToolTest, DemoDataFillsTheDatabaseOnceAndBothReportsComeOutOfIt)
{
    const ToolRun demo = run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()});
    ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
    EXPECT_TRUE(demo.output.contains(QStringLiteral("12 contestants"))) << demo.output.toStdString();

    const ToolRun again = run(QStringLiteral(RODEO_DEMO_DATA), {folder.path()});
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

    const ToolRun addresses =
        report({QStringLiteral("addresses"), out(QStringLiteral("addresses.pdf")), folder.path()});
    ASSERT_EQ(addresses.exitCode, 0) << addresses.errors.toStdString();
    const QString addressText = pdfPages(out(QStringLiteral("addresses.pdf"))).join(QString());
    EXPECT_EQ(addressText.count(QStringLiteral("Celluar")), 24);
    EXPECT_LT(addressText.indexOf(QStringLiteral("Abbott")), addressText.indexOf(QStringLiteral("Bishop")));
    EXPECT_LT(addressText.indexOf(QStringLiteral("Bishop")), addressText.indexOf(QStringLiteral("Yancey")));

    const ToolRun earnings = report({QStringLiteral("earnings"), out(QStringLiteral("earnings.pdf")), folder.path()});
    ASSERT_EQ(earnings.exitCode, 0) << earnings.errors.toStdString();
    const QString earningsText = pdfPages(out(QStringLiteral("earnings.pdf"))).join(QString());
    EXPECT_TRUE(earningsText.contains(QStringLiteral("All Seasons")));
    EXPECT_TRUE(earningsText.contains(QStringLiteral("All Contestants")));
    EXPECT_TRUE(earningsText.contains(QStringLiteral("Wade Harlan")));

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
             QFile file(database);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
         },
         {QStringLiteral("scores"), pdf, folder.path()},
         1,
         "cannot open the database"},
        {"missing database",
         [&] { ASSERT_TRUE(QFile::remove(database)); },
         {QStringLiteral("scores"), pdf, folder.path()},
         1,
         "no database at"},
    };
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
