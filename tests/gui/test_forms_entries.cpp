// The entry forms for the season ahead (frmAddEntry, frmUpdateEntries).

#include "DateTimeRow.h"
#include "EntryFields.h"
#include "frmAddEntry.h"
#include "frmUpdateEntries.h"
#include "test_forms_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <functional>

// Readable dates and moments in failure messages.
inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* out)
{
    *out << (moment.isValid() ? moment.toString(Qt::ISODate).toStdString() : std::string("(none)"));
}

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;

namespace {
using Box = EntryFields::Box;

QComboBox* comboBox(QWidget* form, int index)
{
    return find<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(index));
}

// datBox for the first date (entries open), datBox(n) for the others.
QDateEdit* dateBox(QWidget* form, int index)
{
    return find<QDateEdit>(form, index == 0 ? QStringLiteral("datBox") : QStringLiteral("datBox(%1)").arg(index));
}

// The control with the focus; the text part of a list, date or time box stands for its box.
QWidget* focusedControl()
{
    QWidget* focus = focused();
    if (focus &&
        (qobject_cast<QComboBox*>(focus->parentWidget()) || qobject_cast<QAbstractSpinBox*>(focus->parentWidget())))
        return focus->parentWidget();
    return focus;
}

QTimeEdit* timeBox(QWidget* form, int index)
{
    return find<QTimeEdit>(form, QStringLiteral("timBox(%1)").arg(index));
}

QCheckBox* noDate(QWidget* form, int index)
{
    return find<QCheckBox>(form, QStringLiteral("chkNoDate(%1)").arg(index));
}

void typeIntoList(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    typeText(combo->lineEdit(), text);
}

// Enters the date box as Tab does (its first part selected) and types the keys; the box is left with a click
// elsewhere, so that a date that does not exist stays in it as typed for the save to refuse.
void typeDate(QWidget* form, int index, const QString& keys)
{
    QDateEdit* date = dateBox(form, index);
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(focused(), keys);
    QTest::mouseClick(box(form, Box::Draw), Qt::LeftButton);
}

// The time typed into the time box from its first part: hours, minutes and AM or PM.
void typeTime(QWidget* form, int index, const QString& keys)
{
    QTimeEdit* time = timeBox(form, index);
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(focused(), keys);
}

QList<Row> entryRows()
{
    return rowsOf(objRodeo->LoadEntries());
}

QDateTime momentOf(const QVariant& value)
{
    return value.isNull() ? QDateTime() : value.toDateTime();
}

_rodeo::EntryRow storedEntry()
{
    _rodeo::EntryRow entry;
    entry.entryID = QStringLiteral("E-1");
    entry.contestantID = QStringLiteral("C-2");
    entry.contestant = QStringLiteral("Zed Zane");
    entry.rodeo = QStringLiteral("Pendleton Round-Up");
    entry.city = QStringLiteral("Pendleton, OR");
    entry.associations = QStringLiteral("PRCA");
    entry.eventType = QStringLiteral("Tie-Down Roping");
    entry.entriesClose = QDateTime(QDate(2027, 8, 2), QTime(15, 0));
    entry.performance = QDateTime(QDate(2027, 9, 10), QTime(13, 30));
    entry.draw = QStringLiteral("Perf 3");
    entry.feeCents = 32500;
    entry.horse = QStringLiteral("Dash");
    entry.status = QStringLiteral("Entered");
    entry.notes = QStringLiteral("Bring the grey rope");
    return entry;
}
} // namespace

class EntryFormTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    }

    void openAddForm()
    {
        form = new frmAddEntry;
        showActive(form);
        MessageBox::clearRecords();
    }

    // A valid entry for the first contestant (Amy Adams): the rodeo, entries closing 1 July 2027 and the
    // performance on 4 July 2027, typed.
    void fillValid()
    {
        click(form, QStringLiteral("cmdClear"));
        typeInto(form, Box::Rodeo, QStringLiteral("Cheyenne Frontier Days"));
        typeDate(form, EntryFields::EntriesClose, QStringLiteral("07012027"));
        typeDate(form, EntryFields::Performance, QStringLiteral("07042027"));
        MessageBox::clearRecords();
    }

    QPointer<frmAddEntry> form;
};

TEST_F(EntryFormTest, ChecksRunInOrderWithTheirMessageAndFocus)
{
    openAddForm();
    struct Case {
        const char* name;
        std::function<void(QWidget*)> change;
        QString message;
        QString focus;
    };
    const auto typed = [](int index, const char* text) {
        return [index, text](QWidget* f) { typeInto(f, index, QString::fromUtf8(text)); };
    };
    const auto both = [](std::function<void(QWidget*)> first, std::function<void(QWidget*)> second) {
        return [first, second](QWidget* f) {
            first(f);
            second(f);
        };
    };
    const auto dateTyped = [](int index, const char* keys) {
        return [index, keys](QWidget* f) { typeDate(f, index, QString::fromLatin1(keys)); };
    };
    const auto unknownContestant = [](QWidget* f) { typeIntoList(comboBox(f, 0), QStringLiteral("Nobody Known")); };
    // Entries close at 6 PM on the day of a performance at 9 AM.
    const auto closeAfterPerformance = [](QWidget* f) {
        typeDate(f, EntryFields::EntriesClose, QStringLiteral("07042027"));
        typeTime(f, EntryFields::EntriesClose, QStringLiteral("0600PM"));
        typeTime(f, EntryFields::Performance, QStringLiteral("0900AM"));
    };
    const QString noContestant = QStringLiteral("Select a contestant from the list! ");
    const QString noRodeo = QStringLiteral("Enter the name of the rodeo! ");
    const QString closeLate = QStringLiteral("Entries can't close after the performance! ");
    const QString badFee = QStringLiteral("Enter the entry fee as a money value, such as 125.00, or 0 for none! ");
    const QString tooMuch = QStringLiteral("Entry fee can't be more than $999,999,999.99! ");
    const auto notADate = [](const char* field, const char* typedText) {
        return QString::fromLatin1(field) + QStringLiteral(": ") + QString::fromLatin1(typedText) +
               QStringLiteral(" is not a date! \r\n\r\nType the month, day and year, for example 3/14/2025. ");
    };
    const QList<Case> cases = {
        {"no contestant", [](QWidget* f) { typeIntoList(comboBox(f, 0), {}); }, noContestant, "cboBox(0)"},
        {"unknown contestant", unknownContestant, noContestant, "cboBox(0)"},
        {"unknown contestant before no rodeo", both(unknownContestant, typed(Box::Rodeo, "")), noContestant,
         "cboBox(0)"},
        {"no rodeo", typed(Box::Rodeo, ""), noRodeo, "txtBox(0)"},
        {"rodeo of blanks only", typed(Box::Rodeo, "   "), noRodeo, "txtBox(0)"},
        {"no rodeo before a date that is none",
         both(typed(Box::Rodeo, ""), dateTyped(EntryFields::EntriesOpen, "02302027")), noRodeo, "txtBox(0)"},
        {"entries open on 30 February", dateTyped(EntryFields::EntriesOpen, "02302027"),
         notADate("Entries Open", "02/30/2027"), "datBox"},
        {"entries close in month 13", dateTyped(EntryFields::EntriesClose, "13/01/2027"),
         notADate("Entries Close", "13/01/2027"), "datBox(1)"},
        {"deadline on 29 February of a common year", dateTyped(EntryFields::Deadline, "2/29/2027"),
         notADate("Call-back / Draw-out Deadline", "2/29/2027"), "datBox(2)"},
        {"performance before 1900", dateTyped(EntryFields::Performance, "7/4/1899"),
         QStringLiteral("Performance: the year can't be before 1900! "), "datBox(3)"},
        {"a date that is none before entries closing late",
         both(closeAfterPerformance, dateTyped(EntryFields::Deadline, "2/30/2027")),
         notADate("Call-back / Draw-out Deadline", "2/30/2027"), "datBox(2)"},
        {"entries close a day after the performance", dateTyped(EntryFields::EntriesClose, "07052027"), closeLate,
         "datBox(1)"},
        {"entries close hours after the performance on its day", closeAfterPerformance, closeLate, "datBox(1)"},
        {"entries close the day after a slack run",
         [](QWidget* f) {
             typeDate(f, EntryFields::EntriesClose, QStringLiteral("07052027"));
             QTest::mouseClick(find<QCheckBox>(f, QStringLiteral("chkSlack")), Qt::LeftButton);
         },
         closeLate, "datBox(1)"},
        {"entries closing late before a fee that is none", both(closeAfterPerformance, typed(Box::Fee, "abc")),
         closeLate, "datBox(1)"},
        {"fee abc", typed(Box::Fee, "abc"), badFee, "txtBox(4)"},
        {"fee negative", typed(Box::Fee, "-5"), badFee, "txtBox(4)"},
        {"fee with three decimals", typed(Box::Fee, "1.234"), badFee, "txtBox(4)"},
        {"fee a cent beyond the limit", typed(Box::Fee, "1000000000.00"), tooMuch, "txtBox(4)"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        testCase.change(form);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        // The check comes before the question: an entry that cannot be saved is not put to the user.
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().at(0).text, testCase.message);
        EXPECT_EQ(MessageBox::records().at(0).icon, Icon::Error);
        QWidget* focus = focusedControl();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), testCase.focus);
        EXPECT_TRUE(entryRows().isEmpty());
    }

    // What passes: entries closing at the hour of the performance, a slack run on the day entries close, no fee
    // at all or a fee of 0; each is put to the user, and No saves nothing.
    struct Passing {
        const char* name;
        std::function<void(QWidget*)> change;
    };
    const QList<Passing> passing = {
        {"close at the performance's own time",
         [](QWidget* f) {
             typeDate(f, EntryFields::EntriesClose, QStringLiteral("07042027"));
             typeTime(f, EntryFields::EntriesClose, QStringLiteral("0900AM"));
             typeTime(f, EntryFields::Performance, QStringLiteral("0900AM"));
         }},
        {"slack on the day entries close, close late that day",
         [](QWidget* f) {
             typeDate(f, EntryFields::EntriesClose, QStringLiteral("07042027"));
             typeTime(f, EntryFields::EntriesClose, QStringLiteral("1100PM"));
             QTest::mouseClick(find<QCheckBox>(f, QStringLiteral("chkSlack")), Qt::LeftButton);
         }},
        {"fee 0", typed(Box::Fee, "0")},
        {"no dates at all",
         [](QWidget* f) {
             QTest::mouseClick(noDate(f, EntryFields::EntriesClose), Qt::LeftButton);
             QTest::mouseClick(noDate(f, EntryFields::Performance), Qt::LeftButton);
         }},
    };
    for (const Passing& testCase : passing) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        testCase.change(form);
        MessageBox::clearRecords();
        MessageBox::setNextAnswers({Answer::No});
        click(form, QStringLiteral("cmdSave"));
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Is everything correct? "));
        EXPECT_TRUE(entryRows().isEmpty());
    }
}

// Every field typed as a user types it reads back through the data component as it was given: the fee to the
// cent, each date with its time, a date left out as none, and the slack.
TEST_F(EntryFormTest, ASavedEntryReadsBackWithEveryField)
{
    openAddForm();
    typeIntoList(comboBox(form, 0), QStringLiteral("Zed Zane"));
    typeInto(form, Box::Rodeo, QStringLiteral("Reno Rodeo"));
    typeInto(form, Box::City, QStringLiteral("Reno, NV"));
    typeInto(form, Box::Associations, QStringLiteral("PRCA, WPRA"));
    typeIntoList(comboBox(form, 1), QStringLiteral("Barrel Racing"));
    typeDate(form, EntryFields::EntriesOpen, QStringLiteral("05012027"));
    typeTime(form, EntryFields::EntriesOpen, QStringLiteral("0800AM"));
    typeDate(form, EntryFields::EntriesClose, QStringLiteral("05202027"));
    typeTime(form, EntryFields::EntriesClose, QStringLiteral("0300PM"));
    typeDate(form, EntryFields::Performance, QStringLiteral("06222027"));
    QTest::mouseClick(find<QCheckBox>(form, QStringLiteral("chkSlack")), Qt::LeftButton);
    typeInto(form, Box::Draw, QStringLiteral("Slack, position 12"));
    typeInto(form, Box::Fee, QStringLiteral("1,234.56"));
    typeInto(form, Box::Horse, QStringLiteral("Dash"));
    typeInto(form, Box::Partner, QStringLiteral("Jim"));
    QComboBox* status = comboBox(form, 2);
    status->setFocus();
    QTest::keyClick(status, Qt::Key_Down);
    ASSERT_EQ(status->currentText(), QStringLiteral("Entered"));
    auto* notes = find<QPlainTextEdit>(form, QStringLiteral("txtBox(7)"));
    notes->setFocus();
    typeText(notes, QStringLiteral("Stalls 🐎 booked"));
    // The deadline was never typed: it stays out.
    EXPECT_TRUE(noDate(form, EntryFields::Deadline)->isChecked());
    EXPECT_FALSE(noDate(form, EntryFields::EntriesOpen)->isChecked());
    EXPECT_FALSE(timeBox(form, EntryFields::Performance)->isEnabled()) << "a slack run has no time";

    // Saved as Entered, it offers to record its fee: declined here.
    MessageBox::setNextAnswers({Answer::Yes, Answer::Ok, Answer::No});
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(messageTexts().size(), 3);
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Entry Saved "));
    EXPECT_TRUE(MessageBox::records().at(2).text.startsWith(QStringLiteral("Record the entry fee of ")));

    const QList<Row> rows = entryRows();
    ASSERT_EQ(rows.size(), 1);
    const Row& saved = rows.at(0);
    EXPECT_EQ(saved.value("EntryID").toString(), QStringLiteral("E-1"));
    EXPECT_EQ(saved.value("ContestantID").toString(), QStringLiteral("C-2"));
    EXPECT_EQ(saved.value("Contestant").toString(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(saved.value("Rodeo").toString(), QStringLiteral("Reno Rodeo"));
    EXPECT_EQ(saved.value("City").toString(), QStringLiteral("Reno, NV"));
    EXPECT_EQ(saved.value("Associations").toString(), QStringLiteral("PRCA, WPRA"));
    EXPECT_EQ(saved.value("EventType").toString(), QStringLiteral("Barrel Racing"));
    EXPECT_EQ(momentOf(saved.value("EntriesOpen")), QDateTime(QDate(2027, 5, 1), QTime(8, 0)));
    EXPECT_EQ(momentOf(saved.value("EntriesClose")), QDateTime(QDate(2027, 5, 20), QTime(15, 0)));
    EXPECT_TRUE(saved.value("Deadline").isNull());
    EXPECT_EQ(momentOf(saved.value("Performance")), QDateTime(QDate(2027, 6, 22), QTime(0, 0)));
    EXPECT_EQ(saved.value("Slack").toLongLong(), 1);
    EXPECT_EQ(saved.value("Draw").toString(), QStringLiteral("Slack, position 12"));
    EXPECT_EQ(saved.value("FeeCents").toLongLong(), 123456);
    EXPECT_EQ(saved.value("Horse").toString(), QStringLiteral("Dash"));
    EXPECT_EQ(saved.value("Partner").toString(), QStringLiteral("Jim"));
    EXPECT_EQ(saved.value("Status").toString(), QStringLiteral("Entered"));
    EXPECT_EQ(saved.value("Notes").toString(), QStringLiteral("Stalls 🐎 booked"));
    EXPECT_TRUE(saved.value("ScoreID").isNull());
    EXPECT_TRUE(saved.value("FeeMoneyID").isNull());

    // The contestant stays for the next entry; the rest starts over, and the next entry takes the next number.
    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_TRUE(box(form, Box::Rodeo)->text().isEmpty());
    EXPECT_EQ(focused(), box(form, Box::Rodeo));
    EXPECT_EQ(comboBox(form, 2)->currentText(), QStringLiteral("Planned"));
    for (int index = EntryFields::EntriesOpen; index <= EntryFields::Performance; ++index)
        EXPECT_TRUE(noDate(form, index)->isChecked()) << index;
    typeText(box(form, Box::Rodeo), QStringLiteral("Calgary Stampede"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes});
    click(form, QStringLiteral("cmdSave"));
    const Row next = onlyRow(objRodeo->LoadEntries(), QStringLiteral("EntryID"), QStringLiteral("E-2"));
    EXPECT_EQ(next.value("Rodeo").toString(), QStringLiteral("Calgary Stampede"));
    EXPECT_EQ(next.value("ContestantID").toString(), QStringLiteral("C-2"));
    EXPECT_EQ(next.value("FeeCents").toLongLong(), 0);
    EXPECT_EQ(next.value("Status").toString(), QStringLiteral("Planned"));
    EXPECT_TRUE(next.value("EntriesClose").isNull());
    EXPECT_TRUE(next.value("Performance").isNull());
}

// A date is typed from its first part whichever way the box is entered, and typing it unticks "No date"; Enter in
// the time moves on as in every other field.
TEST_F(EntryFormTest, TypedDatesStartFromTheirFirstPartAndUntickNoDate)
{
    openAddForm();
    QDateEdit* close = dateBox(form, EntryFields::EntriesClose);
    ASSERT_TRUE(noDate(form, EntryFields::EntriesClose)->isChecked());
    EXPECT_FALSE(timeBox(form, EntryFields::EntriesClose)->isEnabled());

    // Tab from the row before: past its time (resting while no date is given) and its "No date".
    dateBox(form, EntryFields::EntriesOpen)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), noDate(form, EntryFields::EntriesOpen));
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), close);
    QTest::keyClicks(focused(), QStringLiteral("08022027"));
    EXPECT_EQ(close->date(), QDate(2027, 8, 2));
    EXPECT_FALSE(noDate(form, EntryFields::EntriesClose)->isChecked());
    EXPECT_TRUE(timeBox(form, EntryFields::EntriesClose)->isEnabled());

    // Tab moves on to its time; Shift+Tab back selects the date's first part again, and the whole date typed
    // replaces it.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), timeBox(form, EntryFields::EntriesClose));
    QTest::keyClick(focused(), Qt::Key_Backtab);
    QTest::keyClicks(focused(), QStringLiteral("9/1/2027"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(close->date(), QDate(2027, 9, 1));
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // Enter in the time moves on to the next control.
    QTimeEdit* time = timeBox(form, EntryFields::EntriesClose);
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focusedControl(), noDate(form, EntryFields::EntriesClose));

    // The date the box already shows, typed, is given too: the typing unticks "No date", not only a change.
    QDateEdit* open = dateBox(form, EntryFields::EntriesOpen);
    ASSERT_TRUE(noDate(form, EntryFields::EntriesOpen)->isChecked());
    ASSERT_EQ(open->date(), QDate::currentDate());
    typeDate(form, EntryFields::EntriesOpen, QDate::currentDate().toString(QStringLiteral("MMddyyyy")));
    EXPECT_FALSE(noDate(form, EntryFields::EntriesOpen)->isChecked());
    EXPECT_EQ(form->entryFields()->moment(EntryFields::EntriesOpen)->moment(), QDate::currentDate().startOfDay());

    // Ticked again, the date is left out, though the box still shows it.
    QTest::mouseClick(noDate(form, EntryFields::EntriesClose), Qt::LeftButton);
    EXPECT_FALSE(form->entryFields()->moment(EntryFields::EntriesClose)->moment().isValid());
}

TEST_F(EntryFormTest, UpdateEntriesLoadsChangesAndDeletesAnEntryKeepingItsLinks)
{
    _rodeo::EntryRow stored = storedEntry();
    stored.feeMoneyID = QStringLiteral("M-7");
    ASSERT_TRUE(objRodeo->AddEntry(stored));

    auto* update = new frmUpdateEntries;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvEntries"));
    ASSERT_EQ(list->model()->rowCount(), 1);

    // Nothing loaded: the update says so before anything is asked.
    MessageBox::clearRecords();
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Select an entry from the list before saving! "));

    clickRow(list, 0);
    EXPECT_EQ(comboBox(update, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(box(update, Box::Rodeo)->text(), QStringLiteral("Pendleton Round-Up"));
    EXPECT_EQ(box(update, Box::Fee)->text(), QStringLiteral("$325.00"));
    EXPECT_EQ(comboBox(update, 2)->currentText(), QStringLiteral("Entered"));
    EXPECT_EQ(dateBox(update, EntryFields::EntriesClose)->date(), QDate(2027, 8, 2));
    EXPECT_EQ(timeBox(update, EntryFields::EntriesClose)->time(), QTime(15, 0));
    EXPECT_EQ(dateBox(update, EntryFields::Performance)->date(), QDate(2027, 9, 10));
    EXPECT_EQ(timeBox(update, EntryFields::Performance)->time(), QTime(13, 30));
    EXPECT_TRUE(noDate(update, EntryFields::EntriesOpen)->isChecked());
    EXPECT_TRUE(noDate(update, EntryFields::Deadline)->isChecked());
    EXPECT_FALSE(noDate(update, EntryFields::Performance)->isChecked());

    // The update checks too: a close typed after the performance is refused and changes nothing.
    typeDate(update, EntryFields::EntriesClose, QStringLiteral("09112027"));
    MessageBox::clearRecords();
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Entries can't close after the performance! "));

    // Corrected: the fee, a deadline typed, the status and the close left out.
    typeDate(update, EntryFields::Deadline, QStringLiteral("09012027"));
    typeTime(update, EntryFields::Deadline, QStringLiteral("0500PM"));
    QTest::mouseClick(noDate(update, EntryFields::EntriesClose), Qt::LeftButton);
    typeInto(update, Box::Fee, QStringLiteral("340.25"));
    QComboBox* status = comboBox(update, 2);
    status->setFocus();
    QTest::keyClick(status, Qt::Key_Down);
    ASSERT_EQ(status->currentText(), QStringLiteral("Drawn out"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_TRUE(MessageBox::records().at(1).text.startsWith(QStringLiteral("Entry Updated! ")));

    const Row updated = onlyRow(objRodeo->LoadEntries(), QStringLiteral("EntryID"), QStringLiteral("E-1"));
    EXPECT_EQ(updated.value("FeeCents").toLongLong(), 34025);
    EXPECT_EQ(updated.value("Status").toString(), QStringLiteral("Drawn out"));
    EXPECT_TRUE(updated.value("EntriesClose").isNull());
    EXPECT_EQ(momentOf(updated.value("Deadline")), QDateTime(QDate(2027, 9, 1), QTime(17, 0)));
    EXPECT_EQ(momentOf(updated.value("Performance")), QDateTime(QDate(2027, 9, 10), QTime(13, 30)));
    EXPECT_EQ(updated.value("Rodeo").toString(), QStringLiteral("Pendleton Round-Up"));
    EXPECT_EQ(updated.value("Notes").toString(), QStringLiteral("Bring the grey rope"));
    EXPECT_EQ(updated.value("FeeMoneyID").toString(), QStringLiteral("M-7")) << "the link is kept";
    processDeletes();

    auto* again = new frmUpdateEntries;
    showActive(again);
    clickRow(find<RecordListView>(again, QStringLiteral("lvEntries")), 0);
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(again, QStringLiteral("cmdDelete"));
    EXPECT_TRUE(entryRows().isEmpty());
    ASSERT_FALSE(MessageBox::records().isEmpty());
    EXPECT_TRUE(MessageBox::records().at(0).text.startsWith(QStringLiteral("Delete this Entry Record?")));
    // The next entry does not take the deleted one's number.
    RecordSetPtr counter = objRodeo->FetchEntryID();
    ASSERT_TRUE(counter && !counter->isEOF());
    EXPECT_EQ(counter->field(QStringLiteral("NewEntryID")).toInt(), 1);
    processDeletes();
}
