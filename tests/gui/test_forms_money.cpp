// The money forms (frmAddMoney, frmUpdateMoney), "Pay Entry Fee..." on the score list, and Tools > Options.

#include "LocaleFormats.h"
#include "MoneyFields.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "ShownDate.h"
#include "frmAddMoney.h"
#include "frmOptions.h"
#include "frmUpdateMoney.h"
#include "frmUpdateScores.h"
#include "test_forms_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <functional>

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;

namespace {
// Indexes of txtBox(n) as used by box() and typeInto(). Notes (3) is a QPlainTextEdit, so the
// tests find it by name instead of through box().
enum Box { Amount = 0, Miles, City, Notes };

// cboBox(0) holds the contestant and cboBox(1) the category, as the focus names in the check cases
// show.
QComboBox* comboBox(QWidget* form, int index)
{
    return find<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(index));
}

QDateEdit* datePicker(QWidget* form)
{
    return find<QDateEdit>(form, QStringLiteral("datBox"));
}

// Selects all the text in the editable combo's line edit and deletes it, then types, so the combo
// handles the edit as it would a user's. Empty text leaves the combo blank. This needs an editable
// combo, since lineEdit() is used directly.
void typeIntoList(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    typeText(combo->lineEdit(), text);
}

// A fatal failure in this void helper only returns from the helper, and the calling test goes on.
void pick(QComboBox* combo, const QString& text)
{
    const int entry = combo->findText(text);
    ASSERT_GE(entry, 0) << text.toStdString();
    combo->setCurrentIndex(entry);
}

QList<Row> moneyRows()
{
    return rowsOf(objRodeo->LoadMoney());
}

// Builds the 13-slot text list that AddScore takes. QStringList(13) starts with thirteen empty
// strings, and only slots 0, 1, 2, 9, 10 and 11 are filled here. The score is dated at midnight of
// the given day.
bool addScore(const QString& scoreID, const QString& contestantID, const QString& contestant, const QDate& day,
              const QString& city)
{
    QStringList text(13);
    text[0] = contestant;
    text[1] = QStringLiteral("Tie-Down Roping");
    text[2] = city;
    text[9] = QStringLiteral("Time");
    text[10] = scoreID;
    text[11] = contestantID;
    return objRodeo->AddScore(text, 0, 0, 0, QDateTime(day, QTime(0, 0)));
}
} // namespace

// Adds two contestants. The add form's contestant list starts with Amy Adams, as fillValid and the
// Clear check expect.
class MoneyFormTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    }

    // Zed Zane's (C-2) lodging, M-1: $89.99 on 10 September 2026.
    bool addLodging(const QString& city = QStringLiteral("Pendleton, OR"))
    {
        // 8999 cents is the $89.99 named above.
        return env->addMoney(QStringLiteral("M-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"),
                             QStringLiteral("Lodging"), city, 8999, QDate(2026, 9, 10));
    }

    void openAddForm()
    {
        // form is a QPointer, so it reads null if the form is deleted while a test still holds it.
        form = new frmAddMoney;
        showActive(form);
        // Cleared after showing, so any message raised while the form opens is not counted.
        MessageBox::clearRecords();
    }

    // A valid entry fee for the first contestant (Amy Adams), today, $125.50.
    void fillValid()
    {
        // Clear resets every field; after it, only the category, amount and city are set, and the
        // contestant and date stay at what Clear leaves (the first contestant and today).
        click(form, QStringLiteral("cmdClear"));
        pick(comboBox(form, 1), QStringLiteral("Entry Fees"));
        typeInto(form, Amount, QStringLiteral("125.50"));
        typeInto(form, City, QStringLiteral("Cheyenne, WY"));
        // Cleared so that messages raised while typing do not count against the Save that follows.
        MessageBox::clearRecords();
    }

    QPointer<frmAddMoney> form;
};

TEST_F(MoneyFormTest, ChecksRunInOrderWithTheirMessageAndFocus)
{
    openAddForm();
    struct Case {
        const char* name;
        std::function<void(QWidget*)> change;
        QString message;
        QString focus;
    };
    // Returns a change that types text into one box; the same helper serves the cases for an
    // empty, non-numeric, zero, negative or three-decimal amount.
    const auto typed = [](int index, const char* text) {
        return [index, text](QWidget* f) { typeInto(f, index, QString::fromUtf8(text)); };
    };
    const auto mileage = [](const char* miles) {
        return [miles](QWidget* f) {
            pick(comboBox(f, 1), QStringLiteral("Mileage"));
            typeInto(f, Miles, QString::fromUtf8(miles));
        };
    };
    // Picks Mileage and types miles, then selects everything in txtRate and types over it, so the
    // rate typed replaces the default instead of being appended to it.
    const auto mileageAt = [](const char* miles, const char* rate) {
        return [miles, rate](QWidget* f) {
            pick(comboBox(f, 1), QStringLiteral("Mileage"));
            typeInto(f, Miles, QString::fromUtf8(miles));
            QLineEdit* box = find<QLineEdit>(f, QStringLiteral("txtRate"));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(rate));
        };
    };
    const QString noAmount = QStringLiteral("Enter the amount as a money value greater than 0! ");
    const QString noMiles = QStringLiteral("Enter the miles driven as a whole number greater than 0! ");
    const QString tooMuch = QStringLiteral("Amount can't be more than $999,999,999.99! ");
    // Each case changes a single field of a valid entry, so only one check can fail, and exactly
    // one message with that check's focus is expected. 367 days ahead is more than a year even
    // across a leap year (366 days). 1000000000.00 is one cent above $999,999,999.99. Mileage of
    // 9999999 miles at 1000 a mile comes to $9,999,999,000.00, which is above the amount limit, so
    // focus goes to the miles box.
    const QList<Case> cases = {
        {"no contestant", [](QWidget* f) { typeIntoList(comboBox(f, 0), {}); }, "Select a contestant! ", "cboBox(0)"},
        {"unknown contestant", [](QWidget* f) { typeIntoList(comboBox(f, 0), QStringLiteral("Nobody Known")); },
         "Select a contestant! ", "cboBox(0)"},
        {"more than a year ahead", [](QWidget* f) { datePicker(f)->setDate(QDate::currentDate().addDays(367)); },
         "The date can't be more than a year ahead! ", "datBox"},
        {"no category", [](QWidget* f) { typeIntoList(comboBox(f, 1), {}); }, "Select a category from the list! ",
         "cboBox(1)"},
        {"category not in the list", [](QWidget* f) { typeIntoList(comboBox(f, 1), QStringLiteral("Beer")); },
         "Select a category from the list! ", "cboBox(1)"},
        {"no amount", typed(Amount, ""), noAmount, "txtBox(0)"},
        {"amount abc", typed(Amount, "abc"), noAmount, "txtBox(0)"},
        {"amount 0", typed(Amount, "0.00"), noAmount, "txtBox(0)"},
        {"amount negative", typed(Amount, "-5"), noAmount, "txtBox(0)"},
        {"amount with three decimals", typed(Amount, "1.234"), noAmount, "txtBox(0)"},
        {"amount a cent beyond the limit", typed(Amount, "1000000000.00"), tooMuch, "txtBox(0)"},
        {"amount as the import once took it", typed(Amount, "999999999999999.99"), tooMuch, "txtBox(0)"},
        {"mileage without miles", mileage(""), noMiles, "txtBox(1)"},
        {"mileage of 0 miles", mileage("0"), noMiles, "txtBox(1)"},
        {"mileage of part miles", mileage("12.5"), noMiles, "txtBox(1)"},
        {"mileage at a rate that is no amount",
         [](QWidget* f) {
             pick(comboBox(f, 1), QStringLiteral("Mileage"));
             typeInto(f, Miles, QStringLiteral("100"));
             QLineEdit* rate = find<QLineEdit>(f, QStringLiteral("txtRate"));
             rate->setFocus();
             rate->selectAll();
             QTest::keyClicks(rate, QStringLiteral("0.0.7"));
         },
         "Enter the rate per mile as an amount, such as 0.70! ", "txtRate"},
        // The rates of Options go up to 1,000.00 a mile; so does the form's, the amount staying within its limit.
        {"mileage at a rate beyond 1,000.00", mileageAt("100", "1000.001"),
         "Enter the rate per mile as an amount, such as 0.70! ", "txtRate"},
        {"mileage worth more than the most an amount can be", mileageAt("9999999", "1000"), tooMuch, "txtBox(1)"},
    };
    // Every pass starts again from fillValid, so a field changed by one case does not carry into
    // the next.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        testCase.change(form);
        // Cleared again after the change, so only messages from Save are counted.
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        // The check comes before the question: an entry that cannot be saved is not put to the user.
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().at(0).text, testCase.message);
        EXPECT_EQ(MessageBox::records().at(0).icon, Icon::Error);
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr);
        // Focus in an editable combo sits in its inner line edit, so the test steps up to the
        // combo to compare object names.
        if (qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        EXPECT_EQ(focus->objectName(), testCase.focus);
        EXPECT_TRUE(moneyRows().isEmpty());
    }

    // An entry that passes every check is put to the user, and No saves nothing.
    fillValid();
    // With every check passed, the one message is the confirmation, and the queued No answers it.
    MessageBox::setNextAnswers({Answer::No});
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Is everything correct? "));
    EXPECT_TRUE(moneyRows().isEmpty());
}

// The update form checks first too: no loaded entry, then the entry's own checks, each before the question.
TEST_F(MoneyFormTest, TheUpdateFormChecksBeforeItAsks)
{
    // The lodging entry is stored with an empty city.
    ASSERT_TRUE(addLodging(QString()));
    auto* update = new frmUpdateMoney;
    showActive(update);

    MessageBox::clearRecords();
    // No row is chosen yet, so Save has no entry to work on.
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Select a money entry from the list before saving! "));

    // Loads M-1 and then sets its amount to 0, which the amount check refuses.
    clickRow(find<RecordListView>(update, QStringLiteral("lvMoney")), 0);
    typeInto(update, Amount, QStringLiteral("0"));
    MessageBox::clearRecords();
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Enter the amount as a money value greater than 0! "));
    EXPECT_EQ(focused(), box(update, Amount));
    // The stored amount is still 8999 cents, so the refused edit wrote nothing.
    EXPECT_EQ(onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"))
                  .value("AmountCents")
                  .toLongLong(),
              8999);
    processDeletes();
}

// A season's receipts are entered in a row: after a save the contestant, the date and the city stay, the rest is
// cleared for the next entry, which is saved with them.
TEST_F(MoneyFormTest, AfterASaveTheContestantDateAndCityStayForTheNextEntry)
{
    // A score for Zed Zane on 4 July gives frmUpdateScores a row for Pay Entry Fee later in the
    // test.
    ASSERT_TRUE(addScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"), QDate(2026, 7, 4),
                         QStringLiteral("Prescott, AZ")));
    openAddForm();
    typeIntoList(comboBox(form, 0), QStringLiteral("Zed Zane"));
    datePicker(form)->setDate(QDate(2026, 7, 4));
    pick(comboBox(form, 1), QStringLiteral("Entry Fees"));
    typeInto(form, Amount, QStringLiteral("125.50"));
    typeInto(form, City, QStringLiteral("Prescott, AZ"));
    auto* notesBox = find<QPlainTextEdit>(form, QStringLiteral("txtBox(3)"));
    notesBox->setFocus();
    QTest::keyClicks(notesBox, QStringLiteral("Slack"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    // The records may hold the confirmation before it, so the last one is checked for the saved
    // message.
    ASSERT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));

    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(datePicker(form)->date(), QDate(2026, 7, 4));
    EXPECT_EQ(box(form, City)->text(), QStringLiteral("Prescott, AZ"));
    EXPECT_EQ(comboBox(form, 1)->currentText(), QString());
    EXPECT_EQ(box(form, Amount)->text(), QString());
    EXPECT_EQ(notesBox->toPlainText(), QString());
    QWidget* focus = focused();
    ASSERT_NE(focus, nullptr);
    // The category combo may hold the focus itself or through its inner line edit.
    EXPECT_TRUE(focus == comboBox(form, 1) || focus->parentWidget() == comboBox(form, 1)) << "the category is next";

    // The next receipt: only its category and amount typed.
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    typeInto(form, Miles, QStringLiteral("240"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));
    const Row second = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(second.value("ContestantID").toString(), QStringLiteral("C-2"));
    EXPECT_EQ(second.value("EntryDate").toDateTime().date(), QDate(2026, 7, 4));
    EXPECT_EQ(second.value("City").toString(), QStringLiteral("Prescott, AZ"));
    // 240 miles at the default 0.70 a mile is $168.00, stored as 16800 cents.
    EXPECT_EQ(second.value("AmountCents").toLongLong(), 16800);
    EXPECT_TRUE(second.value("Notes").toString().isEmpty());

    // An entry opened from a score keeps its people and place, but the next one pays for no score.
    auto* scores = new frmUpdateScores;
    showActive(scores);
    clickRow(find<RecordListView>(scores, QStringLiteral("lvScores")), 0);
    // payEntryFee returns the form it opened as a QWidget; qobject_cast gives null when it opened
    // none or opened some other form.
    auto* fromScore = qobject_cast<frmAddMoney*>(scores->payEntryFee());
    ASSERT_NE(fromScore, nullptr);
    showActive(fromScore);
    typeInto(fromScore, Amount, QStringLiteral("90"));
    MessageBox::clearRecords();
    click(fromScore, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));
    EXPECT_EQ(onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-3")).value("ScoreID"),
              QStringLiteral("S-1"));
    // After the save the score link is hidden, so the next entry from this form pays for no score.
    EXPECT_FALSE(find<QLabel>(fromScore, QStringLiteral("lblScoreLink"))->isVisible());
    pick(comboBox(fromScore, 1), QStringLiteral("Fuel"));
    typeInto(fromScore, Amount, QStringLiteral("60"));
    MessageBox::clearRecords();
    click(fromScore, QStringLiteral("cmdSave"));
    const Row fuel = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-4"));
    EXPECT_TRUE(fuel.value("ScoreID").toString().isEmpty());
    EXPECT_EQ(fuel.value("City").toString(), QStringLiteral("Prescott, AZ"));
    EXPECT_EQ(fuel.value("ContestantID").toString(), QStringLiteral("C-2"));

    // Clear still empties everything.
    click(form, QStringLiteral("cmdClear"));
    EXPECT_EQ(box(form, City)->text(), QString());
    EXPECT_EQ(datePicker(form)->date(), QDate::currentDate());
    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Amy Adams"));
}

// Miles and City longer than their boxes are refused whole with a message naming the field, whether typed or
// pasted, in both money forms; what the box held stays as it was.
TEST_F(MoneyFormTest, TextLongerThanTheMilesOrCityBoxIsRefusedWithAMessageNeverCut)
{
    // city35 is exactly 35 characters, so the "!" typed in the first case would be the 36th.
    const QString cityMessage = QStringLiteral("City / Rodeo can't be longer than 35 characters! ");
    const QString milesMessage = QStringLiteral("Miles can't be longer than 7 digits! ");
    const QString city35 = QStringLiteral("Cheyenne Frontier Days, Cheyenne WY");
    ASSERT_EQ(city35.size(), 35);
    struct Case {
        const char* name;
        int box;
        QString before;
        bool paste;
        QString added;
        QString message;
    };
    // "Cheyenne Frontier Days, " (24) plus "Cheyenne, WY" (12) is 36, one over the limit, so the
    // paste is refused, not cut to 35. An eighth digit goes over the miles box's limit of 7.
    const QList<Case> cases = {
        {"a 36th character typed into the city", City, city35, false, QStringLiteral("!"), cityMessage},
        {"a long city pasted", City, QStringLiteral("Cody "), true,
         QStringLiteral("Stampede Rodeo at the Cody Stampede Park, Wyoming"), cityMessage},
        {"a city pasted that fits only when cut", City, QStringLiteral("Cheyenne Frontier Days, "), true,
         QStringLiteral("Cheyenne, WY"), cityMessage},
        {"an 8th digit typed into the miles", Miles, QStringLiteral("1234567"), false, QStringLiteral("8"),
         milesMessage},
        {"eight digits pasted into the miles", Miles, QString(), true, QStringLiteral("12345678"), milesMessage},
    };
    // Both money forms are checked; the update form is used with no row loaded.
    for (const bool updateForm : {false, true}) {
        QWidget* shown = nullptr;
        if (updateForm) {
            shown = new frmUpdateMoney;
            showActive(shown);
        } else {
            openAddForm();
            shown = form;
        }
        for (const Case& testCase : cases) {
            SCOPED_TRACE(std::string(testCase.name) + (updateForm ? " (update form)" : " (add form)"));
            // Each case starts from Mileage, the category under which miles are entered.
            pick(comboBox(shown, 1), QStringLiteral("Mileage"));
            typeInto(shown, testCase.box, testCase.before);
            ASSERT_EQ(box(shown, testCase.box)->text(), testCase.before);
            QLineEdit* target = box(shown, testCase.box);
            // Moves the cursor to the end without selecting, so typed or pasted text is added
            // after the existing text instead of replacing it.
            target->end(false);
            MessageBox::clearRecords();
            if (testCase.paste) {
                QApplication::clipboard()->setText(testCase.added);
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(target, testCase.added);
            }
            // Runs pending events so any handling queued by the edit has happened before the text
            // and the messages are checked.
            QCoreApplication::processEvents();

            EXPECT_EQ(target->text(), testCase.before) << "refused whole, not cut";
            ASSERT_EQ(MessageBox::records().size(), 1);
            EXPECT_EQ(MessageBox::records().first().text, testCase.message);
            EXPECT_EQ(MessageBox::records().first().icon, Icon::Error);
            EXPECT_EQ(focused(), target);
        }
        // What fits is still taken as typed or pasted.
        typeInto(shown, City, QStringLiteral("Cheyenne Frontier Days,"));
        QApplication::clipboard()->setText(QStringLiteral(" Cheyenne WY"));
        MessageBox::clearRecords();
        QTest::keyClick(box(shown, City), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(box(shown, City)->text(), city35);
        EXPECT_TRUE(MessageBox::records().isEmpty());
    }
    processDeletes();
}

// The money list: dates with four-digit years, every heading whole, and columns that share the window's width.
TEST_F(MoneyFormTest, TheMoneyListShowsWholeHeadingsAndStretchesItsColumnsWithTheWindow)
{
    ASSERT_TRUE(addLodging());
    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    // Column 2 shows the date month first with a four-digit year.
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), QStringLiteral("9/10/2026"));

    QHeaderView* header = list->header();
    QList<int> lengths;
    // At both widths, each column has to be at least its size hint, so its heading shows whole,
    // and the columns together have to reach the viewport's width.
    for (const int width : {1000, 1800}) {
        SCOPED_TRACE(width);
        update->resize(width, 700);
        QCoreApplication::processEvents();
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << heading.toStdString();
        }
        EXPECT_GE(header->length(), list->viewport()->width()) << "the columns fill the list";
        lengths.append(header->length());
    }
    // The total column length at 1800 must be greater than at 1000.
    EXPECT_GT(lengths.at(1), lengths.at(0)) << "the columns grow with the window";
    processDeletes();
}

TEST_F(MoneyFormTest, AmountsAreStoredInWholeCentsAndMileageIsWorkedOutFromTheRate)
{
    openAddForm();
    fillValid();
    // The dollar sign and the thousands comma are accepted: $1,125.55 is stored as 112555 cents.
    typeInto(form, Amount, QStringLiteral("$1,125.55"));
    // 300 days ahead falls within the one-year limit that the 367-day case breaks.
    datePicker(form)->setDate(QDate::currentDate().addDays(300));
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));

    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    // For mileage the amount is read-only, since it is worked out from the miles and the rate.
    EXPECT_TRUE(box(form, Amount)->isReadOnly());
    typeInto(form, Miles, QStringLiteral("123"));
    // 123 miles at the default 0.70 a mile.
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$86.10"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));

    const Row fee = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(fee.value("AmountCents").toLongLong(), 112555);
    EXPECT_EQ(fee.value("ContestantID").toString(), QStringLiteral("C-3"));
    EXPECT_EQ(fee.value("Contestant").toString(), QStringLiteral("Amy Adams"));
    EXPECT_EQ(fee.value("City").toString(), QStringLiteral("Cheyenne, WY"));
    // A non-mileage entry stores no miles.
    EXPECT_TRUE(fee.value("Miles").isNull());
    const Row miles = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(miles.value("AmountCents").toLongLong(), 8610);
    EXPECT_EQ(miles.value("Miles").toLongLong(), 123);
    // The rate is kept in tenths of a cent: 0.70 a mile is 700, which leaves room for a rate such
    // as 0.655 (655).
    EXPECT_EQ(miles.value("RateTenthCents").toLongLong(), 700);
}

TEST_F(MoneyFormTest, TheUpdateFormLoadsChangesAndDeletesAnEntry)
{
    ASSERT_TRUE(addLodging());

    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    // Column 4 of the record model shows the amount formatted as money.
    EXPECT_EQ(list->recordModel()->data(list->recordModel()->index(0, 4)).toString(), QStringLiteral("$89.99"));
    clickRow(list, 0);
    EXPECT_EQ(comboBox(update, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(comboBox(update, 1)->currentText(), QStringLiteral("Lodging"));
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$89.99"));

    typeInto(update, Amount, QStringLiteral("95"));
    MessageBox::clearRecords();
    // Yes answers the confirmation; the No is queued for any further question the save asks.
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(update, QStringLiteral("cmdSave"));
    EXPECT_EQ(onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"))
                  .value("AmountCents")
                  .toLongLong(),
              9500);
    processDeletes();

    auto* again = new frmUpdateMoney;
    showActive(again);
    clickRow(find<RecordListView>(again, QStringLiteral("lvMoney")), 0);
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(again, QStringLiteral("cmdDelete"));
    EXPECT_TRUE(moneyRows().isEmpty());
    // The next entry does not take the deleted one's identifier.
    RecordSetPtr counter = objRodeo->FetchMoneyID();
    ASSERT_TRUE(counter && !counter->isEOF());
    EXPECT_EQ(counter->field(QStringLiteral("NewMoneyID")).toInt(), 1);
}

TEST_F(MoneyFormTest, PayEntryFeeOnTheScoreListFillsTheMoneyFormFromTheScore)
{
    ASSERT_TRUE(addScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"), QDate(2026, 7, 4),
                         QStringLiteral("Prescott, AZ")));
    auto* scores = new frmUpdateScores;
    showActive(scores);
    RecordListView* list = find<RecordListView>(scores, QStringLiteral("lvScores"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    // The action is a child of the list, and with ActionsContextMenu the list shows its actions on
    // a right-click.
    QAction* pay = list->findChild<QAction*>(QStringLiteral("actPayEntryFee"));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->text(), QStringLiteral("Pay Entry Fee..."));
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    // A score row has to be selected before payEntryFee can fill the form from it.
    clickRow(list, 0);

    auto* money = qobject_cast<frmAddMoney*>(scores->payEntryFee());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(comboBox(money, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(comboBox(money, 1)->currentText(), QStringLiteral("Entry Fees"));
    EXPECT_EQ(datePicker(money)->date(), QDate(2026, 7, 4));
    EXPECT_EQ(box(money, City)->text(), QStringLiteral("Prescott, AZ"));
    EXPECT_EQ(find<QLabel>(money, QStringLiteral("lblScoreLink"))->text(), QStringLiteral(" Paid for score: S-1"));

    typeInto(money, Amount, QStringLiteral("60"));
    MessageBox::clearRecords();
    click(money, QStringLiteral("cmdSave"));
    const Row fee = onlyRow(objRodeo->LoadMoney(), QStringLiteral("ScoreID"), QStringLiteral("S-1"));
    EXPECT_EQ(fee.value("ContestantID").toString(), QStringLiteral("C-2"));
    // 60 typed is stored as 6000 cents.
    EXPECT_EQ(fee.value("AmountCents").toLongLong(), 6000);
    EXPECT_EQ(fee.value("Category").toString(), QStringLiteral("Entry Fees"));
}

namespace {
// An entry of the contestant Zed Zane (C-2), linked to the score given.
bool addLinkedEntry(const QString& moneyID, const QString& category, qint64 cents, const QDate& day,
                    const QString& scoreID)
{
    // Builds the seven text slots AddMoney takes: 0 contestant, 1 category, 2 city, 3 score, 5
    // money ID, 6 contestant ID; slot 4 is left empty. The two zeros take the places where the
    // mileage entry below passes 460 miles and a rate of 700.
    QStringList text(7);
    text[0] = QStringLiteral("Zed Zane");
    text[1] = category;
    text[2] = QStringLiteral("Prescott, AZ");
    text[3] = scoreID;
    text[5] = moneyID;
    text[6] = QStringLiteral("C-2");
    return objRodeo->AddMoney(text, cents, 0, 0, QDateTime(day, QTime(0, 0)));
}

// Counts visible top-level add money forms, so a form that is hidden but not yet deleted does not
// count.
int openMoneyForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<frmAddMoney*>(widget) && !widget->isHidden() ? 1 : 0;
    return count;
}
} // namespace

TEST_F(MoneyFormTest, PayEntryFeeOnAScoreWhoseFeeIsPaidAsksFirstNamingThePaidEntry)
{
    ASSERT_TRUE(addScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"), QDate(2026, 7, 4),
                         QStringLiteral("Prescott, AZ")));
    ASSERT_TRUE(addScore(QStringLiteral("S-2"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"), QDate(2026, 7, 5),
                         QStringLiteral("Prescott, AZ")));
    // S-1 has a paid entry fee of $150.00 from 27 June; S-2 has only fuel linked to it.
    ASSERT_TRUE(addLinkedEntry(QStringLiteral("M-1"), QStringLiteral("Entry Fees"), 15000, QDate(2026, 6, 27),
                               QStringLiteral("S-1")));
    // A cost of the run that is no entry fee does not count as one.
    ASSERT_TRUE(
        addLinkedEntry(QStringLiteral("M-2"), QStringLiteral("Fuel"), 4000, QDate(2026, 7, 4), QStringLiteral("S-2")));
    auto* scores = new frmUpdateScores;
    showActive(scores);
    RecordListView* list = find<RecordListView>(scores, QStringLiteral("lvScores"));
    const int before = openMoneyForms();

    // The row is found by the score's key, so the test does not depend on the order of the list.
    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("S-1")));
    MessageBox::clearRecords();
    // Answering No declines, so payEntryFee opens no form and returns null.
    MessageBox::setNextAnswer(Answer::No);
    EXPECT_EQ(scores->payEntryFee(), nullptr);
    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& asked = MessageBox::records().first();
    EXPECT_EQ(asked.text, QStringLiteral("The entry fee for this score is already paid: M-1 of %1, $150.00.\r\n\r\n"
                                         "Pay another entry fee for it? ")
                              .arg(ShownDate::shortText(QDate(2026, 6, 27))));
    EXPECT_EQ(asked.title, QStringLiteral("Entry Fee Already Paid"));
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(asked.buttons, MessageBox::Buttons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    // Pending deletions run before the count, so a form made and thrown away would not be counted.
    processDeletes();
    EXPECT_EQ(openMoneyForms(), before);

    // Yes: the money form opens for a second fee.
    MessageBox::clearRecords();
    MessageBox::setNextAnswer(Answer::Yes);
    auto* second = qobject_cast<frmAddMoney*>(scores->payEntryFee());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(openMoneyForms(), before + 1);
    EXPECT_EQ(find<QLabel>(second, QStringLiteral("lblScoreLink"))->text(), QStringLiteral(" Paid for score: S-1"));

    // A score without an entry fee opens the form at once.
    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("S-2")));
    MessageBox::clearRecords();
    // S-2's only linked entry is fuel, so no question is asked and a form opens.
    EXPECT_NE(scores->payEntryFee(), nullptr);
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(MoneyFormTest, DeletingAScoreNamesTheEntriesPaidForItAndKeepsThemWithoutTheLink)
{
    ASSERT_TRUE(addScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"), QDate(2026, 7, 4),
                         QStringLiteral("Prescott, AZ")));
    ASSERT_TRUE(addLinkedEntry(QStringLiteral("M-1"), QStringLiteral("Entry Fees"), 15000, QDate(2026, 6, 27),
                               QStringLiteral("S-1")));
    auto* scores = new frmUpdateScores;
    showActive(scores);
    RecordListView* list = find<RecordListView>(scores, QStringLiteral("lvScores"));
    clickRow(list, 0);

    MessageBox::clearRecords();
    // Yes confirms the delete; the No is queued for any further question.
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(scores, QStringLiteral("cmdDelete"));
    ASSERT_GE(MessageBox::records().size(), 1);
    const QString question = MessageBox::records().first().text;
    EXPECT_TRUE(
        question.startsWith(QStringLiteral("Delete this Score Record?\r\n\r\nOnce deleted it can't be recovered!")))
        << question.toStdString();
    // The paid entry is named by ID, category, short date and amount, separated by two spaces.
    EXPECT_TRUE(question.contains(QStringLiteral("M-1  Entry Fees  ") + ShownDate::shortText(QDate(2026, 6, 27)) +
                                  QStringLiteral("  $150.00")))
        << question.toStdString();
    EXPECT_TRUE(rowsOf(objRodeo->LoadScores()).isEmpty());
    const Row entry = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    // The entry is kept with its score link emptied and its amount unchanged.
    EXPECT_TRUE(entry.value("ScoreID").toString().isEmpty());
    EXPECT_EQ(entry.value("AmountCents").toLongLong(), 15000);
    processDeletes();
}

// A mileage entry keeps the rate and amount it was saved with when the rate in Options changes; only an edit of
// its miles or rate works the amount out again, at the rate the form shows.
TEST_F(MoneyFormTest, AStoredMileageEntryKeepsItsRateAndAmountUntilItsMilesOrRateAreEdited)
{
    QStringList text(7);
    text[0] = QStringLiteral("Zed Zane");
    text[1] = QStringLiteral("Mileage");
    text[2] = QStringLiteral("Pendleton, OR");
    text[5] = QStringLiteral("M-1");
    text[6] = QStringLiteral("C-2");
    // 460 miles at 0.70 a mile.
    ASSERT_TRUE(objRodeo->AddMoney(text, 32200, 460, 700, QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    {
        // The dialog lives in its own scope and is destroyed once its save is accepted.
        frmOptions options;
        showActive(&options);
        options.mileageRate()->setFocus();
        options.mileageRate()->selectAll();
        QTest::keyClicks(options.mileageRate(), QStringLiteral("0.655"));
        MessageBox::clearRecords();
        options.save();
        ASSERT_EQ(options.result(), QDialog::Accepted);
    }
    // 0.655 is now the rate for 2026, stored as 655.
    ASSERT_EQ(frmOptions::currentCalendar().rate(2026), 655);
    const auto stored = [] { return onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1")); };
    // Pending deletions run after each save, so a form closed by the save is gone before the next
    // one opens.
    const auto updateAnsweringNo = [](QWidget* update) {
        MessageBox::clearRecords();
        MessageBox::setNextAnswers({Answer::Yes, Answer::No});
        click(update, QStringLiteral("cmdSave"));
        processDeletes();
    };

    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    // The Rate column shows the entry's stored 0.70, not the 0.655 now set in Options.
    EXPECT_EQ(list->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Rate"));
    EXPECT_EQ(list->model()->index(0, 10).data().toString(), QStringLiteral("0.70"));
    clickRow(list, 0);
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$322.00"));
    auto* notesBox = find<QPlainTextEdit>(update, QStringLiteral("txtBox(3)"));
    notesBox->setFocus();
    QTest::keyClicks(notesBox, QStringLiteral("Round trip"));
    // Only the notes change, so the amount stays at 32200 and the rate at 700 despite the new rate
    // in Options.
    updateAnsweringNo(update);
    EXPECT_EQ(stored().value("AmountCents").toLongLong(), 32200);
    EXPECT_EQ(stored().value("RateTenthCents").toLongLong(), 700);
    EXPECT_EQ(stored().value("Notes").toString(), QStringLiteral("Round trip"));

    // The rate the entry carries is shown beside its miles, labelled.
    update = new frmUpdateMoney;
    showActive(update);
    clickRow(find<RecordListView>(update, QStringLiteral("lvMoney")), 0);
    QLineEdit* rate = find<QLineEdit>(update, QStringLiteral("txtRate"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text(), QStringLiteral("0.70"));
    EXPECT_EQ(rate->accessibleName(), QStringLiteral("Rate per mile"));
    // The label's buddy is the rate box, so the label's access key moves focus to it.
    EXPECT_EQ(find<QLabel>(update, QStringLiteral("lblRate"))->buddy(), rate);

    // New miles: worked out at the entry's own rate.
    typeInto(update, Miles, QStringLiteral("500"));
    // 500 miles at the entry's own 0.70 is $350.00.
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$350.00"));
    updateAnsweringNo(update);
    EXPECT_EQ(stored().value("AmountCents").toLongLong(), 35000);
    EXPECT_EQ(stored().value("RateTenthCents").toLongLong(), 700);

    // A rate typed: worked out at that rate, and the rate stored with it.
    update = new frmUpdateMoney;
    showActive(update);
    clickRow(find<RecordListView>(update, QStringLiteral("lvMoney")), 0);
    rate = find<QLineEdit>(update, QStringLiteral("txtRate"));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("0.655"));
    // 500 miles at the typed 0.655 is $327.50, stored as 32750 with a rate of 655.
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$327.50"));
    updateAnsweringNo(update);
    EXPECT_EQ(stored().value("AmountCents").toLongLong(), 32750);
    EXPECT_EQ(stored().value("RateTenthCents").toLongLong(), 655);

    // A new entry takes the rate in force on its date.
    openAddForm();
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    // On 2 March 2026 the rate in force is 0.655, so 100 miles comes to $65.50.
    datePicker(form)->setDate(QDate(2026, 3, 2));
    EXPECT_EQ(find<QLineEdit>(form, QStringLiteral("txtRate"))->text(), QStringLiteral("0.655"));
    typeInto(form, Miles, QStringLiteral("100"));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$65.50"));
}

TEST_F(MoneyFormTest, OptionsAreStoredInTheBookAndTheDefaultRateIsTheRateOfEveryDateWithoutALaterOne)
{
    {
        frmOptions options;
        // Before anything is saved, the season starts in January and the mileage rate is 0.70.
        EXPECT_EQ(options.seasonStart()->currentText(), QStringLiteral("January"));
        EXPECT_EQ(options.mileageRate()->text(), QStringLiteral("0.70"));
        EXPECT_EQ(options.seasonStart()->accessibleName(), QStringLiteral("Season starts in"));
        EXPECT_EQ(options.mileageRate()->accessibleName(), QStringLiteral("Mileage rate"));

        // A comma and a letter make the rate unreadable, so save shows one message and the
        // dialog's result stays Rejected.
        options.mileageRate()->setText(QStringLiteral("0,7x"));
        MessageBox::clearRecords();
        options.save();
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().first().text,
                  QStringLiteral("Enter the mileage rate per mile as an amount, such as 0.70! "));
        EXPECT_EQ(options.result(), QDialog::Rejected);

        // Index 9 counts from January at 0, so it is October, which the calendar reports as month
        // 10.
        options.seasonStart()->setCurrentIndex(9);
        options.mileageRate()->setText(QStringLiteral("0.67"));
        MessageBox::clearRecords();
        options.save();
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    const SeasonCalendar calendar = frmOptions::currentCalendar();
    EXPECT_EQ(calendar.startMonth(), 10);
    // 0.67 is held as 670 tenth-cents.
    EXPECT_EQ(calendar.defaultRate(), 670);

    openAddForm();
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    // No later rate is set, so a 1950 date and a 2025 date both take the default: 100 miles at
    // 0.67 is $67.00.
    datePicker(form)->setDate(QDate(1950, 9, 30));
    typeInto(form, Miles, QStringLiteral("100"));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$67.00"));
    datePicker(form)->setDate(QDate(2025, 10, 1));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$67.00"));

    // A new dialog reads back the stored values.
    frmOptions reopened;
    EXPECT_EQ(reopened.seasonStart()->currentText(), QStringLiteral("October"));
    EXPECT_EQ(reopened.mileageRate()->text(), QStringLiteral("0.67"));
}

// A mileage entry's business purpose: "Rodeo: " and the place the money was for (the city typed, the score's city,
// or the rodeo of the entry the money was recorded for) until the user types one; other money has none.
TEST_F(MoneyFormTest, AMileageEntrysPurposeFollowsItsPlaceUntilOneIsTypedAndIsSavedWithItsUnit)
{
    openAddForm();
    QLineEdit* purpose = form->moneyFields()->purpose();
    EXPECT_EQ(purpose->accessibleName(), QStringLiteral("Purpose"));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblPurpose"))->buddy(), purpose);
    // The purpose box is disabled until the category is Mileage.
    EXPECT_FALSE(purpose->isEnabled());
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    EXPECT_TRUE(purpose->isEnabled());
    typeInto(form, City, QStringLiteral("Cheyenne, WY"));
    // Until one is typed, the purpose is "Rodeo: " followed by the city typed.
    EXPECT_EQ(purpose->text(), QStringLiteral("Rodeo: Cheyenne, WY"));
    typeInto(form, Miles, QStringLiteral("80"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));
    Row saved = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(saved.value("Purpose").toString(), QStringLiteral("Rodeo: Cheyenne, WY"));
    // A mileage entry is saved with the unit "mi".
    EXPECT_EQ(saved.value("DistanceUnit").toString(), QStringLiteral("mi"));

    // Typed: it stays when the city changes.
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    EXPECT_EQ(purpose->text(), QStringLiteral("Rodeo: Cheyenne, WY"));
    purpose->setFocus();
    purpose->selectAll();
    // Once a purpose has been typed, a change of city no longer replaces it.
    QTest::keyClicks(purpose, QStringLiteral("Rodeo: Frontier Days"));
    typeInto(form, City, QStringLiteral("Laramie, WY"));
    EXPECT_EQ(purpose->text(), QStringLiteral("Rodeo: Frontier Days"));
    typeInto(form, Miles, QStringLiteral("50"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    saved = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(saved.value("Purpose").toString(), QStringLiteral("Rodeo: Frontier Days"));

    // Other money has neither purpose nor unit.
    pick(comboBox(form, 1), QStringLiteral("Lodging"));
    EXPECT_TRUE(purpose->text().isEmpty());
    typeInto(form, Amount, QStringLiteral("89.99"));
    click(form, QStringLiteral("cmdSave"));
    saved = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-3"));
    EXPECT_TRUE(saved.value("Purpose").isNull());
    EXPECT_TRUE(saved.value("DistanceUnit").isNull());
    processDeletes();

    // The score's city, for money paid for a score.
    openAddForm();
    // No score S-1 is stored in this test; fillFromScore sets the form's fields straight from the
    // values given.
    form->moneyFields()->fillFromScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Zed Zane"),
                                       QDate(2026, 7, 4), QStringLiteral("Prescott, AZ"));
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    EXPECT_EQ(form->moneyFields()->purpose()->text(), QStringLiteral("Rodeo: Prescott, AZ"));
    processDeletes();

    // The rodeo of the entry the money was recorded for, when it is made mileage.
    _rodeo::EntryRow entry;
    entry.entryID = QStringLiteral("E-1");
    entry.contestantID = QStringLiteral("C-2");
    entry.contestant = QStringLiteral("Zed Zane");
    entry.rodeo = QStringLiteral("Cody Stampede");
    entry.city = QStringLiteral("Cody, WY");
    entry.feeCents = 15000;
    ASSERT_TRUE(objRodeo->AddEntry(entry));
    QStringList fee(7);
    fee[0] = QStringLiteral("Zed Zane");
    fee[1] = QStringLiteral("Entry Fees");
    fee[2] = QStringLiteral("Cody, WY");
    fee[5] = QStringLiteral("M-4");
    fee[6] = QStringLiteral("C-2");
    ASSERT_TRUE(objRodeo->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, fee, 15000,
                                        QDateTime(QDate(2026, 7, 1), QTime(0, 0))));
    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("M-4")));
    // M-4 is an entry fee, so its purpose box is disabled until the category is changed to
    // Mileage.
    EXPECT_FALSE(update->moneyFields()->purpose()->isEnabled());
    pick(comboBox(update, 1), QStringLiteral("Mileage"));
    EXPECT_EQ(update->moneyFields()->purpose()->text(), QStringLiteral("Rodeo: Cody Stampede"));

    // A stored purpose is shown as it was saved.
    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("M-2")));
    EXPECT_EQ(update->moneyFields()->purpose()->text(), QStringLiteral("Rodeo: Frontier Days"));
}
