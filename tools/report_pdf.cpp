// rodeo-report scores|addresses|earnings|money|horses|bests OUT.pdf [application folder]: writes the score summary,
// the address book, the season earnings, the season money, the horse records or the personal bests of every season
// from the application folder's database as a PDF file, with the program's own report layouts.
#include "AddressBookLayout.h"
#include "DataReport.h"
#include "HorseRecordsLayout.h"
#include "PersonalBestsLayout.h"
#include "ReportDocument.h"
#include "ScoreSummaryLayout.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"
#include "ToolArguments.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "rodeo-report: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char* argv[])
{
    // Writing a PDF needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString kind = arguments.value(1);
    if (arguments.size() < 3 || arguments.size() > 4 ||
        !QStringList({QStringLiteral("scores"), QStringLiteral("addresses"), QStringLiteral("earnings"),
                      QStringLiteral("money"), QStringLiteral("horses"), QStringLiteral("bests")})
             .contains(kind)) {
        std::fprintf(stderr,
                     "usage: rodeo-report scores|addresses|earnings|money|horses|bests OUT.pdf [application folder]\n");
        return 2;
    }
    const QString output = arguments.at(2);
    const QString databasePath = ToolArguments::databasePath(ToolArguments::applicationFolder(arguments, 3));
    if (!QFileInfo(databasePath).isFile())
        return fail(QStringLiteral("no database at %1").arg(databasePath));

    DataReport source(databasePath);
    if (!source.openConnection())
        return fail(
            QStringLiteral("cannot open the database %1: %2").arg(databasePath, source.lastError().description));

    std::unique_ptr<ReportDocument> document;
    if (kind == QLatin1String("scores")) {
        if (!source.cmdScores_Grouping())
            return fail(QStringLiteral("cannot read the scores: %1").arg(source.lastError().description));
        if (source.rscmdScores_Grouping().parents().isEmpty())
            return fail(QStringLiteral("the database holds no scores with points or a time greater than 0"));
        document = std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(),
                                                    source.rscmdScores_Grouping().children());
    } else if (kind == QLatin1String("earnings")) {
        if (!source.cmdSeasonScores())
            return fail(QStringLiteral("cannot read the scores: %1").arg(source.lastError().description));
        const RecordSetPtr money = source.seasonMoney();
        const SeasonCalendar calendar = SeasonCalendar::fromSettings(source.settings());
        const QList<SeasonEarnings> seasons =
            SeasonEarnings::of(*source.rscmdSeasonScores(), std::nullopt, calendar, money.get());
        if (seasons.isEmpty())
            return fail(QStringLiteral("the database holds no scores"));
        document = std::make_unique<ReportDocument>(SeasonEarningsLayout::definition(QStringLiteral("All Seasons")),
                                                    SeasonEarningsLayout::rows(seasons));
    } else if (kind == QLatin1String("money")) {
        if (!source.cmdSeasonScores())
            return fail(QStringLiteral("cannot read the scores: %1").arg(source.lastError().description));
        const RecordSetPtr money = source.seasonMoney();
        if (!money)
            return fail(QStringLiteral("cannot read the money entries: %1").arg(source.lastError().description));
        const SeasonCalendar calendar = SeasonCalendar::fromSettings(source.settings());
        const QList<SeasonMoney> seasons = SeasonMoney::of(money.get(), source.rscmdSeasonScores().get(), calendar);
        if (seasons.isEmpty())
            return fail(QStringLiteral("the database holds no money entries or scores"));
        document = std::make_unique<ReportDocument>(
            SeasonMoneyLayout::definition(QStringLiteral("All Seasons"), seasons, calendar),
            SeasonMoneyLayout::rows(seasons, calendar));
    } else if (kind == QLatin1String("horses") || kind == QLatin1String("bests")) {
        const RecordSetPtr scores = source.scoreDetails();
        if (!scores)
            return fail(QStringLiteral("cannot read the scores: %1").arg(source.lastError().description));
        const SeasonCalendar calendar = SeasonCalendar::fromSettings(source.settings());
        const QString allSeasons = QStringLiteral("All Seasons");
        if (kind == QLatin1String("horses")) {
            const QList<HorseRecord> horses = HorseRecord::of(*scores, std::nullopt, calendar);
            if (horses.isEmpty())
                return fail(QStringLiteral("the database holds no scores with a horse"));
            document = std::make_unique<ReportDocument>(HorseRecordsLayout::definition(allSeasons),
                                                        HorseRecordsLayout::rows(horses));
        } else {
            const QList<PersonalBests> bests = PersonalBests::of(*scores, std::nullopt, calendar);
            if (bests.isEmpty())
                return fail(QStringLiteral("the database holds no scores"));
            document = std::make_unique<ReportDocument>(PersonalBestsLayout::definition(allSeasons),
                                                        PersonalBestsLayout::rows(bests));
        }
    } else {
        if (!source.cmdAddressBook())
            return fail(QStringLiteral("cannot read the address book: %1").arg(source.lastError().description));
        if (source.rscmdAddressBook()->isEmpty())
            return fail(QStringLiteral("the database holds no address book entries"));
        document = std::make_unique<ReportDocument>(AddressBookLayout::definition(), source.rscmdAddressBook());
    }

    QString error;
    if (!document->writePdf(output, &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
    std::printf("Wrote %s: %d pages\n", qPrintable(output), document->pageCount());
    return 0;
}
