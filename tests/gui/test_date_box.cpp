// The event date box of the score and money forms, typed into as a person types: a whole date from its first part,
// with or without separators, in the short date order of the locale.

#include "frmAddMoney.h"
#include "frmAddScores.h"
#include "frmUpdateScores.h"
#include "test_forms_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLocale>

using namespace FormTest;

// Readable dates in failure messages.
inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace {
const QDate kShownBefore(2024, 7, 9);
const QString kCity = QStringLiteral("Cody, WY");

// One row of a table: the keys typed into the date box, then Tab. A refused date names its message.
struct TypedDate {
    const char* keys;
    QDate date;
    QString refusal = {};
};

enum class Entry { TabFromTheListBefore, ClickOnTheFirstPart };

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale m_previous;
};

bool hasFocus(QWidget* control)
{
    QWidget* focus = focused();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// The middle of the n-th run of digits in the box's text, where a click lands in that part.
QPoint pointInPart(QLineEdit* text, int part)
{
    int start = -1;
    for (int at = 0, run = -1; at < text->text().size(); ++at) {
        const bool digit = text->text().at(at).isDigit();
        if (digit && (at == 0 || !text->text().at(at - 1).isDigit()) && ++run == part) {
            start = at;
            break;
        }
    }
    EXPECT_GE(start, 0) << text->text().toStdString();
    const int before = text->cursorPosition();
    text->setCursorPosition(start + 1);
    const QPoint point = text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    text->setCursorPosition(before);
    return point;
}

void enterDateBox(QWidget* form, Entry entry)
{
    auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
    if (entry == Entry::TabFromTheListBefore) {
        find<QWidget>(form, QStringLiteral("cboBox(1)"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);
    } else {
        box(form, 0)->setFocus(Qt::OtherFocusReason);
        auto* text = date->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, pointInPart(text, 0));
    }
    ASSERT_TRUE(hasFocus(date));
}

// Types each row into the form's date box, entered as given, and Tabs on. The box after the date keeps its text.
void typeEach(QWidget* form, const QList<TypedDate>& table, Entry entry)
{
    auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
    QLineEdit* next = box(form, 0);
    for (const TypedDate& row : table) {
        SCOPED_TRACE(row.keys);
        date->setDate(kShownBefore);
        next->setText(kCity);
        MessageBox::clearRecords();
        enterDateBox(form, entry);
        QTest::keyClicks(focused(), QString::fromLatin1(row.keys));
        QTest::keyClick(focused(), Qt::Key_Tab);

        EXPECT_EQ(next->text(), kCity);
        if (row.refusal.isEmpty()) {
            EXPECT_EQ(date->date(), row.date);
            EXPECT_EQ(focused(), next) << "Tab moves on";
            EXPECT_TRUE(MessageBox::records().isEmpty());
        } else {
            EXPECT_EQ(date->date(), kShownBefore) << "a refused date changes nothing";
            EXPECT_TRUE(hasFocus(date));
            ASSERT_EQ(MessageBox::records().size(), 1);
            EXPECT_EQ(MessageBox::records().first().text, row.refusal);
            EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
        }
    }
}

QString notADate(const QString& typed, const QString& field = QStringLiteral("Event Date"))
{
    return field + QStringLiteral(": ") + typed +
           QStringLiteral(" is not a date! \r\n\r\nType the month, day and year, for example 3/14/2025. ");
}

const QString kBefore1900 = QStringLiteral("Event Date: the year can't be before 1900! ");

// Month, day and year: the order the forms use where the system names no locale of its own.
QList<TypedDate> monthFirst()
{
    return {
        {"3/14/2025", QDate(2025, 3, 14)},
        {"03/14/2025", QDate(2025, 3, 14)},
        {"03142025", QDate(2025, 3, 14)},
        // A month from 2 on and a day from 4 on cannot take a second digit: the part ends by itself.
        {"3142025", QDate(2025, 3, 14)},
        {"1142025", QDate(2025, 11, 4)},
        {"11/4/2025", QDate(2025, 11, 4)},
        {"1/4/2025", QDate(2025, 1, 4)},
        {"12312025", QDate(2025, 12, 31)},
        {"3-14-2025", QDate(2025, 3, 14)},
        {"3.14.2025", QDate(2025, 3, 14)},
        {"2/29/2024", QDate(2024, 2, 29)},
        // Two year digits: a year of the last eighty or the next twenty.
        {"3/14/25", QDate(2025, 3, 14)},
        {"02302026", {}, notADate(QStringLiteral("02/30/2026"))},
        {"2/30/2026", {}, notADate(QStringLiteral("2/30/2026"))},
        {"2/29/2025", {}, notADate(QStringLiteral("2/29/2025"))},
        {"13/01/2026", {}, notADate(QStringLiteral("13/01/2026"))},
        {"0/5/2025", {}, notADate(QStringLiteral("0/5/2025"))},
        {"3/14/202", {}, notADate(QStringLiteral("3/14/202"))},
        {"3/14/1899", {}, kBefore1900},
        {"3/14/0202", {}, kBefore1900},
    };
}

class DateBoxTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    }

    template <class Form> Form* open()
    {
        auto* form = new Form;
        showActive(form);
        MessageBox::clearRecords();
        return form;
    }
};
} // namespace

TEST_F(DateBoxTest, AWholeDateTypedAfterTabFromEventTypeIsThatDateAndTabMovesOnToTheCity)
{
    typeEach(open<frmUpdateScores>(), monthFirst(), Entry::TabFromTheListBefore);
}

TEST_F(DateBoxTest, AWholeDateTypedAfterAClickOnTheMonthIsThatDate)
{
    typeEach(open<frmUpdateScores>(), monthFirst(), Entry::ClickOnTheFirstPart);
}

TEST_F(DateBoxTest, AddScoresRefusesADateBeforeItsEarliestAndTakesTheRest)
{
    QWidget* form = open<frmAddScores>();
    const QList<TypedDate> table = {
        {"3/14/2025", QDate(2025, 3, 14)},
        {"1/1/2000", QDate(2000, 1, 1)},
        {"12/31/1999", {}, QStringLiteral("Event Date can't be earlier than 1/1/2000! ")},
        {"2/30/2026", {}, notADate(QStringLiteral("2/30/2026"))},
    };
    typeEach(form, table, Entry::TabFromTheListBefore);
    typeEach(form, table, Entry::ClickOnTheFirstPart);
}

TEST_F(DateBoxTest, DayMonthOrderLocalesTypeTheDayFirst)
{
    const QString gbExample = QStringLiteral("Type the day, month and year, for example 14/03/2025. ");
    {
        LocaleGuard british(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QWidget* form = open<frmUpdateScores>();
        typeEach(form,
                 {
                     {"14/03/2025", QDate(2025, 3, 14)},
                     {"14/3/2025", QDate(2025, 3, 14)},
                     {"14032025", QDate(2025, 3, 14)},
                     {"4/11/2025", QDate(2025, 11, 4)},
                     {"13/01/2026", QDate(2026, 1, 13)},
                     {"31/02/2026", {}, QStringLiteral("Event Date: 31/02/2026 is not a date! \r\n\r\n") + gbExample},
                     {"01/13/2026", {}, QStringLiteral("Event Date: 01/13/2026 is not a date! \r\n\r\n") + gbExample},
                 },
                 Entry::TabFromTheListBefore);
        delete form;
    }
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    QWidget* form = open<frmUpdateScores>();
    const QList<TypedDate> table = {
        {"14.3.2025", QDate(2025, 3, 14)},
        {"14.03.2025", QDate(2025, 3, 14)},
        {"1432025", QDate(2025, 3, 14)},
        {"14/3/2025", QDate(2025, 3, 14)},
        {"30.02.2026",
         {},
         QStringLiteral("Event Date: 30.02.2026 is not a date! \r\n\r\n"
                        "Type the day, month and year, for example 14.03.2025. ")},
    };
    typeEach(form, table, Entry::TabFromTheListBefore);
    typeEach(form, table, Entry::ClickOnTheFirstPart);
}

TEST_F(DateBoxTest, TheMoneyFormsTakeATypedDateTheSameWay)
{
    QWidget* form = open<frmAddMoney>();
    typeEach(form,
             {
                 {"3/14/2025", QDate(2025, 3, 14)},
                 {"03142025", QDate(2025, 3, 14)},
                 {"2/30/2026", {}, notADate(QStringLiteral("2/30/2026"), QStringLiteral("Date"))},
                 {"3/14/1899", {}, QStringLiteral("Date: the year can't be before 1900! ")},
             },
             Entry::TabFromTheListBefore);
}

// A date that does not exist, left with the mouse, stays in the box as typed and stops the update.
TEST_F(DateBoxTest, ARefusedDateLeftByAClickStaysAsTypedAndStopsTheSave)
{
    QWidget* form = open<frmAddScores>();
    auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
    auto* text = date->findChild<QLineEdit*>();
    date->setDate(kShownBefore);
    enterDateBox(form, Entry::TabFromTheListBefore);
    QTest::keyClicks(focused(), QStringLiteral("2/30/2025"));
    QTest::mouseClick(box(form, 0), Qt::LeftButton);
    EXPECT_EQ(focused(), box(form, 0));
    EXPECT_EQ(text->text(), QStringLiteral("2/30/2025"));
    EXPECT_TRUE(MessageBox::records().isEmpty());

    find<QComboBox>(form, QStringLiteral("cboBox(1)"))->setCurrentIndex(0);
    box(form, 0)->setText(kCity);
    box(form, 1)->setText(QStringLiteral("80"));
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(1).text, notADate(QStringLiteral("2/30/2025")));
    EXPECT_TRUE(hasFocus(date));
    EXPECT_EQ(text->text(), QStringLiteral("2/30/2025"));
    EXPECT_TRUE(rowsOf(objRodeo->LoadScores()).isEmpty());

    // Typed again from its first part, the date is taken.
    QTest::keyClicks(focused(), QStringLiteral("2/28/2025"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(date->date(), QDate(2025, 2, 28));
    EXPECT_EQ(focused(), box(form, 0));
}

// Backspace takes back a digit while typing; Shift+Tab refuses a date that does not exist as Tab does.
TEST_F(DateBoxTest, BackspaceCorrectsWhatIsTypedAndShiftTabRefusesAsTabDoes)
{
    QWidget* form = open<frmUpdateScores>();
    auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
    QWidget* eventTypes = find<QWidget>(form, QStringLiteral("cboBox(1)"));
    date->setDate(kShownBefore);
    enterDateBox(form, Entry::TabFromTheListBefore);
    QTest::keyClicks(focused(), QStringLiteral("3/15"));
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClicks(focused(), QStringLiteral("4/2025"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(date->date(), QDate(2025, 3, 14));
    EXPECT_EQ(focused(), box(form, 0));

    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(hasFocus(date));
    QTest::keyClicks(focused(), QStringLiteral("2/30/2025"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(hasFocus(date));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, notADate(QStringLiteral("2/30/2025")));
    EXPECT_EQ(date->date(), QDate(2025, 3, 14));
    // After the message the date is typed again from its first part.
    QTest::keyClicks(focused(), QStringLiteral("2282025"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(date->date(), QDate(2025, 2, 28));
    EXPECT_TRUE(hasFocus(eventTypes));
}

// The arrow keys still step the part they are on, and Shift+Tab leaves for the list before.
TEST_F(DateBoxTest, ArrowKeysStepThePartAndShiftTabLeaves)
{
    QWidget* form = open<frmUpdateScores>();
    auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
    date->setDate(kShownBefore);
    enterDateBox(form, Entry::TabFromTheListBefore);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate(2024, 8, 9));
    // Typing after the arrows starts from the part they are on.
    QTest::keyClicks(focused(), QStringLiteral("10/2/2023"));
    EXPECT_EQ(date->date(), QDate(2023, 10, 2));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(hasFocus(find<QWidget>(form, QStringLiteral("cboBox(1)"))));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}
