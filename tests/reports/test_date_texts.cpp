// Dates as the lists, forms and reports show them: the user's short form with a four-digit year, or the user's
// long form, and no other.

#include "ReportTestData.h"

#include "DataReport.h"
#include "LocaleGuard.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "PersonalBests.h"
#include "PersonalBestsLayout.h"
#include "ProgramTest.h"
#include "RecordListView.h"
#include "ReportDocument.h"
#include "ReportFormat.h"
#include "ReportWindows.h"
#include "ScoreSummaryLayout.h"
#include "frmAddMoney.h"
#include "frmAddScores.h"
#include "frmUpdateMoney.h"
#include "frmUpdateScores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Stores one contestant with two barrel racing runs a week apart and an entry fee that names S-1,
// then reads kDay back from each place that places() lists: update lists, date pickers, the delete
// question, report field formats, the score summary and personal bests PDFs and the new best
// announcement. places() wraps every read in a lambda, so each one runs later, under the
// LocaleGuard of the test that calls it. Each test picks the short or long text by the place's
// Form and checks for equality when the place is whole, otherwise for containment.
const QDate kDay(2026, 6, 27);

// Selects which of a locale's two expected texts a place must show.
enum class Form { Short, Long };

// A locale under test and the texts it must give for kDay; name only labels the trace.
struct ShownLocale {
    const char* name;
    QLocale locale;
    QString shortText;
    QString longText;
};

// Where a date is shown: the text of that place, and whether it must be the date's text alone or hold it.
struct Place {
    const char* name;
    Form form;
    // False for messages and pages that hold more than the date, where containment is enough.
    bool whole;
    std::function<QString()> shown;
};

// The template parameter Form hides the enum of that name here. Builds a fresh form, which loads
// the rows SetUp stored, and reads the given column of the first row of its named list. A missing
// list or an empty model gives a marker text that fails the comparison instead of crashing; the
// form is deleted on return.
template <class Form> QString listDate(const QString& listName, int column)
{
    std::unique_ptr<Form> form(new Form);
    auto* list = form->template findChild<RecordListView*>(listName);
    if (!list || list->model()->rowCount() < 1)
        return QStringLiteral("no list");
    return list->model()->index(0, column).data().toString();
}

// Sets the form's date box to kDay and answers the text it displays, so the picker's own display
// format is what gets checked.
template <class Form> QString pickerDate()
{
    std::unique_ptr<Form> form(new Form);
    auto* picker = form->template findChild<QDateEdit*>(QStringLiteral("datBox"));
    if (!picker)
        return QStringLiteral("no date box");
    picker->setDate(kDay);
    return picker->text();
}

class DateTextsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Amy"), QStringLiteral("Adams")));
        ScoreRow first;
        first.contestant = QStringLiteral("Amy Adams");
        first.eventType = QStringLiteral("Barrel Racing");
        first.time = 15.02;
        first.date = kDay;
        first.city = QStringLiteral("Cody");
        // A copy with a shorter time a week later, so the personal bests page has two runs to
        // choose from.
        ScoreRow faster = first;
        faster.time = 14.5;
        faster.date = kDay.addDays(7);
        ASSERT_TRUE(addScores(*env->rodeo(), {first, faster}));
        QStringList money(7);
        money[0] = QStringLiteral("Amy Adams");
        money[1] = QStringLiteral("Entry Fees");
        // Naming S-1 here is what makes DeleteScore ask its question in deleteQuestion.
        money[3] = QStringLiteral("S-1");
        money[5] = QStringLiteral("M-1");
        money[6] = QStringLiteral("C-2");
        ASSERT_TRUE(objRodeo->AddMoney(money, 15000, 0, 0, QDateTime(kDay, QTime(0, 0))));
    }

    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    QString databasePath() const { return env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")); }

    // The data library's question before it deletes S-1, which names the entry fee paid for it.
    static QString deleteQuestion()
    {
        // Clearing first makes the first record this question and no earlier message.
        MessageBox::clearRecords();
        // Answering No keeps S-1, so every later call to places() can ask the same question again.
        MessageBox::setNextAnswers({MessageBox::Answer::No});
        objRodeo->DeleteScore(QStringLiteral("S-1"));
        return MessageBox::records().isEmpty() ? QString() : MessageBox::records().first().text;
    }

    QString personalBestsPage() const
    {
        DataReport source(databasePath());
        const RecordSetPtr scores = source.scoreDetails();
        if (!scores)
            return QStringLiteral("no scores");
        // Seasons starting in July: the first run alone is in the season 2025, so that its day is the best's.
        const QList<PersonalBests> bests = PersonalBests::of(*scores, 2025, SeasonCalendar(7, 700));
        return pdfText(ReportDocument(PersonalBestsLayout::definition(QStringLiteral("Season 2025–26")),
                                      PersonalBestsLayout::rows(bests)));
    }

    static QString scoreSummaryPage()
    {
        ScoreRow row;
        row.contestant = QStringLiteral("Amy Adams");
        row.eventType = QStringLiteral("Barrel Racing");
        row.time = 15.02;
        return pdfText(ReportDocument(ScoreSummaryLayout::definition(), scoreRecordSet({row}), kDay));
    }

    QList<Place> places() const
    {
        // Midnight of kDay, so both formats show kDay's date with no time of day moving it.
        const QDateTime moment(kDay, QTime(0, 0));
        // The personal bests place captures this because it needs databasePath; the rest need no
        // state.
        return {
            {"score list", Form::Short, true, [] { return listDate<frmUpdateScores>(QStringLiteral("lvScores"), 3); }},
            {"money list", Form::Short, true, [] { return listDate<frmUpdateMoney>(QStringLiteral("lvMoney"), 2); }},
            {"add money form's date box", Form::Short, true, [] { return pickerDate<frmAddMoney>(); }},
            {"add score form's date box", Form::Short, true, [] { return pickerDate<frmAddScores>(); }},
            {"delete question naming the money paid for a score", Form::Short, false, [] { return deleteQuestion(); }},
            {"report field in Short Date", Form::Short, true,
             [moment] { return ReportFormat::format(moment, QStringLiteral("Short Date")); }},
            {"report field in Long Date", Form::Long, true,
             [moment] { return ReportFormat::format(moment, QStringLiteral("Long Date")); }},
            {"score summary's heading date", Form::Long, false, [] { return scoreSummaryPage(); }},
            {"personal bests' date column", Form::Short, false, [this] { return personalBestsPage(); }},
            {"new best announcement", Form::Short, false,
             [] { return ReportWindows::newBestAnnouncement(QStringLiteral("S-2")); }},
        };
    }
};

TEST_F(DateTextsTest, ListsFormsAndReportsShowTheUsersShortAndLongDates)
{
    const QList<ShownLocale> locales = {
        {"English (United States)", QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("6/27/2026"),
         QStringLiteral("Saturday, June 27, 2026")},
        {"German (Germany)", QLocale(QLocale::German, QLocale::Germany), QStringLiteral("27.06.2026"),
         QStringLiteral("Samstag, 27. Juni 2026")},
    };
    for (const ShownLocale& shownLocale : locales) {
        SCOPED_TRACE(shownLocale.name);
        // places() is called inside the guard, so every lambda reads its date under this locale.
        LocaleGuard guard(shownLocale.locale);
        for (const Place& place : places()) {
            SCOPED_TRACE(place.name);
            const QString expected = place.form == Form::Short ? shownLocale.shortText : shownLocale.longText;
            const QString shown = place.shown();
            if (place.whole)
                EXPECT_EQ(shown.toStdString(), expected.toStdString());
            else
                EXPECT_TRUE(shown.contains(expected)) << shown.toStdString() << "\nwithout " << expected.toStdString();
        }
        // Drops any queued answer a place left unused, so the next locale starts with an empty
        // queue.
        MessageBox::setNextAnswers({});
    }
}

// A bare C environment (as the tests run) shows dates as English (United States) does, in every place alike.
TEST_F(DateTextsTest, WithoutALocaleOfItsOwnDatesAreShownAsInTheUnitedStates)
{
    // The expected texts are the United States ones from the first test, for every place.
    LocaleGuard guard(QLocale::c());
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        const QString expected =
            place.form == Form::Short ? QStringLiteral("6/27/2026") : QStringLiteral("Saturday, June 27, 2026");
        const QString shown = place.shown();
        if (place.whole)
            EXPECT_EQ(shown.toStdString(), expected.toStdString());
        else
            EXPECT_TRUE(shown.contains(expected)) << shown.toStdString() << "\nwithout " << expected.toStdString();
    }
}
} // namespace
