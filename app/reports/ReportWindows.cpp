#include "ReportWindows.h"

#include "AppPaths.h"
#include "DataReport.h"
#include "ModGlobal.h"
#include "rptAddressBook.h"
#include "rptScores.h"
#include "rptSeasonEarnings.h"
#include "rptSeasonMoney.h"

#include <memory>

namespace {
std::unique_ptr<DataReport>& program()
{
    static std::unique_ptr<DataReport> source;
    return source;
}
} // namespace

DataReport& ReportWindows::dataSource()
{
    if (!program()) {
        program() = std::make_unique<DataReport>(AppPaths::filePath(QStringLiteral("events/rodeo.mdb")));
        setReportDataSourceRelease(&ReportWindows::releaseDataSource);
    }
    return *program();
}

bool ReportWindows::hasDataSource()
{
    return program() != nullptr;
}

void ReportWindows::releaseDataSource()
{
    program().reset();
}

QWidget* ReportWindows::scoreSummary()
{
    DataReport& source = dataSource();
    source.cmdScores_Grouping();
    return new rptScores(source.rscmdScores_Grouping());
}

QWidget* ReportWindows::addressBook()
{
    DataReport& source = dataSource();
    source.cmdAddressBook();
    return new rptAddressBook(source.rscmdAddressBook());
}

RecordSetPtr ReportWindows::seasonScores()
{
    DataReport& source = dataSource();
    if (!source.cmdSeasonScores())
        return nullptr;
    RecordSetPtr scores = source.rscmdSeasonScores();
    source.closeSeasonScores();
    return scores;
}

SeasonCalendar ReportWindows::seasonCalendar()
{
    return SeasonCalendar::fromSettings(dataSource().settings());
}

QWidget* ReportWindows::seasonEarnings()
{
    RecordSetPtr scores = seasonScores();
    return new rptSeasonEarnings(scores, dataSource().seasonMoney(), seasonCalendar());
}

QWidget* ReportWindows::seasonMoney()
{
    RecordSetPtr scores = seasonScores();
    return new rptSeasonMoney(dataSource().seasonMoney(), scores, seasonCalendar());
}
