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
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <functional>

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;

namespace {
enum Box { Amount = 0, Miles, City, Notes };

QComboBox* comboBox(QWidget* form, int index)
{
    return find<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(index));
}

QDateEdit* datePicker(QWidget* form)
{
    return find<QDateEdit>(form, QStringLiteral("datBox"));
}

void typeIntoList(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    typeText(combo->lineEdit(), text);
}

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

    void openAddForm()
    {
        form = new frmAddMoney;
        showActive(form);
        MessageBox::clearRecords();
    }

    // A valid entry fee for the first contestant (Amy Adams), today, $125.50.
    void fillValid()
    {
        click(form, QStringLiteral("cmdClear"));
        pick(comboBox(form, 1), QStringLiteral("Entry Fees"));
        typeInto(form, Amount, QStringLiteral("125.50"));
        typeInto(form, City, QStringLiteral("Cheyenne, WY"));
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
    const auto typed = [](int index, const char* text) {
        return [index, text](QWidget* f) { typeInto(f, index, QString::fromUtf8(text)); };
    };
    const auto mileage = [](const char* miles) {
        return [miles](QWidget* f) {
            pick(comboBox(f, 1), QStringLiteral("Mileage"));
            typeInto(f, Miles, QString::fromUtf8(miles));
        };
    };
    const QString noAmount = QStringLiteral("Enter the amount as a money value greater than 0! ");
    const QString noMiles = QStringLiteral("Enter the miles driven as a whole number greater than 0! ");
    const QString tooMuch = QStringLiteral("Amount can't be more than $999,999,999.99! ");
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
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        testCase.change(form);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("Is everything correct? "));
        EXPECT_EQ(MessageBox::records().at(1).text, testCase.message);
        EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Error);
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr);
        if (qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        EXPECT_EQ(focus->objectName(), testCase.focus);
        EXPECT_TRUE(moneyRows().isEmpty());
    }
}

TEST_F(MoneyFormTest, AmountsAreStoredInWholeCentsAndMileageIsWorkedOutFromTheRate)
{
    openAddForm();
    fillValid();
    typeInto(form, Amount, QStringLiteral("$1,125.55"));
    datePicker(form)->setDate(QDate::currentDate().addDays(300));
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));

    pick(comboBox(form, 1), QStringLiteral("Mileage"));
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
    EXPECT_TRUE(fee.value("Miles").isNull());
    const Row miles = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(miles.value("AmountCents").toLongLong(), 8610);
    EXPECT_EQ(miles.value("Miles").toLongLong(), 123);
    EXPECT_EQ(miles.value("RateTenthCents").toLongLong(), 700);
}

TEST_F(MoneyFormTest, TheUpdateFormLoadsChangesAndDeletesAnEntry)
{
    QStringList text(7);
    text[0] = QStringLiteral("Zed Zane");
    text[1] = QStringLiteral("Lodging");
    text[2] = QStringLiteral("Pendleton, OR");
    text[5] = QStringLiteral("M-1");
    text[6] = QStringLiteral("C-2");
    ASSERT_TRUE(objRodeo->AddMoney(text, 8999, 0, 0, QDateTime(QDate(2026, 9, 10), QTime(0, 0))));

    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->recordModel()->data(list->recordModel()->index(0, 4)).toString(), QStringLiteral("$89.99"));
    clickRow(list, 0);
    EXPECT_EQ(comboBox(update, 0)->currentText(), QStringLiteral("Zed Zane"));
    EXPECT_EQ(comboBox(update, 1)->currentText(), QStringLiteral("Lodging"));
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$89.99"));

    typeInto(update, Amount, QStringLiteral("95"));
    MessageBox::clearRecords();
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
    QAction* pay = list->findChild<QAction*>(QStringLiteral("actPayEntryFee"));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->text(), QStringLiteral("Pay Entry Fee..."));
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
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
    EXPECT_EQ(fee.value("AmountCents").toLongLong(), 6000);
    EXPECT_EQ(fee.value("Category").toString(), QStringLiteral("Entry Fees"));
}

namespace {
// An entry of the contestant Zed Zane (C-2), linked to the score given.
bool addLinkedEntry(const QString& moneyID, const QString& category, qint64 cents, const QDate& day,
                    const QString& scoreID)
{
    QStringList text(7);
    text[0] = QStringLiteral("Zed Zane");
    text[1] = category;
    text[2] = QStringLiteral("Prescott, AZ");
    text[3] = scoreID;
    text[5] = moneyID;
    text[6] = QStringLiteral("C-2");
    return objRodeo->AddMoney(text, cents, 0, 0, QDateTime(day, QTime(0, 0)));
}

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
    ASSERT_TRUE(addLinkedEntry(QStringLiteral("M-1"), QStringLiteral("Entry Fees"), 15000, QDate(2026, 6, 27),
                               QStringLiteral("S-1")));
    // A cost of the run that is no entry fee does not count as one.
    ASSERT_TRUE(
        addLinkedEntry(QStringLiteral("M-2"), QStringLiteral("Fuel"), 4000, QDate(2026, 7, 4), QStringLiteral("S-2")));
    auto* scores = new frmUpdateScores;
    showActive(scores);
    RecordListView* list = find<RecordListView>(scores, QStringLiteral("lvScores"));
    const int before = openMoneyForms();

    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("S-1")));
    MessageBox::clearRecords();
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
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(scores, QStringLiteral("cmdDelete"));
    ASSERT_GE(MessageBox::records().size(), 1);
    const QString question = MessageBox::records().first().text;
    EXPECT_TRUE(
        question.startsWith(QStringLiteral("Delete this Score Record?\r\n\r\nOnce deleted it can't be recovered!")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("M-1  Entry Fees  ") + ShownDate::shortText(QDate(2026, 6, 27)) +
                                  QStringLiteral("  $150.00")))
        << question.toStdString();
    EXPECT_TRUE(rowsOf(objRodeo->LoadScores()).isEmpty());
    const Row entry = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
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
        frmOptions options;
        showActive(&options);
        options.mileageRate()->setFocus();
        options.mileageRate()->selectAll();
        QTest::keyClicks(options.mileageRate(), QStringLiteral("0.655"));
        MessageBox::clearRecords();
        options.save();
        ASSERT_EQ(options.result(), QDialog::Accepted);
    }
    ASSERT_EQ(frmOptions::currentCalendar().rate(2026), 655);
    const auto stored = [] { return onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1")); };
    const auto updateAnsweringNo = [](QWidget* update) {
        MessageBox::clearRecords();
        MessageBox::setNextAnswers({Answer::Yes, Answer::No});
        click(update, QStringLiteral("cmdSave"));
        processDeletes();
    };

    auto* update = new frmUpdateMoney;
    showActive(update);
    RecordListView* list = find<RecordListView>(update, QStringLiteral("lvMoney"));
    EXPECT_EQ(list->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Rate"));
    EXPECT_EQ(list->model()->index(0, 10).data().toString(), QStringLiteral("0.70"));
    clickRow(list, 0);
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$322.00"));
    auto* notesBox = find<QPlainTextEdit>(update, QStringLiteral("txtBox(3)"));
    notesBox->setFocus();
    QTest::keyClicks(notesBox, QStringLiteral("Round trip"));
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
    EXPECT_EQ(find<QLabel>(update, QStringLiteral("lblRate"))->buddy(), rate);

    // New miles: worked out at the entry's own rate.
    typeInto(update, Miles, QStringLiteral("500"));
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
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$327.50"));
    updateAnsweringNo(update);
    EXPECT_EQ(stored().value("AmountCents").toLongLong(), 32750);
    EXPECT_EQ(stored().value("RateTenthCents").toLongLong(), 655);

    // A new entry takes its season's rate.
    openAddForm();
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    datePicker(form)->setDate(QDate(2026, 3, 2));
    EXPECT_EQ(find<QLineEdit>(form, QStringLiteral("txtRate"))->text(), QStringLiteral("0.655"));
    typeInto(form, Miles, QStringLiteral("100"));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$65.50"));
}

TEST_F(MoneyFormTest, OptionsAreStoredInTheBookAndGiveTheMileageRateOfTheSeason)
{
    {
        frmOptions options;
        EXPECT_EQ(options.seasonStart()->currentText(), QStringLiteral("January"));
        EXPECT_EQ(options.mileageRate()->text(), QStringLiteral("0.70"));
        EXPECT_EQ(options.seasonStart()->accessibleName(), QStringLiteral("Season starts in"));
        EXPECT_EQ(options.mileageRate()->accessibleName(), QStringLiteral("Mileage rate"));

        options.mileageRate()->setText(QStringLiteral("0,7x"));
        MessageBox::clearRecords();
        options.save();
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().first().text,
                  QStringLiteral("Enter the mileage rate per mile as an amount, such as 0.70! "));
        EXPECT_EQ(options.result(), QDialog::Rejected);

        options.seasonStart()->setCurrentIndex(9);
        options.mileageRate()->setText(QStringLiteral("0.67"));
        click(&options, QStringLiteral("cmdAddRate"));
        options.seasonRates()->item(0, 0)->setText(QStringLiteral("2024"));
        options.seasonRates()->item(0, 1)->setText(QStringLiteral("0.655"));
        MessageBox::clearRecords();
        options.save();
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    const SeasonCalendar calendar = frmOptions::currentCalendar();
    EXPECT_EQ(calendar.startMonth(), 10);
    EXPECT_EQ(calendar.rate(2024), 655);
    EXPECT_EQ(calendar.rate(2025), 670);

    // 30 September 2025 is in the season that started in October 2024.
    openAddForm();
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    datePicker(form)->setDate(QDate(2025, 9, 30));
    typeInto(form, Miles, QStringLiteral("100"));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$65.50"));
    datePicker(form)->setDate(QDate(2025, 10, 1));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$67.00"));

    frmOptions reopened;
    EXPECT_EQ(reopened.seasonStart()->currentText(), QStringLiteral("October"));
    EXPECT_EQ(reopened.mileageRate()->text(), QStringLiteral("0.67"));
    ASSERT_EQ(reopened.seasonRates()->rowCount(), 1);
    EXPECT_EQ(reopened.seasonRates()->item(0, 1)->text(), QStringLiteral("0.655"));
}
