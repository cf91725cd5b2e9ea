// Tools > Options: the mileage rates by date and the rate a new mileage entry takes from them, the unit of
// distance, the tax form and the line of each money category.

#include "DateBox.h"
#include "MileageRatesTable.h"
#include "MoneyFields.h"
#include "TaxForms.h"
#include "TaxLinesTable.h"
#include "frmAddMoney.h"
#include "frmOptions.h"
#include "frmUpdateMoney.h"
#include "test_forms_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPlainTextEdit>

using namespace FormTest;
using Answer = MessageBox::Answer;

namespace {
enum Box { Amount = 0, Miles, City, Notes };

QComboBox* comboBox(QWidget* form, int index)
{
    return find<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(index));
}

void pick(QComboBox* combo, const QString& text)
{
    const int entry = combo->findText(text);
    ASSERT_GE(entry, 0) << text.toStdString();
    combo->setCurrentIndex(entry);
}

// Add Rate, then the date typed from its first part, Tab, the rate and Enter, as a person fills the new row.
void addRateTyped(frmOptions& options, const QString& date, const QString& rate)
{
    click(&options, QStringLiteral("cmdAddRate"));
    ASSERT_TRUE(qobject_cast<DateBox*>(focused())) << "the new row's date is open for typing";
    QTest::keyClicks(focused(), date);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(focused())) << "the rate is next";
    QTest::keyClicks(focused(), rate);
    QTest::keyClick(focused(), Qt::Key_Return);
    // The table takes an edit ended with Enter once the editor had the key.
    QCoreApplication::processEvents();
}

// The book's rates as stored: from date (ISO) and rate in tenths of a cent.
QList<QPair<QString, int>> storedRates()
{
    QList<QPair<QString, int>> rates;
    for (const Row& row : rowsOf(objRodeo->LoadMileageRates()))
        rates.append({row.value(QStringLiteral("FromDate")).toDate().toString(Qt::ISODate),
                      row.value(QStringLiteral("RateTenthCents")).toInt()});
    return rates;
}

QHash<QString, QString> storedSettings()
{
    QHash<QString, QString> settings;
    for (const Row& row : rowsOf(objRodeo->LoadSettings()))
        settings.insert(row.value(QStringLiteral("Name")).toString(), row.value(QStringLiteral("Value")).toString());
    return settings;
}

QList<QPair<QString, QString>> shownRates(const MileageRatesTable* table)
{
    QList<QPair<QString, QString>> shown;
    for (const MileageRatesTable::Row& row : table->rows())
        shown.append({row.from ? row.from->toString(Qt::ISODate) : row.dateText, row.rateText});
    return shown;
}

int rowOfCategory(const QTableWidget* table, const QString& category)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == category)
            return row;
    }
    return -1;
}

void typeDate(QWidget* form, const QString& date)
{
    auto* picker = find<QDateEdit>(form, QStringLiteral("datBox"));
    picker->setFocus();
    QTest::keyClicks(picker, date);
}
} // namespace

class OptionsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        MessageBox::clearRecords();
    }

    // A mileage entry as an older version of the program saved it: no purpose, no unit (so miles).
    static bool addOldMileage(const QString& moneyID, int miles, int rate, const QDate& date)
    {
        QStringList text(7);
        text[0] = QStringLiteral("Zed Zane");
        text[1] = QStringLiteral("Mileage");
        text[2] = QStringLiteral("Pendleton, OR");
        text[5] = moneyID;
        text[6] = QStringLiteral("C-2");
        return objRodeo->AddMoney(text, (qint64(miles) * rate + 5) / 10, miles, rate, QDateTime(date, QTime(0, 0)));
    }
};

// A rate from 1 July: typed into a new row, kept in date order, stored, shown again; a new mileage entry takes the
// rate in force on its date to the cent, and a stored one keeps the rate it was saved with.
TEST_F(OptionsTest, ARateFromADateHoldsForNewEntriesFromThatDayAndStoredEntriesKeepTheirs)
{
    ASSERT_TRUE(addOldMileage(QStringLiteral("M-1"), 460, 700, QDate(2026, 7, 15)));
    {
        frmOptions options;
        showActive(&options);
        MileageRatesTable* rates = options.mileageRates();
        EXPECT_EQ(rates->horizontalHeaderItem(0)->text(), QStringLiteral("From"));
        EXPECT_EQ(rates->horizontalHeaderItem(1)->text(), QStringLiteral("Rate per mile"));
        QHeaderView* header = rates->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "whole heading " << column;
        EXPECT_EQ(shownRates(rates), (QList<QPair<QString, QString>>{{QStringLiteral("0100-01-01"), "0.70"}}));

        // A later rate first, then the 1 July one: the rows sort by date as they are typed.
        addRateTyped(options, QStringLiteral("1/1/2027"), QStringLiteral("0.75"));
        addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("0.725"));
        EXPECT_EQ(shownRates(rates), (QList<QPair<QString, QString>>{{QStringLiteral("0100-01-01"), "0.70"},
                                                                     {QStringLiteral("2026-07-01"), "0.725"},
                                                                     {QStringLiteral("2027-01-01"), "0.75"}}));
        click(&options, QStringLiteral("cmdOK"));
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    EXPECT_EQ(storedRates(), (QList<QPair<QString, int>>{
                                 {QStringLiteral("0100-01-01"), 700}, {"2026-07-01", 725}, {"2027-01-01", 750}}));
    {
        frmOptions reopened;
        EXPECT_EQ(reopened.mileageRate()->text(), QStringLiteral("0.70"));
        EXPECT_EQ(shownRates(reopened.mileageRates()),
                  (QList<QPair<QString, QString>>{{QStringLiteral("0100-01-01"), "0.70"},
                                                  {QStringLiteral("2026-07-01"), "0.725"},
                                                  {QStringLiteral("2027-01-01"), "0.75"}}));
    }

    // 123 miles on 30 June at 0.70 and on 1 July at 0.725 (89.175 rounds up to 89.18).
    auto* form = new frmAddMoney;
    showActive(form);
    const struct {
        const char* date;
        const char* amount;
        qint64 cents;
        int rate;
    } days[] = {{"6/30/2026", "$86.10", 8610, 700}, {"7/1/2026", "$89.18", 8918, 725}};
    for (const auto& day : days) {
        SCOPED_TRACE(day.date);
        pick(comboBox(form, 1), QStringLiteral("Mileage"));
        typeDate(form, QString::fromLatin1(day.date));
        typeInto(form, Miles, QStringLiteral("123"));
        EXPECT_EQ(box(form, Amount)->text(), QString::fromLatin1(day.amount));
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdSave"));
        ASSERT_FALSE(MessageBox::records().isEmpty());
        EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));
    }
    const QList<Row> saved = rowsOf(objRodeo->LoadMoney());
    ASSERT_EQ(saved.size(), 3);
    for (int at = 0; at < 2; ++at) {
        const Row& entry = saved.at(at + 1);
        EXPECT_EQ(entry.value("AmountCents").toLongLong(), days[at].cents) << days[at].date;
        EXPECT_EQ(entry.value("RateTenthCents").toInt(), days[at].rate) << days[at].date;
    }
    processDeletes();

    // The entry of 15 July stored at 0.70 keeps it through an update, though 0.725 holds on its date now.
    auto* update = new frmUpdateMoney;
    showActive(update);
    clickRow(find<RecordListView>(update, QStringLiteral("lvMoney")), 0);
    ASSERT_EQ(update->moneyFields()->rate()->text(), QStringLiteral("0.70"));
    auto* notes = find<QPlainTextEdit>(update, QStringLiteral("txtBox(3)"));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Round trip"));
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(update, QStringLiteral("cmdSave"));
    const Row kept = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(kept.value("Notes").toString(), QStringLiteral("Round trip"));
    EXPECT_EQ(kept.value("RateTenthCents").toInt(), 700);
    EXPECT_EQ(kept.value("AmountCents").toLongLong(), 32200);
}

// Every refusal names what is wrong, puts the cursor there and stores nothing: neither the rates nor the settings.
TEST_F(OptionsTest, ARepeatedDateOrARateOutOfRangeIsRefusedWithItsMessageAndNothingIsSaved)
{
    const auto before = storedRates();
    const auto settingsBefore = storedSettings();
    ASSERT_EQ(before.size(), 1);
    const struct {
        const char* name;
        std::function<void(frmOptions&)> fill;
        const char* message;
        // The rates table's row and column that gets the cursor; row -1 for the mileage rate box.
        int row;
        int column;
    } cases[] = {
        {"a date twice",
         [](frmOptions& options) {
             addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("0.725"));
             addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("0.73"));
         },
         "There are two rates from 7/1/2026! Give each rate a date of its own. ", 2, 0},
        {"a rate of 0",
         [](frmOptions& options) { addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("0")); },
         "Enter the mileage rate per mile as an amount, such as 0.70! ", 1, 1},
        {"a rate in words",
         [](frmOptions& options) { addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("cheap")); },
         "Enter the mileage rate per mile as an amount, such as 0.70! ", 1, 1},
        {"a rate with four decimals",
         [](frmOptions& options) { addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("0.7251")); },
         "Enter the mileage rate per mile as an amount, such as 0.70! ", 1, 1},
        {"a rate beyond 1,000.00",
         [](frmOptions& options) { addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("1000.001")); },
         "The mileage rate can't be more than $1,000.00 per mile! ", 1, 1},
        {"a kilometre rate beyond 1,000.00",
         [](frmOptions& options) {
             options.distance()->setFocus();
             QTest::keyClick(options.distance(), Qt::Key_Down);
             addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("1001"));
         },
         "The mileage rate can't be more than $1,000.00 per km! ", 1, 1},
        {"no default rate",
         [](frmOptions& options) {
             options.mileageRate()->setFocus();
             options.mileageRate()->selectAll();
             QTest::keyClick(options.mileageRate(), Qt::Key_Delete);
         },
         "Enter the mileage rate per mile as an amount, such as 0.70! ", -1, 0},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        frmOptions options;
        showActive(&options);
        refused.fill(options);
        MessageBox::clearRecords();
        click(&options, QStringLiteral("cmdOK"));
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().first().text, QString::fromUtf8(refused.message));
        EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
        EXPECT_EQ(options.result(), QDialog::Rejected);
        if (refused.row < 0) {
            EXPECT_EQ(focused(), options.mileageRate());
        } else {
            EXPECT_EQ(focused(), options.mileageRates());
            EXPECT_EQ(options.mileageRates()->currentRow(), refused.row);
            EXPECT_EQ(options.mileageRates()->currentColumn(), refused.column);
        }
        EXPECT_EQ(storedRates(), before);
        EXPECT_EQ(storedSettings(), settingsBefore);
    }

    // Up to 1,000.00 a mile is a rate.
    frmOptions options;
    showActive(&options);
    addRateTyped(options, QStringLiteral("7/1/2026"), QStringLiteral("1000"));
    MessageBox::clearRecords();
    click(&options, QStringLiteral("cmdOK"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(storedRates().last(), qMakePair(QStringLiteral("2026-07-01"), 1000000));
}

// The default rate is the first row: its box and its row are one rate, its date is the earliest and stays, and it
// cannot be removed; a typed date that is none is refused where it is typed.
TEST_F(OptionsTest, TheFirstRowIsTheDefaultRateAndADateThatIsNoneIsRefusedWhereItIsTyped)
{
    frmOptions options;
    showActive(&options);
    MileageRatesTable* rates = options.mileageRates();
    EXPECT_FALSE(rates->item(0, 0)->flags() & Qt::ItemIsEditable);

    options.mileageRate()->setFocus();
    options.mileageRate()->selectAll();
    QTest::keyClicks(options.mileageRate(), QStringLiteral("0.655"));
    EXPECT_EQ(rates->firstRateText(), QStringLiteral("0.655"));
    rates->setFocus();
    rates->setCurrentCell(0, 1);
    QTest::keyClick(rates, Qt::Key_F2);
    QTest::keyClicks(focused(), QStringLiteral("0.67"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(options.mileageRate()->text(), QStringLiteral("0.67"));

    rates->setCurrentCell(0, 0);
    click(&options, QStringLiteral("cmdRemoveRate"));
    EXPECT_EQ(rates->rowCount(), 1);

    // 30 February: the date box's own refusal, and the box stays open with what was typed.
    click(&options, QStringLiteral("cmdAddRate"));
    ASSERT_EQ(rates->rowCount(), 2);
    MessageBox::clearRecords();
    QTest::keyClicks(focused(), QStringLiteral("2/30/2026"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_TRUE(MessageBox::records().first().text.startsWith(QStringLiteral("From: 2/30/2026 is not a date!")))
        << MessageBox::records().first().text.toStdString();
    ASSERT_TRUE(qobject_cast<DateBox*>(focused()));

    // Left by a click elsewhere, what was typed stays in the row, and OK names it.
    QTest::keyClicks(focused(), QStringLiteral("2/30/2026"));
    QTest::mouseClick(options.mileageRate(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(qobject_cast<DateBox*>(focused()));
    MessageBox::clearRecords();
    click(&options, QStringLiteral("cmdOK"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text,
              QStringLiteral("2/30/2026 is not a date! Enter the date the rate holds from, such as 7/1/2026. "));
    EXPECT_EQ(options.result(), QDialog::Rejected);
    EXPECT_EQ(focused(), rates);
    ASSERT_GE(rates->currentRow(), 1);
    EXPECT_FALSE(rates->rows().at(rates->currentRow()).from.has_value());
    EXPECT_EQ(rates->currentColumn(), 0);

    // A row added and removed again leaves the rates as they were.
    click(&options, QStringLiteral("cmdRemoveRate"));
    EXPECT_EQ(rates->rowCount(), 1);
    MessageBox::clearRecords();
    click(&options, QStringLiteral("cmdOK"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(storedRates(), (QList<QPair<QString, int>>{{QStringLiteral("0100-01-01"), 670}}));
}

// Kilometres and Canada T2125, one category moved to another line with the keyboard: stored in the book beside
// the settings the dialog does not show, read back as the book reads them, and the money form counts kilometres.
TEST_F(OptionsTest, DistanceTaxFormAndLinesAreStoredAndTheMoneyFormTakesKilometres)
{
    // A season's own rate from before the rates by date, and meals put on other expenses of Schedule C: settings
    // the dialog keeps as stored when Canada T2125 is chosen.
    ASSERT_TRUE(objRodeo->SaveSettings(
        {QStringLiteral("SeasonStartMonth"), QStringLiteral("MileageRate:2024"), QStringLiteral("TaxLineUS:Meals")},
        {QStringLiteral("10"), QStringLiteral("655"), QStringLiteral("27a")}));
    ASSERT_TRUE(addOldMileage(QStringLiteral("M-1"), 100, 700, QDate(2026, 3, 1)));
    const QString otherCost = QStringLiteral("Other Cost");
    QString movedTo;
    {
        frmOptions options;
        showActive(&options);
        EXPECT_EQ(options.distance()->currentText(), QStringLiteral("Miles"));
        EXPECT_EQ(options.taxForm()->currentText(), QStringLiteral("US Schedule C"));
        TaxLinesTable* lines = options.taxLines();
        EXPECT_EQ(lines->rowCount(), 12);
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Mileage"))), QStringLiteral("9"));
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Sponsorship"))), QStringLiteral("1"));
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Meals"))), QStringLiteral("27a"));

        options.distance()->setFocus();
        QTest::keyClick(options.distance(), Qt::Key_Down);
        EXPECT_EQ(options.distance()->currentText(), QStringLiteral("Kilometres"));
        EXPECT_EQ(options.mileageRates()->horizontalHeaderItem(1)->text(), QStringLiteral("Rate per km"));

        options.taxForm()->setFocus();
        QTest::keyClick(options.taxForm(), Qt::Key_Down);
        EXPECT_EQ(options.taxForm()->currentText(), QStringLiteral("Canada T2125"));
        const int row = rowOfCategory(lines, otherCost);
        ASSERT_GE(row, 0);
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Mileage"))), QStringLiteral("9281"));
        EXPECT_EQ(lines->lineOfRow(row), TaxForms::defaultLine(TaxForms::Form::CanadaT2125, otherCost));

        // F2 opens the line's list, offering the form's cost lines; Down takes the next one.
        lines->setFocus();
        lines->setCurrentCell(row, 1);
        QTest::keyClick(lines, Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(focused());
        ASSERT_NE(list, nullptr);
        for (int entry = 0; entry < list->count(); ++entry) {
            const TaxForms::Line offered =
                TaxForms::line(TaxForms::Form::CanadaT2125, list->itemData(entry).toString());
            EXPECT_FALSE(offered.income) << list->itemText(entry).toStdString();
        }
        const int next = (list->currentIndex() + 1) % list->count();
        if (next == 0)
            QTest::keyClick(list, Qt::Key_Home);
        else
            QTest::keyClick(list, Qt::Key_Down);
        movedTo = list->itemData(next).toString();
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_NE(movedTo, TaxForms::defaultLine(TaxForms::Form::CanadaT2125, otherCost));
        EXPECT_EQ(lines->lineOfRow(row), movedTo);

        // Another form shows its own lines; back on Canada T2125 the line chosen there is still shown.
        QTest::keyClick(options.taxForm(), Qt::Key_Up);
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Mileage"))), QStringLiteral("9"));
        EXPECT_EQ(lines->lineOfRow(rowOfCategory(lines, QStringLiteral("Meals"))), QStringLiteral("27a"));
        QTest::keyClick(options.taxForm(), Qt::Key_End);
        EXPECT_EQ(options.taxForm()->currentText(), QStringLiteral("None"));
        EXPECT_FALSE(lines->isEnabled());
        EXPECT_TRUE(lines->lineOfRow(row).isEmpty());
        options.taxForm()->setFocus();
        QTest::keyClick(options.taxForm(), Qt::Key_Up);
        EXPECT_EQ(options.taxForm()->currentText(), QStringLiteral("Canada T2125"));
        EXPECT_TRUE(lines->isEnabled());
        EXPECT_EQ(lines->lineOfRow(row), movedTo);

        MessageBox::clearRecords();
        click(&options, QStringLiteral("cmdOK"));
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    const QHash<QString, QString> settings = storedSettings();
    EXPECT_EQ(settings.value(QStringLiteral("DistanceUnit")), QStringLiteral("Kilometres"));
    EXPECT_EQ(settings.value(QStringLiteral("TaxForm")), QStringLiteral("Canada T2125"));
    EXPECT_EQ(settings.value(QStringLiteral("SeasonStartMonth")), QStringLiteral("10"));
    EXPECT_EQ(settings.value(QStringLiteral("MileageRate:2024")), QStringLiteral("655"));
    EXPECT_EQ(settings.value(QStringLiteral("TaxLineUS:Meals")), QStringLiteral("27a"));
    const TaxForms::Choice choice = TaxForms::fromSettings(objRodeo->LoadSettings());
    EXPECT_EQ(choice.form, TaxForms::Form::CanadaT2125);
    EXPECT_EQ(TaxForms::lineOf(choice, otherCost, false), movedTo);
    EXPECT_EQ(TaxForms::lineOf(choice, QStringLiteral("Fuel"), false), QStringLiteral("9281"));
    {
        frmOptions reopened;
        EXPECT_EQ(reopened.distance()->currentText(), QStringLiteral("Kilometres"));
        EXPECT_EQ(reopened.taxForm()->currentText(), QStringLiteral("Canada T2125"));
        EXPECT_EQ(reopened.taxLines()->lineOfRow(rowOfCategory(reopened.taxLines(), otherCost)), movedTo);
    }

    // The money form now takes kilometres at the rate per km.
    auto* form = new frmAddMoney;
    showActive(form);
    pick(comboBox(form, 1), QStringLiteral("Mileage"));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblBox(1)"))->text(), QStringLiteral(" Kilometres (mileage only)"));
    EXPECT_EQ(box(form, Miles)->accessibleName(), QStringLiteral("Kilometres (mileage only)"));
    EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblRate"))->text(), QStringLiteral(" Rate per km"));
    EXPECT_EQ(form->moneyFields()->rate()->accessibleName(), QStringLiteral("Rate per km"));
    typeDate(form, QStringLiteral("3/2/2026"));
    typeInto(form, Miles, QStringLiteral("0"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    ASSERT_FALSE(MessageBox::records().isEmpty());
    EXPECT_EQ(MessageBox::records().first().text,
              QStringLiteral("Enter the kilometres driven as a whole number greater than 0! "));
    typeInto(form, Miles, QStringLiteral("250"));
    EXPECT_EQ(box(form, Amount)->text(), QStringLiteral("$175.00"));
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().last().text, QStringLiteral("Money Entry Saved "));
    const Row kilometres = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-2"));
    EXPECT_EQ(kilometres.value("DistanceUnit").toString(), QStringLiteral("km"));
    EXPECT_EQ(kilometres.value("Miles").toInt(), 250);
    processDeletes();

    // An entry saved in miles stays in miles, its captions too.
    auto* update = new frmUpdateMoney;
    showActive(update);
    clickRow(find<RecordListView>(update, QStringLiteral("lvMoney")), 0);
    EXPECT_EQ(find<QLabel>(update, QStringLiteral("lblBox(1)"))->text(), QStringLiteral(" Miles (mileage only)"));
    EXPECT_EQ(find<QLabel>(update, QStringLiteral("lblRate"))->text(), QStringLiteral(" Rate per mile"));
    typeInto(update, Miles, QStringLiteral("110"));
    EXPECT_EQ(box(update, Amount)->text(), QStringLiteral("$77.00"));
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(update, QStringLiteral("cmdSave"));
    const Row miles = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(miles.value("DistanceUnit").toString(), QStringLiteral("mi"));
    EXPECT_EQ(miles.value("AmountCents").toLongLong(), 7700);
}
