// The score forms: frmAddScores and frmUpdateScores.

#include "MdiWorkspace.h"
#include "ProgramTest.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "frmAddScores.h"
#include "frmMain.h"
#include "frmUpdateScores.h"
#include "test_forms_helpers.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;

namespace {
// Exercises the add and update score forms through their widgets, which are found by object names
// such as cboBox(n), txtBox(n), optBox(n) and datBox; Box names the txtBox indices from City
// through Notes. The add fixture seeds two contestants and reopens the form whenever new data must
// appear in its lists. The update fixture seeds four score rows, loads a row by clicking it in the
// list view, and queues the answers to the two questions an update asks. Each case reads back the
// message-box stub's records, the focused widget and the rows the data component stores, so
// message, focus and stored value are checked together. Table-driven layout cases then compare
// both forms' captions, labels, tool tips, buttons and Tab order, and the menu tests open the
// forms from the main window.
enum Box { City = 0, Score, RoughStock, Placement, CashPrize, OtherAward, Horse, Partner, Notes };

// Both forms ask this confirmation before any field is checked; a check's error follows it as a
// second record.
const QString kCorrect = QStringLiteral("Is everything correct? ");
// Errors for text that does not read as a number; each names its field.
const QString kBadScore =
    QStringLiteral("Score field contains invalid characters! \r\n\r\nNumbers only are allowed in this field. ");
const QString kBadPrize =
    QStringLiteral("Prize amount field contains invalid characters! \r\n\r\nNumbers only are allowed in this field. ");
// Messages of the add form's checks. The update form shares the date message and words the others
// its own way.
const QString kLaterDate = QStringLiteral("Event date can't be later than the current date! ");
const QString kNoCity = QStringLiteral("Enter the city where this event was located! ");
const QString kNoScore = QStringLiteral("Enter the score or time for this event! ");

QComboBox* comboBox(QWidget* form, int index)
{
    // Index 0 is the contestant list and index 1 the event type list.
    return find<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(index));
}

QDateEdit* datePicker(QWidget* form)
{
    return find<QDateEdit>(form, QStringLiteral("datBox"));
}

QRadioButton* option(QWidget* form, int index)
{
    // Index 0 is Points and index 1 is Time, as the layout test checks.
    return find<QRadioButton>(form, QStringLiteral("optBox(%1)").arg(index));
}

QPlainTextEdit* notes(QWidget* form)
{
    // Notes is a plain text edit rather than a line edit, so it is found by its own type although
    // it shares the txtBox naming.
    return find<QPlainTextEdit>(form, QStringLiteral("txtBox(8)"));
}

QStringList entries(QComboBox* combo)
{
    // Returns the entry texts in the order shown, so tests can check the list's sorting.
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts.append(combo->itemText(index));
    return texts;
}

// Types into the list's text part as a user does, replacing what it showed.
void typeIntoList(QComboBox* combo, const QString& text)
{
    // Selecting all and deleting before typing makes the typed text replace the list's current
    // text; with an empty string the text part is simply left empty.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    typeText(combo->lineEdit(), text);
}

// Picks an entry with the arrow keys, as a user does with the list closed.
void pickFromList(QComboBox* combo, const QString& text)
{
    // The list is searched with findText, matching exact text, before any key is sent.
    const int target = combo->findText(text);
    // A name missing from the list fails the test here and returns before any key is sent.
    ASSERT_GE(target, 0) << text.toStdString();
    combo->setFocus();
    // Up is pressed one more time than there are entries, which reaches the first entry from any
    // start, including no entry at all; then Down is pressed target times. Example: three entries,
    // target 2: four Ups land on index 0, two Downs on index 2.
    for (int step = 0; step <= combo->count(); ++step)
        QTest::keyClick(combo, Qt::Key_Up);
    for (int step = 0; step < target; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), target);
}

QList<Row> scores()
{
    return rowsOf(objRodeo->LoadScores());
}

Row score(const QString& id)
{
    // Reads the one stored row carrying that score identifier.
    return onlyRow(objRodeo->LoadScores(), QStringLiteral("ScoreID"), id);
}

QDateTime midnight(const QDate& day)
{
    // Event dates are handed to the data component as midnight of the day, so expected values are
    // built the same way.
    return QDateTime(day, QTime(0, 0));
}

// A score row written through the data component.
bool addScore(const QString& scoreID, const QString& contestantID, const QString& contestant, const QString& scoreType,
              float points, float time, float amount, const QDate& day,
              const QString& city = QStringLiteral("Cody, WY"))
{
    // The data component takes the text fields as a thirteen-entry list by position: 0 contestant
    // name, 1 event type, 2 city, 9 score type, 10 score identifier, 11 contestant identifier. The
    // rest stay empty, and the numbers and date go as separate arguments.
    QStringList text(13);
    text[0] = contestant;
    text[1] = QStringLiteral("Bull Riding");
    text[2] = city;
    text[9] = scoreType;
    text[10] = scoreID;
    text[11] = contestantID;
    return objRodeo->AddScore(text, points, time, amount, midnight(day));
}
} // namespace

// ---- Adding ---------------------------------------------------------------------------------------------------

class AddScoresTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // Z entered before A: the list order and the order of entry differ.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
        // Opened only after both contestants exist, since the lists are filled when the form
        // opens.
        openForm();
    }

    void openForm()
    {
        form = new frmAddScores;
        showActive(form);
        // Records are cleared after opening so tests count only their own actions' messages. Tests
        // that add data later close the form and call this again.
        MessageBox::clearRecords();
    }

    // A complete, valid score for the first contestant: Bull Riding, today, Cody, 80 points.
    void fillValid()
    {
        // Clear first, so boxes, option and date left by a previous case are reset before the
        // valid values go in.
        click(form, QStringLiteral("cmdClear"));
        // After Clear the event type list needs an explicit pick to hold a known entry.
        pickFromList(comboBox(form, 1), QStringLiteral("Bull Riding"));
        typeInto(form, City, QStringLiteral("Cody, WY"));
        typeInto(form, Score, QStringLiteral("80"));
        MessageBox::clearRecords();
    }

    QPointer<frmAddScores> form;
};

TEST_F(AddScoresTest, OpensOnTheFirstContestantSortedListsTodayAndPoints)
{
    // Opening state: contestants sorted by name whatever their order of entry, with the first
    // selected; event types sorted without regard to case and none chosen; today's date with a
    // fixed earliest date; Points chosen; focus on the contestant list.
    QComboBox* contestants = comboBox(form, 0);
    EXPECT_EQ(entries(contestants),
              QStringList({QStringLiteral("Amy Adams"), QStringLiteral("Dana Whitfield"), QStringLiteral("Zed Zane")}));
    EXPECT_EQ(contestants->currentIndex(), 0);
    QStringList sortedEvents = entries(comboBox(form, 1));
    EXPECT_FALSE(sortedEvents.isEmpty());
    // The expected order is the shown list re-sorted case-insensitively, so the check holds for
    // any set of event types.
    QStringList expected = sortedEvents;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sortedEvents, expected);
    EXPECT_EQ(comboBox(form, 1)->currentIndex(), -1);
    EXPECT_TRUE(comboBox(form, 1)->currentText().isEmpty());
    EXPECT_EQ(datePicker(form)->date(), QDate::currentDate());
    EXPECT_EQ(datePicker(form)->minimumDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(option(form, 0)->isChecked());
    EXPECT_FALSE(option(form, 1)->isChecked());
    EXPECT_EQ(focused(), contestants);
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// Names beyond plain letters: the list keeps its order whatever case the database folds.
TEST_F(AddScoresTest, TheContestantListOrdersNamesBeyondPlainLettersWhateverTheirCase)
{
    // Accented and lower-case names join the plain ones. The expected order puts every name
    // starting with a plain letter before those starting with an accented one, and an upper-case
    // spelling before the lower-case spelling of the same name.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-4"), QStringLiteral("Éva"), QStringLiteral("Zorn")));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-5"), QStringLiteral("émile"), QStringLiteral("Abel")));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-6"), QStringLiteral("amy"), QStringLiteral("adams")));
    // Closed, and its deletion processed, before reopening, since only a newly opened form lists
    // the contestants just added.
    form->close();
    processDeletes();
    openForm();
    QComboBox* contestants = comboBox(form, 0);
    EXPECT_EQ(entries(contestants),
              QStringList({QStringLiteral("Amy Adams"), QStringLiteral("amy adams"), QStringLiteral("Dana Whitfield"),
                           QStringLiteral("Zed Zane"), QStringLiteral("émile Abel"), QStringLiteral("Éva Zorn")}));
    // Each entry carries its contestant identifier as item data. Looking that identifier up must
    // give back the entry's own text, proving that sorting kept every name paired with its
    // identifier.
    for (int entry = 0; entry < contestants->count(); ++entry) {
        const QString id = contestants->itemData(entry).toString();
        EXPECT_EQ(onlyRow(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), id)
                      .value(QStringLiteral("Contestant"))
                      .toString(),
                  contestants->itemText(entry));
    }
}

TEST_F(AddScoresTest, ChecksRunInOrderWithTheirMessageFocusAndSelection)
{
    // focus is the object name expected to hold focus after the error; selected says the box's
    // whole, non-empty text must be selected so it can be typed over.
    struct Case {
        const char* name;
        std::function<void(QWidget*)> change;
        QString message;
        QString focus;
        bool selected;
    };
    // Factories for the common changes: typed replaces one box's text, and timed also switches to
    // Time so that the time check applies.
    const auto typed = [](int index, const char* text) {
        return [index, text](QWidget* f) { typeInto(f, index, QString::fromUtf8(text)); };
    };
    const auto timed = [](const char* text) {
        return [text](QWidget* f) {
            typeInto(f, Score, QString::fromUtf8(text));
            QTest::mouseClick(option(f, 1), Qt::LeftButton);
        };
    };
    // The time check applies only with Time chosen, so 0 and -2 fail it here, while 0 and -2 pass
    // as points in the next test.
    const QString noTime = QStringLiteral("You can't add timed event records where there is \r\n"
                                          "no time or the contestant was disqualified! ");
    // Cases follow the checking order: contestant, event type, date, city, score, time, prize.
    // Some number inputs fail although some parsers would accept them: nan and inf are refused,
    // 1e39 lies beyond the range of a float, 12,5x has trailing text, and 1O0 holds the letter O
    // in place of a zero.
    const QList<Case> cases = {
        {"no contestant", [](QWidget* f) { typeIntoList(comboBox(f, 0), {}); }, "Select a contestant! ", "cboBox(0)",
         false},
        {"unknown contestant typed", [](QWidget* f) { typeIntoList(comboBox(f, 0), QStringLiteral("Nobody Known")); },
         "Select a contestant! ", "cboBox(0)", false},
        {"no event type", [](QWidget* f) { typeIntoList(comboBox(f, 1), {}); }, "Select an event type! ", "cboBox(1)",
         false},
        {"tomorrow", [](QWidget* f) { datePicker(f)->setDate(QDate::currentDate().addDays(1)); }, kLaterDate, "datBox",
         false},
        {"city of blanks", typed(City, "   "), kNoCity, "txtBox(0)", false},
        {"no score", typed(Score, ""), kNoScore, "txtBox(1)", false},
        {"score abc", typed(Score, "abc"), kBadScore, "txtBox(1)", true},
        {"score 12,5x", typed(Score, "12,5x"), kBadScore, "txtBox(1)", true},
        {"score nan", typed(Score, "nan"), kBadScore, "txtBox(1)", true},
        {"score inf", typed(Score, "inf"), kBadScore, "txtBox(1)", true},
        {"score 1e39", typed(Score, "1e39"), kBadScore, "txtBox(1)", true},
        {"time 0", timed("0"), noTime, "txtBox(1)", true},
        {"time -2", timed("-2"), noTime, "txtBox(1)", true},
        {"prize with the letter O", typed(CashPrize, "1O0"), kBadPrize, "txtBox(4)", true},
        {"prize 1e39", typed(CashPrize, "1e39"), kBadPrize, "txtBox(4)", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts from the valid fill and changes one thing, so the single error reported
        // comes from that change.
        fillValid();
        testCase.change(form);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        // Two records: the confirmation with Yes as its default, then one Ok error box with the
        // error icon.
        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(0).text, kCorrect);
        EXPECT_EQ(MessageBox::records().at(0).defaultAnswer, Answer::Yes);
        const MessageBox::Record& record = MessageBox::records().at(1);
        EXPECT_EQ(record.text, testCase.message);
        EXPECT_EQ(record.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(record.icon, Icon::Error);
        EXPECT_EQ(record.buttons, Buttons::Ok);
        ASSERT_NE(focused(), nullptr);
        const QWidget* focus = focused();
        // An editable list's text part has the focus on the list's behalf.
        if (qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        EXPECT_EQ(focus->objectName(), testCase.focus);
        // Where selected is set, the box is found as a line edit by the same object name and must
        // have all of its text selected.
        if (testCase.selected) {
            QLineEdit* selectedBox = find<QLineEdit>(form, testCase.focus);
            EXPECT_EQ(selectedBox->selectedText(), selectedBox->text());
            EXPECT_FALSE(selectedBox->text().isEmpty());
        }
        // No case may store a score.
        EXPECT_TRUE(scores().isEmpty());
    }
}

TEST_F(AddScoresTest, ScoresTimesAndPrizesAreStoredAsNumbers)
{
    // Expected stored values: points for a points score and seconds for a time, the other staying
    // 0, plus the prize amount.
    struct Case {
        const char* name;
        QString score;
        bool time;
        QString prize;
        double points;
        double seconds;
        double amount;
    };
    // Worked examples: a prize typed as a currency string or with grouping separators is stored as
    // a plain number, 1250 and 1250.5. A sign and a missing leading digit are accepted, so +.5 as
    // a time stores 0.5; an empty prize stores 0.
    const QList<Case> cases = {
        {"points 0", "0", false, "", 0, 0, 0},
        {"points -2", "-2", false, "", -2, 0, 0},
        {"time 8.75", "8.75", true, "", 0, 8.75, 0},
        {"prize in the currency form", "71.5", false, "$1,250.00", 71.5, 0, 1250},
        {"prize with grouping", "+3", false, "1,250.50", 3, 0, 1250.5},
        {"time with a sign and no leading digit", "+.5", true, "0", 0, 0.5, 0},
    };
    // The database is not reset between cases, so the saves take identifiers S-1, S-2 and so on in
    // turn, which number follows.
    int number = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        typeInto(form, Score, testCase.score);
        if (testCase.time)
            QTest::mouseClick(option(form, 1), Qt::LeftButton);
        typeInto(form, CashPrize, testCase.prize);

        click(form, QStringLiteral("cmdSave"));

        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Score Saved "));
        EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Information);
        // Every save stores today at midnight, the first entry's contestant with its identifier
        // C-3, and the city of the valid fill.
        const Row stored = score(QStringLiteral("S-%1").arg(++number));
        EXPECT_EQ(stored.value("ScoreType").toString(), testCase.time ? QStringLiteral("Time") : "Points");
        EXPECT_FLOAT_EQ(stored.value("PointScore").toFloat(), testCase.points);
        EXPECT_FLOAT_EQ(stored.value("TimeScore").toFloat(), testCase.seconds);
        EXPECT_FLOAT_EQ(stored.value("AwardAmount").toFloat(), testCase.amount);
        EXPECT_EQ(stored.value("EventDate").toDateTime(), midnight(QDate::currentDate()));
        EXPECT_EQ(stored.value("Contestant").toString(), QStringLiteral("Amy Adams"));
        EXPECT_EQ(stored.value("ContestantID").toString(), QStringLiteral("C-3"));
        EXPECT_EQ(stored.value("City").toString(), QStringLiteral("Cody, WY"));
    }
}

TEST_F(AddScoresTest, AfterASaveTheFormIsResetForTheNextScore)
{
    // Non-default values are set on every kind of field, so the reset after the save can be seen
    // on each.
    fillValid();
    typeInto(form, Placement, QStringLiteral("1st"));
    QTest::mouseClick(option(form, 1), Qt::LeftButton);
    datePicker(form)->setDate(QDate(2024, 5, 6));
    pickFromList(comboBox(form, 0), QStringLiteral("Zed Zane"));

    click(form, QStringLiteral("cmdSave"));

    // The picked contestant C-2, not the first entry, went into the row.
    ASSERT_EQ(score(QStringLiteral("S-1")).value("ContestantID").toString(), QStringLiteral("C-2"));
    // After the save every box and the notes are empty, both lists sit on their first entry, the
    // date is today again, Points is chosen and focus is back on the contestant list. The event
    // type list ends on index 0 here, though it opened on none.
    EXPECT_EQ(boxTexts(form, 8), QStringList(8));
    EXPECT_TRUE(notes(form)->toPlainText().isEmpty());
    EXPECT_EQ(comboBox(form, 0)->currentIndex(), 0);
    EXPECT_EQ(comboBox(form, 1)->currentIndex(), 0) << "the event type list shows its first entry after Clear";
    EXPECT_EQ(datePicker(form)->date(), QDate::currentDate());
    EXPECT_TRUE(option(form, 0)->isChecked());
    EXPECT_EQ(focused(), comboBox(form, 0));
}

// The identifier sent is always that of the contestant named: picked, typed exactly, or typed in another case.
TEST_F(AddScoresTest, TheContestantNamedIsTheOneWhoseIdentifierIsSent)
{
    struct Case {
        const char* name;
        std::function<void(QComboBox*)> choose;
        QString contestant;
        QString id;
    };
    // Worked example of the last case: a name typed in lower case matches the entry whatever its
    // case, and the stored row gets the entry's own spelling and its identifier SV-01.
    const QList<Case> cases = {
        {"first entry as opened (entered last)", [](QComboBox*) {}, "Amy Adams", "C-3"},
        {"picked from the list", [](QComboBox* c) { pickFromList(c, QStringLiteral("Zed Zane")); }, "Zed Zane", "C-2"},
        {"typed exactly", [](QComboBox* c) { typeIntoList(c, QStringLiteral("Zed Zane")); }, "Zed Zane", "C-2"},
        {"typed in lower case", [](QComboBox* c) { typeIntoList(c, QStringLiteral("dana whitfield")); },
         "Dana Whitfield", "SV-01"},
    };
    int number = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fillValid();
        testCase.choose(comboBox(form, 0));
        click(form, QStringLiteral("cmdSave"));
        const Row stored = score(QStringLiteral("S-%1").arg(++number));
        EXPECT_EQ(stored.value("Contestant").toString(), testCase.contestant);
        EXPECT_EQ(stored.value("ContestantID").toString(), testCase.id);
    }
}

TEST_F(AddScoresTest, AnsweringNoLeavesEverythingUntrimmedAndUnchecked)
{
    fillValid();
    typeInto(form, City, QStringLiteral("  Cody  "));
    typeInto(form, Score, QStringLiteral("abc"));
    // No to the confirmation stops before any trimming or checking: the blank-padded city stays as
    // typed and the invalid score draws no second message.
    MessageBox::setNextAnswer(Answer::No);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, kCorrect);
    EXPECT_EQ(box(form, City)->text(), QStringLiteral("  Cody  "));
    EXPECT_TRUE(scores().isEmpty());
}

TEST_F(AddScoresTest, EnterWalksTheListsTheDateAndTheBoxesAndMakesALineBreakInNotes)
{
    comboBox(form, 0)->setFocus();
    // Return in a list or in the date picker moves to the next field, and from the date picker on
    // to the city box.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), comboBox(form, 1));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), datePicker(form));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), box(form, City)) << "Enter stayed in the date picker";

    // Return then leads from the city box through txtBox(8). It skips the two options, which sit
    // between score and rough stock in the Tab order.
    for (int index = City + 1; index <= Notes; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->objectName(), QStringLiteral("txtBox(%1)").arg(index));
    }
    // In notes Return inserts a line break instead of moving focus, and the text holds a plain
    // newline.
    QTest::keyClicks(notes(form), QStringLiteral("Rank"));
    QTest::keyClick(notes(form), Qt::Key_Return);
    QTest::keyClicks(notes(form), QStringLiteral("bull"));
    EXPECT_EQ(notes(form)->toPlainText(), QStringLiteral("Rank\nbull"));
    EXPECT_EQ(focused(), notes(form));
    // All eight boxes are still empty: no Return was typed into any of them.
    EXPECT_EQ(boxTexts(form, 8), QStringList(8)) << "no Enter reached a box as a character";
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(AddScoresTest, FailedSaveSaysScoreNotSavedAndKeepsTheFields)
{
    fillValid();
    typeInto(form, Horse, QStringLiteral("Blue"));
    // A failed write leaves every field as it was, so the user can try again.
    spoilDatabase(*env);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Score NOT Saved "));
    EXPECT_EQ(lastMessage()->icon, Icon::Error);
    EXPECT_EQ(box(form, Horse)->text(), QStringLiteral("Blue"));
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("80"));
}

TEST_F(AddScoresTest, IdentifierFollowsTheHighestCounterStillPresent)
{
    // Worked example: S-1 to S-3 are stored, and S-3 is deleted. The highest counter left is 2, so
    // the form's save takes S-3 again.
    ASSERT_TRUE(addScore("S-1", "C-2", "Zed Zane", "Points", 1, 0, 0, QDate(2025, 1, 1)));
    ASSERT_TRUE(addScore("S-2", "C-2", "Zed Zane", "Points", 1, 0, 0, QDate(2025, 1, 1)));
    ASSERT_TRUE(addScore("S-3", "C-2", "Zed Zane", "Points", 1, 0, 0, QDate(2025, 1, 1)));
    MessageBox::setNextAnswer(Answer::Yes);
    ASSERT_TRUE(objRodeo->DeleteScore(QStringLiteral("S-3")));
    fillValid();
    click(form, QStringLiteral("cmdSave"));
    // The counter of the deleted row is gone; the highest left is 2.
    EXPECT_EQ(score(QStringLiteral("S-3")).value("Contestant").toString(), QStringLiteral("Amy Adams"));
}

TEST_F(AddScoresTest, AccessKeysSaveClearAndExit)
{
    fillValid();
    // Alt+S saves one score, Alt+C empties the city box, and Alt+X closes the form, which is
    // deleted once the deferred deletes run.
    pressAccessKey(form, Qt::Key_S);
    ASSERT_FALSE(MessageBox::records().isEmpty());
    EXPECT_EQ(MessageBox::records().first().text, kCorrect);
    EXPECT_EQ(scores().size(), 1);

    typeInto(form, City, QStringLiteral("Pecos"));
    pressAccessKey(form, Qt::Key_C);
    EXPECT_TRUE(box(form, City)->text().isEmpty());

    pressAccessKey(form, Qt::Key_X);
    processDeletes();
    EXPECT_TRUE(form.isNull());
}

// Prize money typed in the add form is stored to the cent, read back exact, shown again in the update form and
// stored unchanged by an update; a third decimal is rounded half away from zero.
TEST_F(AddScoresTest, PrizeMoneyRoundTripsThroughBothScoreFormsToTheCent)
{
    // typed goes into the prize box, cents is the stored amount in cents, and shown is the text
    // the update form then displays.
    struct Case {
        const char* typed;
        qint64 cents;
        QString shown;
    };
    // Worked examples: 1.005 and 2.345 have a third decimal of 5 and round up to 101 and 235
    // cents; 999999999.99, the largest amount, keeps all its cents.
    const QList<Case> cases = {
        {"123456.78", 12345678, "$123,456.78"},
        {"1234567.89", 123456789, "$1,234,567.89"},
        {"999999999.99", 99999999999, "$999,999,999.99"},
        {"1.005", 101, "$1.01"},
        {"2.345", 235, "$2.35"},
        {"0.07", 7, "$0.07"},
    };
    int number = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        fillValid();
        typeInto(form, CashPrize, QString::fromLatin1(testCase.typed));
        click(form, QStringLiteral("cmdSave"));
        ASSERT_EQ(MessageBox::records().size(), 2);
        ASSERT_EQ(MessageBox::records().at(1).text, QStringLiteral("Score Saved "));
        const double stored = score(QStringLiteral("S-%1").arg(++number)).value("AwardAmount").toDouble();
        // The stored double must equal the cents divided by 100 exactly, and rounding it times 100
        // must give the cents back.
        EXPECT_EQ(stored, static_cast<double>(testCase.cents) / 100.0);
        EXPECT_EQ(std::llround(stored * 100.0), testCase.cents);
    }

    // The add form is closed and deleted before the update form opens, so the update list shows
    // every row just saved.
    form->close();
    processDeletes();
    auto* update = new frmUpdateScores;
    showActive(update);
    auto* list = find<RecordListView>(update, QStringLiteral("lvScores"));
    for (int n = 1; n <= number; ++n) {
        const Case& testCase = cases.at(n - 1);
        SCOPED_TRACE(testCase.typed);
        const QString id = QStringLiteral("S-%1").arg(n);
        // Rows are picked by key through the model, so the list's order does not matter.
        clickRow(list, list->recordModel()->rowOfKey(id));
        EXPECT_EQ(box(update, CashPrize)->text(), testCase.shown);
        // Saved again as shown, the prize stays what it was.
        MessageBox::clearRecords();
        // Yes to the confirmation and Yes to the question after the update, which keeps the form
        // open for the next row.
        MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});
        click(update, QStringLiteral("cmdSave"));
        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(1).title, QStringLiteral("Record Updated Successfully"));
        const double stored = score(id).value("AwardAmount").toDouble();
        EXPECT_EQ(std::llround(stored * 100.0), testCase.cents);
    }

    // Typed in the update form: the same rounding, the same exactness.
    clickRow(list, list->recordModel()->rowOfKey(QStringLiteral("S-1")));
    // Worked example typed in the update form: 1234567.895 rounds half up to 123456790 cents. No
    // to the second question closes the form, which the deferred deletes then remove.
    typeInto(update, CashPrize, QStringLiteral("1234567.895"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    click(update, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(score(QStringLiteral("S-1")).value("AwardAmount").toDouble(), 123456790 / 100.0);
    processDeletes();
}

TEST_F(AddScoresTest, APrizeBeyondTheLargestKeptToTheCentIsRefusedNamingTheField)
{
    // Worked examples at the limit: one billion is over it, 999999999.995 would round to one
    // billion, and the negative amount shows the limit applies to the size whatever the sign. Each
    // is refused with the maximum named, focus on the prize box and nothing stored.
    for (const char* typed : {"1000000000", "999999999.995", "-1000000000.00"}) {
        SCOPED_TRACE(typed);
        fillValid();
        typeInto(form, CashPrize, QString::fromLatin1(typed));
        click(form, QStringLiteral("cmdSave"));
        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(1).text,
                  QStringLiteral("Prize amount can't be more than $999,999,999.99! "));
        EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Error);
        EXPECT_EQ(focused(), box(form, CashPrize));
        EXPECT_TRUE(scores().isEmpty());
    }
}

// ---- Updating -------------------------------------------------------------------------------------------------

class UpdateScoresTest : public UpdateFormFixture<frmUpdateScores> {
protected:
    void seed() override
    {
        // The seed covers what the tests need: a points row, a time row in another city, a row
        // whose type is points in lower case, and a row whose contestant identifier matches no
        // contestant.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
        ASSERT_TRUE(addScore("S-1", "C-3", "Amy Adams", "Points", 72.5f, 0, 1250, QDate(2026, 6, 1)));
        ASSERT_TRUE(addScore("S-2", "C-2", "Zed Zane", "Time", 0, 8.75f, 300, QDate(2025, 10, 5), "Pecos, TX"));
        // A score type written in lower case counts as a time.
        ASSERT_TRUE(addScore("S-3", "C-2", "Zed Zane", "points", 5, 9.5f, 0, QDate(2025, 12, 24)));
        // A contestant renamed or removed since: the stored name matches no entry.
        ASSERT_TRUE(addScore("S-4", "C-99", "Old Name", "Points", 60, 0, 25, QDate(2024, 2, 29)));
    }
    // The object name of the form's list view, by which the fixture finds it.
    QString listName() const override { return QStringLiteral("lvScores"); }

    void loadRow(const QString& id)
    {
        // rowOf gives the model row of the identifier, and viewIndex maps it to where the row
        // shows in the view, which differs once the view is sorted. Scrolling first keeps the row
        // inside the viewport so the click at its centre lands on it; the loaded identifier
        // confirms the form took that row.
        const int row = rowOf(id);
        ASSERT_GE(row, 0) << id.toStdString();
        const QModelIndex index = list->viewIndex(row);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        ASSERT_EQ(loadedID(), id);
    }

    // Update, answering the success question.
    void updateAnswering(Answer another)
    {
        // Yes answers the confirmation. another answers the question after a successful update:
        // Yes stays on the form and No closes it.
        MessageBox::clearRecords();
        MessageBox::setNextAnswers({Answer::Yes, another});
        click(form, QStringLiteral("cmdSave"));
    }
};

TEST_F(UpdateScoresTest, ListsEveryScoreUnderTheExactHeadersInTheLocaleForms)
{
    // Sixteen columns in this order, the last holding the contestant identifier.
    const QStringList headers = {"Control",     "Contestant", "Event",  "Date",  "City",  "Points",  "Time",  "Type",
                                 "Rough Stock", "Place",      "Amount", "Award", "Horse", "Partner", "Notes", "CID"};
    QStringList shown;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        shown.append(list->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(shown, headers);
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->toolTip(), QStringLiteral(" Select a score record from this list  to update or delete "));

    // S-1's cells in their shown forms: the amount as right-aligned currency text, and the time of
    // a points row as 0.
    const QModelIndex first = list->viewIndex(rowOf(QStringLiteral("S-1")));
    const auto cell = [&](int column) { return first.siblingAtColumn(column).data().toString(); };
    EXPECT_EQ(cell(1), QStringLiteral("Amy Adams"));
    // No locale of its own: English (United States), with the year in four digits.
    EXPECT_EQ(cell(3), QStringLiteral("6/1/2026"));
    EXPECT_EQ(cell(5), QStringLiteral("72.5"));
    EXPECT_EQ(cell(6), QStringLiteral("0"));
    EXPECT_EQ(cell(7), QStringLiteral("Points"));
    EXPECT_EQ(cell(10), QStringLiteral("$1,250.00"));
    EXPECT_EQ(first.siblingAtColumn(10).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(cell(15), QStringLiteral("C-3"));
    // Nothing is loaded on opening; focus starts on the list, and the fields show the same
    // defaults as in the add form.
    EXPECT_EQ(focused(), list);
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_TRUE(MessageBox::records().isEmpty());
    // Opened on the first contestant, no event type, today's date and Points.
    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Amy Adams"));
    EXPECT_TRUE(comboBox(form, 1)->currentText().isEmpty());
    EXPECT_EQ(datePicker(form)->date(), QDate::currentDate());
    EXPECT_TRUE(option(form, 0)->isChecked());
}

TEST_F(UpdateScoresTest, AClickLoadsEveryFieldOfTheRow)
{
    // Clicking S-1 fills every field from the row, with the amount in currency form. S-2 then
    // shows its time and switches the option to Time.
    loadRow(QStringLiteral("S-1"));
    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Amy Adams"));
    EXPECT_EQ(comboBox(form, 1)->currentText(), QStringLiteral("Bull Riding"));
    EXPECT_EQ(datePicker(form)->date(), QDate(2026, 6, 1));
    EXPECT_EQ(box(form, City)->text(), QStringLiteral("Cody, WY"));
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("72.5"));
    EXPECT_TRUE(option(form, 0)->isChecked());
    EXPECT_EQ(box(form, CashPrize)->text(), QStringLiteral("$1,250.00"));

    loadRow(QStringLiteral("S-2"));
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("8.75"));
    EXPECT_TRUE(option(form, 1)->isChecked());
    EXPECT_EQ(box(form, City)->text(), QStringLiteral("Pecos, TX"));
}

TEST_F(UpdateScoresTest, AnyCharacterKeyLoadsTheSelectedRowAndIsSwallowed)
{
    struct Case {
        const char* name;
        Qt::Key key;
        QString id;
    };
    // Escape is the form's, which it closes.
    const QList<Case> cases = {{"letter", Qt::Key_Z, "S-2"},
                               {"digit", Qt::Key_7, "S-3"},
                               {"Enter", Qt::Key_Return, "S-4"},
                               {"Backspace", Qt::Key_Backspace, "S-1"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case clears the form, moves the current row without loading it, and presses one key
        // on the list. Letter, digit, Return and Backspace all load the current row without moving
        // the selection. No box may hold a z, so the letter key was not typed anywhere.
        click(form, QStringLiteral("cmdClear"));
        list->setCurrentIndex(list->viewIndex(rowOf(testCase.id)));
        list->setFocus();
        ASSERT_TRUE(loadedID().isEmpty());

        QTest::keyClick(list, testCase.key);

        EXPECT_EQ(loadedID(), testCase.id);
        EXPECT_EQ(list->selectedRow(), rowOf(testCase.id)) << "the key did not move the selection";
        // Notes is a plain text edit, so only the line edits before it are checked.
        for (int index = City; index < Notes; ++index)
            EXPECT_FALSE(box(form, index)->text().contains(QLatin1Char('z'), Qt::CaseInsensitive)) << index;
    }
    // Arrows only move the selection.
    click(form, QStringLiteral("cmdClear"));
    // An arrow key moves the current row but loads nothing.
    list->setCurrentIndex(list->viewIndex(0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(loadedID().isEmpty());
}

TEST_F(UpdateScoresTest, ATypeOfPointsInLowerCaseLoadsAsATime)
{
    // Only the exact spelling counts as points; the lower-case type loads as a time and shows the
    // row's time value instead of its points.
    loadRow(QStringLiteral("S-3"));
    EXPECT_TRUE(option(form, 1)->isChecked());
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("9.5"));
}

TEST_F(UpdateScoresTest, ALoadedRowKeepsItsContestantUntilAnotherIsPicked)
{
    // Zed's entry is not the first of the list.
    loadRow(QStringLiteral("S-2"));
    // The loaded row keeps its own contestant through an update, although that contestant is not
    // the list's first entry.
    typeInto(form, City, QStringLiteral("Amarillo, TX"));
    updateAnswering(Answer::Yes);
    Row stored = score(QStringLiteral("S-2"));
    EXPECT_EQ(stored.value("City").toString(), QStringLiteral("Amarillo, TX"));
    EXPECT_EQ(stored.value("ContestantID").toString(), QStringLiteral("C-2"));
    EXPECT_EQ(stored.value("Contestant").toString(), QStringLiteral("Zed Zane"));

    loadRow(QStringLiteral("S-2"));
    // Picking another entry changes both the stored identifier and the stored name.
    pickFromList(comboBox(form, 0), QStringLiteral("Amy Adams"));
    updateAnswering(Answer::Yes);
    stored = score(QStringLiteral("S-2"));
    EXPECT_EQ(stored.value("ContestantID").toString(), QStringLiteral("C-3"));
    EXPECT_EQ(stored.value("Contestant").toString(), QStringLiteral("Amy Adams"));
}

TEST_F(UpdateScoresTest, AStoredNameThatMatchesNoEntryIsShownAndKeptButATypedOneIsRefused)
{
    // The stored name is shown although no entry has it. An update keeps that name and its
    // identifier C-99 while storing the new placement.
    loadRow(QStringLiteral("S-4"));
    EXPECT_EQ(comboBox(form, 0)->currentText(), QStringLiteral("Old Name"));
    typeInto(form, Placement, QStringLiteral("2nd"));
    updateAnswering(Answer::Yes);
    Row stored = score(QStringLiteral("S-4"));
    EXPECT_EQ(stored.value("ContestantID").toString(), QStringLiteral("C-99"));
    EXPECT_EQ(stored.value("Contestant").toString(), QStringLiteral("Old Name"));
    EXPECT_EQ(stored.value("Place").toString(), QStringLiteral("2nd"));

    loadRow(QStringLiteral("S-1"));
    // A typed name matching no entry is refused with the update form's own wording, and focus goes
    // to the contestant list or its text part. S-1 keeps its identifier and stays loaded, so the
    // next update still applies to it.
    typeIntoList(comboBox(form, 0), QStringLiteral("Someone Else"));
    updateAnswering(Answer::Yes);
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Select a contestant before saving! "));
    EXPECT_EQ(focused()->parentWidget() == comboBox(form, 0) || focused() == comboBox(form, 0), true);
    EXPECT_EQ(score(QStringLiteral("S-1")).value("ContestantID").toString(), QStringLiteral("C-3"));

    // Typed exactly as another entry: that entry's identifier.
    typeIntoList(comboBox(form, 0), QStringLiteral("Zed Zane"));
    updateAnswering(Answer::Yes);
    EXPECT_EQ(score(QStringLiteral("S-1")).value("ContestantID").toString(), QStringLiteral("C-2"));
}

TEST_F(UpdateScoresTest, AnAmountRoundTripsUnchangedThroughTheCurrencyForm)
{
    // Saving a loaded row untouched must give back the same amount, points and date, so reading
    // the shown currency text back loses nothing.
    loadRow(QStringLiteral("S-1"));
    updateAnswering(Answer::Yes);
    const Row stored = score(QStringLiteral("S-1"));
    EXPECT_EQ(stored.value("AwardAmount").toDouble(), 1250.0);
    EXPECT_EQ(stored.value("PointScore").toDouble(), 72.5);
    EXPECT_EQ(stored.value("EventDate").toDateTime(), midnight(QDate(2026, 6, 1)));
}

TEST_F(UpdateScoresTest, UnderALocaleWithADecimalCommaNumbersAndAmountsRoundTrip)
{
    // The form is reopened under a locale with a decimal comma so it formats with that locale; the
    // score then shows a comma.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    reopenForm();
    loadRow(QStringLiteral("S-1"));
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("72,5"));
    // The expected prize text is built by the locale itself, so the test does not hard-code that
    // locale's symbol or spacing.
    EXPECT_EQ(box(form, CashPrize)->text(), QLocale().toCurrencyString(1250.0, QString(), 2));
    updateAnswering(Answer::Yes);
    EXPECT_EQ(score(QStringLiteral("S-1")).value("AwardAmount").toDouble(), 1250.0);
    EXPECT_EQ(score(QStringLiteral("S-1")).value("PointScore").toDouble(), 72.5);

    loadRow(QStringLiteral("S-2"));
    // Typed in that locale's form, a period groups and a comma marks decimals: 1.250,50 stores
    // 1250.5, and 12,5 is stored as the time of this timed row.
    typeInto(form, Score, QStringLiteral("12,5"));
    typeInto(form, CashPrize, QStringLiteral("1.250,50"));
    updateAnswering(Answer::Yes);
    EXPECT_EQ(score(QStringLiteral("S-2")).value("TimeScore").toDouble(), 12.5);
    EXPECT_EQ(score(QStringLiteral("S-2")).value("AwardAmount").toDouble(), 1250.5);
}

TEST_F(UpdateScoresTest, ChecksOfTheUpdateFormStopTheUpdate)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> change;
        QString message;
    };
    // S-2 is a timed row, so a score of 0 meets the time check; the update form words some
    // messages its own way.
    const QList<Case> cases = {
        {"no event type", [](QWidget* f) { typeIntoList(comboBox(f, 1), {}); }, "Select an event type before saving! "},
        {"tomorrow", [](QWidget* f) { datePicker(f)->setDate(QDate::currentDate().addDays(1)); }, kLaterDate},
        {"time 0", [](QWidget* f) { typeInto(f, Score, QStringLiteral("0")); },
         "You can't update timed event records where there is \r\nno time or the contestant was disqualified! "},
        {"prize O", [](QWidget* f) { typeInto(f, CashPrize, QStringLiteral("$1,O00.00")); }, kBadPrize},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        loadRow(QStringLiteral("S-2"));
        testCase.change(form);
        updateAnswering(Answer::Yes);
        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(1).text, testCase.message);
        EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Error);
        // Each refused update leaves S-2's stored time as it was.
        EXPECT_FLOAT_EQ(score(QStringLiteral("S-2")).value("TimeScore").toFloat(), 8.75f);
    }
}

TEST_F(UpdateScoresTest, UpdateAndDeleteWithoutALoadedRow)
{
    MessageBox::setNextAnswer(Answer::Yes);
    // With no row loaded, Update asks the confirmation, then names the missing selection and sends
    // focus to the list.
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Select a score record from the list before saving! "));
    EXPECT_EQ(focused(), list);

    MessageBox::clearRecords();
    // Delete with nothing loaded shows nothing and removes nothing.
    click(form, QStringLiteral("cmdDelete"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(scores().size(), 4);
}

TEST_F(UpdateScoresTest, DeleteAnsweredNoKeepsTheRowAndYesRemovesIt)
{
    loadRow(QStringLiteral("S-2"));
    // No to the warning keeps the row and the loaded identifier, and says so in an information
    // box.
    MessageBox::setNextAnswer(Answer::No);
    click(form, QStringLiteral("cmdDelete"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(0).title, QStringLiteral("** WARNING **"));
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Score Record was NOT Deleted! "));
    EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Information);
    EXPECT_EQ(scores().size(), 4);
    EXPECT_EQ(loadedID(), QStringLiteral("S-2"));

    MessageBox::clearRecords();
    // Yes to the warning deletes; Yes to the follow-up question keeps the form, whose list is
    // refilled with three rows and nothing loaded.
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});
    click(form, QStringLiteral("cmdDelete"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(1).text,
              QStringLiteral("Score Record Deleted! \r\n\r\nDo you want to delete another score record? "));
    EXPECT_EQ(MessageBox::records().at(1).title, QStringLiteral("Record Removed Successfully"));
    EXPECT_EQ(scores().size(), 3);
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_TRUE(loadedID().isEmpty());
}

TEST_F(UpdateScoresTest, AfterAnUpdateAnsweredYesTheListIsRefilledAndTheFormCleared)
{
    loadRow(QStringLiteral("S-1"));
    typeInto(form, Horse, QStringLiteral("Blue Smoke"));
    // Yes to the follow-up, whose default is No, refills the list showing the new horse in column
    // 12, clears the form, and returns focus to the list.
    updateAnswering(Answer::Yes);
    ASSERT_EQ(MessageBox::records().size(), 2);
    const MessageBox::Record& record = MessageBox::records().at(1);
    EXPECT_EQ(record.text, QStringLiteral("Contestant's Score Updated! \r\n\r\nDo you want to update another score? "));
    EXPECT_EQ(record.title, QStringLiteral("Record Updated Successfully"));
    EXPECT_EQ(record.defaultAnswer, Answer::No);
    EXPECT_EQ(list->viewIndex(rowOf(QStringLiteral("S-1"))).siblingAtColumn(12).data().toString(),
              QStringLiteral("Blue Smoke"));
    EXPECT_EQ(boxTexts(form, 8), QStringList(8));
    EXPECT_TRUE(option(form, 0)->isChecked());
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_EQ(focused(), list);

    // With the form cleared, a second update finds nothing loaded and draws the selection message.
    updateAnswering(Answer::No);
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("Select a score record from the list before saving! "));

    // No after an update closes the form.
    loadRow(QStringLiteral("S-1"));
    // No to the follow-up after a real update closes the form.
    updateAnswering(Answer::No);
    processDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(UpdateScoresTest, HeaderClicksSortDatesNumbersAndAmountsByValue)
{
    ModelTesterWarnings warnings;
    // The model tester checks the model's consistency while the header clicks sort it. Problems
    // are reported as warnings, which are collected and must be empty at the end.
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(shownIDs(), QStringList({"S-1", "S-2", "S-3", "S-4"})) << "stored order until a header is clicked";
    // Clicks five pixels inside the given column's header section, at half the header's height.
    const auto clickHeader = [&](int column) {
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Amounts 1250, 300, 0, 25: as texts "$1,250.00" would come before "$300.00".
    clickHeader(10);
    // Ascending by value: 0, 25, 300, 1250. The second click reverses the order.
    EXPECT_EQ(shownIDs(), QStringList({"S-3", "S-4", "S-2", "S-1"}));
    clickHeader(10);
    EXPECT_EQ(shownIDs(), QStringList({"S-1", "S-2", "S-4", "S-3"}));
    // Dates: 6/1/26, 10/5/25, 12/24/25, 2/29/24.
    clickHeader(3);
    // S-4 comes first and S-1 last, so dates sort by value rather than as text.
    EXPECT_EQ(shownIDs(), QStringList({"S-4", "S-2", "S-3", "S-1"}));
    // Times 0, 8.75, 9.5, 0.
    clickHeader(6);
    // Two rows have time 0, so their relative order is not fixed; only the last two are compared.
    EXPECT_EQ(shownIDs().mid(2), QStringList({"S-2", "S-3"}));

    // A click on a sorted list loads the row shown there.
    clickHeader(3);
    // After re-sorting by date, the top row shown is S-4; clicking it loads S-4 with its amount,
    // so a click maps the view row to the right record.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(loadedID(), QStringLiteral("S-4"));
    EXPECT_EQ(box(form, CashPrize)->text(), QStringLiteral("$25.00"));
    EXPECT_TRUE(warnings.collected().isEmpty()) << warnings.collected().join(QLatin1Char('\n')).toStdString();
}

// The mend: the boxes without a limit of their own stop at their column's width while typing; text loaded from a
// row is shown whole even where it is longer than the box takes by typing.
TEST_F(UpdateScoresTest, BoxesStopAtTheirColumnWidthsButLoadedTextIsShownWhole)
{
    // Eighty characters exceed every limit: 35 for most boxes, 7 for the score and 16 for the
    // prize, while notes stop at 254 characters.
    const QString longText(80, QLatin1Char('w'));
    const QList<QPair<int, int>> limits = {{City, 35},      {Score, 7},       {RoughStock, 35}, {Placement, 35},
                                           {CashPrize, 16}, {OtherAward, 35}, {Horse, 35},      {Partner, 35}};
    for (const auto& [index, limit] : limits) {
        box(form, index)->clear();
        box(form, index)->setFocus();
        QTest::keyClicks(box(form, index), longText);
        EXPECT_EQ(box(form, index)->text().size(), limit) << index;
    }
    notes(form)->setFocus();
    QTest::keyClicks(notes(form), QString(300, QLatin1Char('n')));
    EXPECT_EQ(notes(form)->toPlainText().size(), 254);

    // A row written past the typing limits: its time, nine characters as text against the score
    // box's seven, loads whole and is stored unchanged by an update, as is the large amount.
    ASSERT_TRUE(addScore("S-5", "C-3", "Amy Adams", "Time", 0, 0.1234567f, 1234567, QDate(2026, 1, 2)));
    reopenForm();
    loadRow(QStringLiteral("S-5"));
    EXPECT_EQ(box(form, CashPrize)->text(), QStringLiteral("$1,234,567.00"));
    EXPECT_EQ(box(form, Score)->text(), QStringLiteral("0.1234567"));
    updateAnswering(Answer::Yes);
    EXPECT_FLOAT_EQ(score(QStringLiteral("S-5")).value("AwardAmount").toFloat(), 1234567.0f);
    EXPECT_FLOAT_EQ(score(QStringLiteral("S-5")).value("TimeScore").toFloat(), 0.1234567f);
    // Clear puts the limits back.
    typeInto(form, CashPrize, longText);
    EXPECT_EQ(box(form, CashPrize)->text().size(), 16);
}

// ---- Layout ---------------------------------------------------------------------------------------------------

namespace {
// One entry per form: its factory, the expected texts in box order, its buttons with their
// captions, and tabOrder, the object names focus should pass through with Tab.
struct ScoreFormCase {
    const char* name;
    std::function<QWidget*()> make;
    QString caption;
    QString heading;
    QStringList textLabels;
    QStringList textToolTips;
    QStringList labelToolTips;
    QStringList listToolTips;
    QList<QPair<QString, QString>> buttons;
    QStringList tabOrder;
};

QList<ScoreFormCase> scoreForms()
{
    // Points or Time beside the score comes right after it.
    const QStringList boxes = {"txtBox(0)", "txtBox(1)", "optBox(0)", "txtBox(2)", "txtBox(3)",
                               "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)", "txtBox(8)"};
    QStringList addOrder = {"cboBox(0)", "cboBox(1)", "datBox"};
    addOrder << boxes << "cmdSave"
             << "cmdClear"
             << "cmdExit";
    QStringList updateOrder = {"lvScores", "cboBox(0)", "cboBox(1)", "datBox"};
    updateOrder << boxes << "cmdSave"
                << "cmdDelete"
                << "cmdClear"
                << "cmdExit";
    // The same rough stock tool tip, used by both forms' rough stock box.
    const QString rough = " Animal name or number for rough stock events only ";
    return {
        {"add scores",
         [] { return new frmAddScores; },
         "Spurvane  -  2.2   Add Scores",
         "Add Scores / Times",
         {" * City  State/Province", " * Score (points or time)", " Rough Stock Name", " Placement Won",
          " Cash Prize Amount", " Other Award", " Horse Ridden", " Partner / Team Mate", " Notes"},
         {" City where this event occurred ", "", rough, " Place in this event (1st, 2nd, etc,) ",
          " Cash prize amount ", " Trophy, buckle, etc. ", " Name of the horse used in this event ",
          " Partner, hazer, team mate, etc. ", " Brief notes (250 characters max!) "},
         {" City where this event occurred ", "", rough, "", "", " Trophy, buckle, etc. ",
          " Name of the horse used in this event ", " Partner, hazer, team mate, etc. ",
          " Brief notes (250 characters max!)"},
         {" Select contestant's name from drop-down list ", " Select event type from drop-down list "},
         {{"cmdSave", "&Save"}, {"cmdClear", "&Clear"}, {"cmdExit", "e&Xit"}},
         addOrder},
        {"update scores",
         [] { return new frmUpdateScores; },
         "Spurvane  -  2.2   Update Scores",
         "Update Scores / Times",
         {" * City  State/Province", " * Score (points or time)", " Rough Stock Name", " * Placement",
          " Cash Prize Amount", " Other Award", " Horse Ridden", " Partner / Team Mate", " Notes"},
         {" City", "", rough, "", " Cash prize amount ", " Trophy, buckle, etc. ",
          " Name of the horse used in this event ", " Partner, hazer, team mate, etc. ",
          " Brief notes limited to 250 characters max! "},
         {"", "", " Animal name or numbe for rough stock events only ", "", "", " Trophy, buckle, etc. ",
          " Name of the horse used in this event ", " Partner, hazer, team mate, etc. ",
          " Brief notes (250 characters max!)"},
         {"", ""},
         {{"cmdSave", "&Update"}, {"cmdDelete", "&Delete"}, {"cmdClear", "&Clear"}, {"cmdExit", "e&Xit"}},
         updateOrder},
    };
}
} // namespace

class ScoreFormLayoutTest : public ProgramTest {};

TEST_F(ScoreFormLayoutTest, CaptionHeadingLabelsBuddiesToolTipsAndButtons)
{
    for (const ScoreFormCase& formCase : scoreForms()) {
        SCOPED_TRACE(formCase.name);
        // Each form is built without being shown and is owned by a unique_ptr, so it is deleted
        // before the next case.
        std::unique_ptr<QWidget> form(formCase.make());
        EXPECT_EQ(form->windowTitle(), formCase.caption);
        EXPECT_EQ(find<QLabel>(form.get(), QStringLiteral("lblHeading"))->text(), formCase.heading);
        for (int index = 0; index < formCase.textLabels.size(); ++index) {
            auto* label = find<QLabel>(form.get(), QStringLiteral("lblBox(%1)").arg(index));
            auto* control = find<QWidget>(form.get(), QStringLiteral("txtBox(%1)").arg(index));
            EXPECT_EQ(label->text(), formCase.textLabels.at(index)) << index;
            // Each numbered label must have its box as buddy, so the label's access key moves
            // focus there.
            EXPECT_EQ(label->buddy(), control) << index;
            EXPECT_EQ(control->toolTip(), formCase.textToolTips.at(index)) << index;
            EXPECT_EQ(label->toolTip(), formCase.labelToolTips.at(index)) << index;
        }
        struct OtherLabel {
            const char* name;
            const char* text;
            const char* buddy;
        };
        for (const OtherLabel& other : {OtherLabel{"lblCboBox(0)", " * Contestant", "cboBox(0)"},
                                        OtherLabel{"lblCboBox(1)", " * Event Type", "cboBox(1)"},
                                        OtherLabel{"lblDatBox", " * Event Date", "datBox"}}) {
            auto* label = find<QLabel>(form.get(), QString::fromLatin1(other.name));
            EXPECT_EQ(label->text(), QString::fromLatin1(other.text));
            ASSERT_NE(label->buddy(), nullptr);
            EXPECT_EQ(label->buddy()->objectName(), QString::fromLatin1(other.buddy));
        }
        // Both lists are editable, and each list's tool tip is the same on the list and on its
        // label.
        for (int index = 0; index < 2; ++index) {
            EXPECT_EQ(comboBox(form.get(), index)->toolTip(), formCase.listToolTips.at(index));
            EXPECT_EQ(find<QLabel>(form.get(), QStringLiteral("lblCboBox(%1)").arg(index))->toolTip(),
                      formCase.listToolTips.at(index));
            EXPECT_TRUE(comboBox(form.get(), index)->isEditable());
        }
        EXPECT_EQ(option(form.get(), 0)->text(), QStringLiteral("Points"));
        EXPECT_EQ(option(form.get(), 1)->text(), QStringLiteral("Time"));
        EXPECT_EQ(option(form.get(), 0)->toolTip(), QStringLiteral(" Click here for a points event "));
        EXPECT_EQ(option(form.get(), 1)->toolTip(), QStringLiteral(" Click here for a timed event "));
        EXPECT_EQ(box(form.get(), Score)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(box(form.get(), CashPrize)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(notes(form.get())->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        // The count of push buttons must match the expected list, so there is no extra button.
        // None is default or auto-default, which leaves Enter to the fields.
        ASSERT_EQ(buttons.size(), formCase.buttons.size());
        for (const auto& [name, caption] : formCase.buttons) {
            auto* button = find<QPushButton>(form.get(), name);
            EXPECT_EQ(button->text(), caption);
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name.toStdString();
        }
    }
}

TEST_F(ScoreFormLayoutTest, TabWalksTheFieldsWithTheOptionsBesideTheScoreThenTheButtons)
{
    for (const ScoreFormCase& formCase : scoreForms()) {
        SCOPED_TRACE(formCase.name);
        std::unique_ptr<QWidget> form(formCase.make());
        showActive(form.get());
        // Focus starts on the first name of the expected order, set as if reached by Tab.
        find<QWidget>(form.get(), formCase.tabOrder.first())->setFocus(Qt::TabFocusReason);
        // Tab leaves the date picker at once; its day, month and year are for the arrow keys.
        QStringList walked;
        // At most 40 Tab presses, enough for either order, so a chain that never reaches every
        // name still ends the loop.
        for (int step = 0; step < 40 && walked.size() < formCase.tabOrder.size(); ++step) {
            // Focus on a list's or date picker's own child widget is credited to the list or
            // picker, and a name repeated by consecutive presses is recorded once.
            QWidget* at = focused();
            if (at && qobject_cast<QComboBox*>(at->parentWidget()))
                at = at->parentWidget();
            if (at && qobject_cast<QDateEdit*>(at->parentWidget()))
                at = at->parentWidget();
            const QString name = at ? at->objectName() : QString();
            if (walked.isEmpty() || walked.last() != name)
                walked.append(name);
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        EXPECT_EQ(walked, formCase.tabOrder);
        // The two options are one group, which Tab enters at the chosen one; in the order Time follows Points.
        EXPECT_EQ(option(form.get(), 0)->nextInFocusChain(), option(form.get(), 1));
    }
}

TEST_F(ScoreFormLayoutTest, MenusOpenTheScoreFormsBehindTheirContestantCheckAndHoldEveryEntryInOrder)
{
    // A real main window. Both menus must list their entries in order, with separators shown as a
    // dash.
    frmMain window;
    window.show();
    const auto entriesOf = [&](const char* menuName) {
        QStringList captions;
        for (QAction* action : window.findChild<QMenu*>(QString::fromLatin1(menuName))->actions())
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    };
    EXPECT_EQ(entriesOf("mnuFilr"),
              QStringList({"Add New Scores / Times", "-", "Add New Contestant", "-", "Add New Address", "-",
                           "Add Money Entry", "Add Entry", "-", "e&Xit"}));
    EXPECT_EQ(entriesOf("mnuUtils"), QStringList({"Update Owner Information", "-", "Update Scores", "-",
                                                  "Update Contestants", "-", "Update Address Book", "-",
                                                  "Update Money Entries", "Update Entries", "-", "Rename Horse..."}));

    for (const auto& [item, caption] : {std::pair{"mnuFileAddScores", "Spurvane  -  2.2   Add Scores"},
                                        std::pair{"mnuUtilsUpdateScores", "Spurvane  -  2.2   Update Scores"}}) {
        SCOPED_TRACE(item);
        QAction* command = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(command, nullptr);
        // Each command is triggered twice, yet only one sub-window exists, so the second trigger
        // reuses the open form. The add form keeps a fixed size, and the update form opens at its
        // minimum.
        command->trigger();
        command->trigger();
        QPointer<QMdiSubWindow> child = window.childWindow(QString::fromLatin1(item));
        ASSERT_FALSE(child.isNull());
        EXPECT_EQ(child->windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(window.workspace()->subWindowList().size(), 1) << "one instance";
        EXPECT_FALSE(child->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The update form opens at its designed size and may grow; the add form keeps its size.
        if (qobject_cast<frmUpdateScores*>(child->widget()))
            EXPECT_EQ(child->size(), child->minimumSize());
        else
            EXPECT_EQ(child->minimumSize(), child->maximumSize());
        // Exit closes the sub-window as well, which is gone after the deferred deletes.
        click(child->widget(), QStringLiteral("cmdExit"));
        processDeletes();
        EXPECT_TRUE(child.isNull());
    }
}

class ScoreMenuWithoutContestantsTest : public OwnerlessProgramTest {};

TEST_F(ScoreMenuWithoutContestantsTest, TheScoreCommandsRefuseWithTheirWarning)
{
    frmMain window;
    window.show();
    // With no contestant stored, each score command shows its own warning and opens no sub-window.
    MessageBox::clearRecords();
    window.findChild<QAction*>(QStringLiteral("mnuFileAddScores"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuUtilsUpdateScores"))->trigger();
    EXPECT_EQ(messageTexts(),
              (QList<QPair<QString, QString>>{
                  {QStringLiteral("No Contestant Records Were Found! \r\n\r\nAdd a Contestant record before adding a "
                                  "score record! "),
                   QStringLiteral("Spurvane")},
                  {QStringLiteral("No Contestant Records Were Found! "), QStringLiteral("Spurvane")}}));
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
}
