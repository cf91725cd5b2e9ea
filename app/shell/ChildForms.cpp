#include "ChildForms.h"

#include "ReportWindows.h"
#include "frmAddAddress.h"
#include "frmAddContestant.h"
#include "frmAddMoney.h"
#include "frmAddScores.h"
#include "frmProgressChart.h"
#include "frmUpdateAddress.h"
#include "frmUpdateConfig.h"
#include "frmUpdateContestant.h"
#include "frmUpdateMoney.h"
#include "frmUpdateScores.h"

// To put a record form on the main window's menu, include its header above and add one line below: the name of
// the menu item that opens it and how to make it, e.g.
//     {QStringLiteral("mnuFileAddContestant"), [] { return new frmAddContestant; }},
// Menu item names: mnuFileAddScores, mnuFileAddContestant, mnuFileAddAddress, mnuUtilsUpdateProfile,
// mnuUtilsUpdateScores, mnuUtilsUpdateContestant, mnuUtilsUpdateAddressBook, mnuFileAddMoney, mnuUtilsUpdateMoney,
// and the reports'
// mnuReportsScoresByContestant, mnuReportsAddressBook, mnuReportsSeasonEarnings and mnuReportsProgressChart. The
// main window wraps the form in a child window, keeps one instance of it, asks ValidateData first where the menu item
// needs records, and cascades.
ChildFormFactories ChildForms::all()
{
    return {
        // One line per form.
        {QStringLiteral("mnuFileAddScores"), [] { return new frmAddScores; }},
        {QStringLiteral("mnuFileAddContestant"), [] { return new frmAddContestant; }},
        {QStringLiteral("mnuFileAddAddress"), [] { return new frmAddAddress; }},
        {QStringLiteral("mnuFileAddMoney"), [] { return new frmAddMoney; }},
        {QStringLiteral("mnuUtilsUpdateProfile"), [] { return new frmUpdateConfig; }},
        {QStringLiteral("mnuUtilsUpdateScores"), [] { return new frmUpdateScores; }},
        {QStringLiteral("mnuUtilsUpdateContestant"), [] { return new frmUpdateContestant; }},
        {QStringLiteral("mnuUtilsUpdateAddressBook"), [] { return new frmUpdateAddress; }},
        {QStringLiteral("mnuUtilsUpdateMoney"), [] { return new frmUpdateMoney; }},
        // The reports: each run reads the data afresh.
        {QStringLiteral("mnuReportsScoresByContestant"), &ReportWindows::scoreSummary},
        {QStringLiteral("mnuReportsAddressBook"), &ReportWindows::addressBook},
        {QStringLiteral("mnuReportsSeasonEarnings"), &ReportWindows::seasonEarnings},
        {QStringLiteral("mnuReportsSeasonMoney"), &ReportWindows::seasonMoney},
        {QStringLiteral("mnuReportsHorseRecords"), &ReportWindows::horseRecords},
        {QStringLiteral("mnuReportsPersonalBests"), &ReportWindows::personalBests},
        {QStringLiteral("mnuReportsProgressChart"),
         [] { return new frmProgressChart(ReportWindows::scoreDetails(), nullptr, ReportWindows::seasonCalendar()); }},
    };
}
