// rodeo-report scores|addresses|earnings|money|horses|bests|entries OUT.pdf [application folder]: writes the score
// summary, the address book, the season earnings, the season money, the horse records, the personal bests or the
// entries (upcoming and past as of today) of every season from the application folder's database as a PDF file,
// with the program's own report layouts. rodeo-report tax YEAR OUT.pdf [application folder]: the tax summary of
// every contestant for that calendar year; rodeo-report mileage YEAR OUT.pdf [application folder]: the mileage log
// of one calendar year, every contestant's.
#include "DataReport.h"
#include "DatabasePassword.h"
#include "PdfUnicodeCompletion.h"
#include "ReportBuilders.h"
#include "ReportDocument.h"
#include "StorableDate.h"
#include "ToolArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>
#include <optional>

namespace {
// As the program's preview and PDF export: the default printer's paper, or the locale's without one.
QPageSize preferredPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return ReportDefinition::paperFor(printer.isNull() ? QPageSize() : printer.defaultPageSize(), QLocale::system());
}

int fail(const QString& message)
{
    std::fprintf(stderr, "rodeo-report: %s\n", qPrintable(message));
    return 1;
}

// The tool prints its own lines only: what Qt has to say about platforms, fonts or a missing runtime folder on a
// terminal without a desktop is no concern of someone asking for a PDF.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "rodeo-report: %s\n", qPrintable(message));
}

// Where the output lands once links and ".." are followed: an existing file itself, a new one in its folder.
// Empty when the folder does not exist.
QString resolvedOutput(const QFileInfo& output)
{
    if (output.exists())
        return output.canonicalFilePath();
    const QString folder = QFileInfo(output.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(output.fileName());
}

bool isPdf(const QString& path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// Why the output must not be written, or nothing: the record book and everything beside it stay as they are, and
// a file that is not an earlier report is not overwritten.
QString refusal(const QString& output, const QString& resolved, const QString& databasePath)
{
    const QString bookFolder = QFileInfo(QFileInfo(databasePath).absolutePath()).canonicalFilePath();
    if (!resolved.isEmpty() && !bookFolder.isEmpty() && resolved.startsWith(bookFolder + QLatin1Char('/')))
        return QStringLiteral("refusing to write %1: it lies in the record book's folder %2")
            .arg(output, QDir::toNativeSeparators(bookFolder));
    if (QFileInfo::exists(resolved) && !isPdf(resolved))
        return QStringLiteral("refusing to write %1: the file exists and is not a PDF file").arg(output);
    return {};
}

QString cannotOpen(const QString& databasePath, const QString& reason)
{
    return QStringLiteral("cannot open the database %1: %2\n"
                          "Likely causes:\n"
                          "  - the DatabasePassword setting in %3 is not the database's password;\n"
                          "  - the database file is damaged (restore a copy of it);\n"
                          "  - the database is locked by another program (end it and try again).")
        .arg(databasePath, reason, DatabasePassword::settingsFilePath());
}

// A new file gets the permissions the user's file mode mask allows, an earlier report keeps its own.
QFile::Permissions permissionsFor(const QString& target)
{
    if (QFileInfo::exists(target))
        return QFile::permissions(target);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions permissions;
    const std::pair<mode_t, QFile::Permissions> bits[] = {{S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
                                                          {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
                                                          {S_IRGRP, QFile::ReadGroup},
                                                          {S_IWGRP, QFile::WriteGroup},
                                                          {S_IROTH, QFile::ReadOther},
                                                          {S_IWOTH, QFile::WriteOther}};
    for (const auto& [bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

// Writes the whole report beside the target and only then puts it in the target's place, so that a write that
// fails or is cut short leaves an earlier file as it was.
bool writeInPlace(const ReportDocument& document, const QString& target, QString* error)
{
    QTemporaryFile partial(QFileInfo(target).absolutePath() + QStringLiteral("/.rodeo-report-XXXXXX.pdf"));
    if (!partial.open()) {
        *error = partial.errorString();
        return false;
    }
    partial.close();
    if (!document.writePdf(partial.fileName(), error))
        return false;
    partial.setPermissions(permissionsFor(target));
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("could not put the report in place");
        return false;
    }
    partial.setAutoRemove(false);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    // Writing a PDF needs fonts, not a display: whatever platform a desktop session left in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQtQuiet);
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const QString kind = arguments.value(1);
    // A report of one calendar year takes the year before the output.
    const bool ofYear = kind == QLatin1String("mileage") || kind == QLatin1String("tax");
    const int outputAt = ofYear ? 3 : 2;
    const char* const usage = "usage: rodeo-report scores|addresses|earnings|money|horses|bests|entries OUT.pdf "
                              "[application folder]\n"
                              "       rodeo-report tax YEAR OUT.pdf [application folder]\n"
                              "       rodeo-report mileage YEAR OUT.pdf [application folder]\n";
    if (arguments.size() < outputAt + 1 || arguments.size() > outputAt + 2 ||
        !QStringList({QStringLiteral("scores"), QStringLiteral("addresses"), QStringLiteral("earnings"),
                      QStringLiteral("money"), QStringLiteral("horses"), QStringLiteral("bests"),
                      QStringLiteral("entries"), QStringLiteral("tax"), QStringLiteral("mileage")})
             .contains(kind)) {
        std::fputs(usage, stderr);
        return 2;
    }
    bool isYear = true;
    const int year = ofYear ? arguments.at(2).toInt(&isYear) : 0;
    if (ofYear && (!isYear || year < StorableDate::kEarliestYear || year > StorableDate::kLatestYear)) {
        std::fprintf(stderr, "rodeo-report: %s is not a year from %d to %d\n", qPrintable(arguments.at(2)),
                     StorableDate::kEarliestYear, StorableDate::kLatestYear);
        std::fputs(usage, stderr);
        return 2;
    }
    const QString output = arguments.at(outputAt);
    const QString applicationFolder = ToolArguments::applicationFolder(arguments, outputAt + 1);
    const QString databasePath = ToolArguments::databasePath(applicationFolder);
    const QString target = resolvedOutput(QFileInfo(output));
    if (const QString refused = refusal(output, target, databasePath); !refused.isEmpty())
        return fail(refused);
    if (!QFileInfo(databasePath).isFile())
        return fail(QStringLiteral("no database at %1").arg(databasePath));

    DataReport source(databasePath);
    if (!source.openConnection())
        return fail(cannotOpen(databasePath, source.lastError().description));

    const QPageSize paper = preferredPaper();
    ReportBuilders::Built report;
    if (kind == QLatin1String("scores")) {
        if (!source.cmdScores_Grouping())
            return fail(QStringLiteral("cannot read the scores: %1").arg(source.lastError().description));
        report = ReportBuilders::scoreSummary(source.rscmdScores_Grouping(), paper);
        if (report.empty)
            return fail(QStringLiteral("the database holds no scores with points or a time greater than 0"));
    } else if (kind == QLatin1String("earnings") || kind == QLatin1String("money")) {
        const ReportBuilders::Rows rows = ReportBuilders::seasonRows(source);
        if (!rows.scores)
            return fail(QStringLiteral("cannot read the scores: %1").arg(rows.error.description));
        if (kind == QLatin1String("earnings")) {
            report = ReportBuilders::seasonEarnings(rows, std::nullopt, paper);
            if (report.empty)
                return fail(QStringLiteral("the database holds no scores"));
        } else {
            if (!rows.money)
                return fail(QStringLiteral("cannot read the money entries: %1").arg(rows.error.description));
            report = ReportBuilders::seasonMoney(rows, std::nullopt, paper);
            if (report.empty)
                return fail(QStringLiteral("the database holds no money entries or scores"));
        }
    } else if (kind == QLatin1String("horses") || kind == QLatin1String("bests")) {
        const ReportBuilders::Rows rows = ReportBuilders::scoreDetailRows(source);
        if (!rows.scores)
            return fail(QStringLiteral("cannot read the scores: %1").arg(rows.error.description));
        if (kind == QLatin1String("horses")) {
            report = ReportBuilders::horseRecords(rows, std::nullopt, paper);
            if (report.empty)
                return fail(QStringLiteral("the database holds no scores with a horse"));
        } else {
            report = ReportBuilders::personalBests(rows, std::nullopt, paper);
            if (report.empty)
                return fail(QStringLiteral("the database holds no scores"));
        }
    } else if (kind == QLatin1String("tax")) {
        const ReportBuilders::TaxRows rows = ReportBuilders::taxRows(source, year);
        if (rows.error.isSet())
            return fail(QStringLiteral("cannot read the money entries and scores: %1").arg(rows.error.description));
        report = ReportBuilders::taxSummary(rows, {}, paper);
        if (report.empty)
            return fail(QStringLiteral("the database holds no money entries or prize money dated in %1").arg(year));
    } else if (kind == QLatin1String("entries")) {
        const ReportBuilders::EntryRows rows = ReportBuilders::entryRows(source);
        if (!rows.entries)
            return fail(QStringLiteral("cannot read the entries: %1").arg(rows.error.description));
        report = ReportBuilders::entries(rows, std::nullopt, QDate::currentDate(), paper);
        if (report.empty)
            return fail(QStringLiteral("the database holds no entries"));
    } else if (kind == QLatin1String("mileage")) {
        const ReportBuilders::MileageRows rows = ReportBuilders::mileageRows(source);
        if (!rows.mileage)
            return fail(QStringLiteral("cannot read the mileage entries: %1").arg(rows.error.description));
        report = ReportBuilders::mileageLog(rows, year, {}, paper);
        if (report.empty)
            return fail(QStringLiteral("the database holds no mileage entries dated in %1").arg(year));
    } else {
        if (!source.cmdAddressBook())
            return fail(QStringLiteral("cannot read the address book: %1").arg(source.lastError().description));
        report = ReportBuilders::addressBook(source.rscmdAddressBook(), paper);
        if (report.empty)
            return fail(QStringLiteral("the database holds no address book entries"));
    }
    const ReportDocument& document = *report.document;

    // A PDF left as Qt wrote it (another Qt release) is logged in the application folder, as the program logs it.
    PdfUnicodeCompletion::setErrorLogFolder(applicationFolder);
    QString error;
    if (target.isEmpty())
        return fail(QStringLiteral("cannot write %1: its folder does not exist").arg(output));
    if (!writeInPlace(document, target, &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
    std::printf("Wrote %s: %d pages\n", qPrintable(output), document.pageCount());
    return 0;
}
