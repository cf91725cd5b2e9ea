// The filter box above the update forms' lists: which rows it shows, and that loading, updating and deleting act
// on the row chosen from the filtered list.
#include "test_forms_helpers.h"

#include "ChoiceListModel.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "RecordFields.h"
#include "RecordFilterModel.h"
#include "RecordListForm.h"
#include "frmUpdateAddress.h"
#include "frmUpdateContestant.h"
#include "frmUpdateScores.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTimer>

using namespace FormTest;

namespace {
RecordSetPtr records(const QList<QStringList>& rows)
{
    std::vector<QVariant> cells;
    for (const QStringList& row : rows) {
        for (const QString& text : row)
            cells.emplace_back(text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text));
    }
    return std::make_shared<RecordSet>(
        QStringList{QStringLiteral("Key"), QStringLiteral("Name"), QStringLiteral("City")}, std::move(cells));
}

QStringList shownKeys(const RecordFilterModel& filter)
{
    QStringList keys;
    for (int row = 0; row < filter.rowCount(); ++row)
        keys.append(filter.index(row, 0).data().toString());
    return keys;
}

// The contestant boxes' list: whole to the model tester, which also asks about no entry at all (as a combo box with
// none chosen does for its icon) and must get no answer and no warning.
TEST(ChoiceListModel, AnswersTheModelTesterThroughFillingAndEmptying)
{
    ModelTesterWarnings warnings;
    ChoiceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setEntries({{QStringLiteral("Sean O'Brien"), QStringLiteral("C-1")},
                      {QStringLiteral("山田 太郎"), QStringLiteral("C-2")}});
    EXPECT_EQ(model.index(1).data(Qt::UserRole).toString(), QStringLiteral("C-2"));
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_TRUE(model.removeRows(0, 2));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(warnings.collected().isEmpty()) << warnings.collected().join(u'\n').toStdString();
}

TEST(RecordFilterModel, ShowsTheRowsHoldingTheTextInAnyColumnWhateverItsCase)
{
    ModelTesterWarnings warnings;
    RecordListModel model({{QStringLiteral("Control"), QStringLiteral("Key")},
                           {QStringLiteral("Name"), QStringLiteral("Name")},
                           {QStringLiteral("City"), QStringLiteral("City")}});
    RecordFilterModel filter(&model);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setRecords(records({{"C-1", "Sean O'Brien", "Cody"},
                              {"C-2", "José Ñúñez", "Ogden"},
                              {"C-3", "山田 太郎", QString()},
                              {"C-4", "Ann Lee", "Brien Falls"}}));

    const QList<QPair<QString, QStringList>> cases = {
        {QString(), {"C-1", "C-2", "C-3", "C-4"}},
        {QStringLiteral("o'b"), {"C-1"}},
        {QStringLiteral("BRIEN"), {"C-1", "C-4"}},
        {QStringLiteral("ÑÚÑ"), {"C-2"}},
        {QStringLiteral("山田"), {"C-3"}},
        {QStringLiteral("c-"), {"C-1", "C-2", "C-3", "C-4"}},
        // Texts of two columns never run together.
        {QStringLiteral("leebrien"), {}},
        {QStringLiteral("zzz"), {}},
    };
    for (const auto& [text, expected] : cases) {
        filter.setFilterText(text);
        EXPECT_EQ(shownKeys(filter), expected) << text.toStdString();
    }

    // A refilled list keeps the filter; shown rows map back to the record model's rows.
    filter.setFilterText(QStringLiteral("brien"));
    model.setRecords(records({{"C-9", "Nobody", "Nowhere"}, {"C-1", "Sean O'Brien", "Cody"}}));
    EXPECT_EQ(shownKeys(filter), QStringList{"C-1"});
    EXPECT_EQ(filter.sourceRow(0), 1);
    EXPECT_EQ(filter.mapFromSource(model.index(0, 0)), QModelIndex());
    EXPECT_EQ(filter.mapFromSource(model.index(1, 2)), filter.index(0, 2));
    EXPECT_TRUE(warnings.collected().isEmpty()) << warnings.collected().join(u'\n').toStdString();
}

// The search text is made when a filter first needs it, from the stored values with their display forms formed once per
// distinct value (or cell by cell where values hardly repeat). Whatever the path, the rows shown must be those
// whose shown texts hold the typed text, on the first keystroke as on later ones and after a refill.
TEST(RecordFilterModel, ShowsWhatTheListShowsOnEveryKeystrokeAndAfterARefill)
{
    using Format = RecordListModel::Format;
    RecordListModel model({{QStringLiteral("Control"), QStringLiteral("Key")},
                           {QStringLiteral("Name"), QStringLiteral("Name")},
                           {QStringLiteral("Date"), QStringLiteral("Day"), Format::ShortDate},
                           {QStringLiteral("Points"), QStringLiteral("Points"), Format::Number},
                           {QStringLiteral("Amount"), QStringLiteral("Amount"), Format::Currency}});
    const QVariant none(QMetaType(QMetaType::QString));
    const auto scores = [&](int count, int seed) {
        std::vector<QVariant> cells;
        for (int n = 0; n < count; ++n) {
            cells.emplace_back(QStringLiteral("S-%1").arg(n));
            cells.emplace_back(n % 7 == 0   ? none
                               : n % 5 == 0 ? QVariant(QStringLiteral("ÉMILE Ñúñez %1").arg(n % 11))
                                            : QVariant(QStringLiteral("Rider %1 O'HARA").arg((n + seed) % 13)));
            cells.emplace_back(n % 9 == 0 ? none
                                          : QVariant(QDateTime(QDate(2024, 1, 1).addDays((n * seed) % 400), QTime())));
            // Points repeat; amounts (past the first stretch) hardly ever do.
            cells.emplace_back(n % 6 == 0 ? QVariant(qlonglong(n % 4)) : QVariant(60.0 + (n % 40) * 0.5));
            cells.emplace_back(n % 8 == 0 ? none : QVariant(n * 1.25 + seed));
        }
        return std::make_shared<RecordSet>(QStringList{QStringLiteral("Key"), QStringLiteral("Name"),
                                                       QStringLiteral("Day"), QStringLiteral("Points"),
                                                       QStringLiteral("Amount")},
                                           std::move(cells));
    };
    const auto expectedRows = [&](const QString& typed) {
        QList<int> rows;
        const QString needle = typed.toCaseFolded();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                if (model.index(row, column).data().toString().toCaseFolded().contains(needle)) {
                    rows.append(row);
                    break;
                }
            }
        }
        return rows;
    };
    const auto shownRows = [](const RecordFilterModel& filter) {
        QList<int> rows;
        for (int row = 0; row < filter.rowCount(); ++row)
            rows.append(filter.sourceRow(row));
        return rows;
    };

    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    model.setRecords(scores(5000, 3));
    RecordFilterModel filter(&model);
    const QStringList keystrokes = {QStringLiteral("é"),
                                    QStringLiteral("émile ñ"),
                                    QStringLiteral("o'h"),
                                    QStringLiteral("O'HARA"),
                                    QStringLiteral("$1,2"),
                                    QStringLiteral("62.5"),
                                    QStringLiteral("/24"),
                                    QStringLiteral("s-49"),
                                    QStringLiteral("s-4"),
                                    QStringLiteral("s"),
                                    QString()};
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& typed : keystrokes) {
            filter.setFilterText(typed);
            const QList<int> expected = expectedRows(typed);
            EXPECT_EQ(shownRows(filter), expected) << typed.toStdString() << " in pass " << pass;
            EXPECT_FALSE(typed.size() > 1 && expected.isEmpty()) << "the case shows nothing: " << typed.toStdString();
        }
        // Refilled with other values while a filter is set.
        filter.setFilterText(QStringLiteral("$1,2"));
        model.setRecords(scores(3000, 7));
        EXPECT_EQ(shownRows(filter), expectedRows(QStringLiteral("$1,2")));
    }
    QLocale::setDefault(previousLocale);
}

// Replaces the filter box's text by typing, as a user does.
void typeFilter(QWidget* form, const QString& text)
{
    QLineEdit* filter = find<QLineEdit>(form, QStringLiteral("txtFilter"));
    filter->setFocus();
    filter->selectAll();
    QTest::keyClick(filter, Qt::Key_Delete);
    typeText(filter, text);
}

class ContestantFilterTest : public UpdateFormFixture<frmUpdateContestant> {
protected:
    void seed() override
    {
        for (const auto& [id, first, last] : {std::tuple{"C-2", "Sean", "O'Hara"}, std::tuple{"C-3", "Ann", "Lee"},
                                              std::tuple{"C-4", "Bo", "Hart"}, std::tuple{"C-5", "Kim", "Harrow"}}) {
            ASSERT_TRUE(env->addContestant(QString::fromUtf8(id), QString::fromUtf8(first), QString::fromUtf8(last)));
        }
    }
    QString listName() const override { return QStringLiteral("lvContestant"); }
};

TEST_F(ContestantFilterTest, TypingFiltersTheListLiveAndTheLabelLeadsToTheBox)
{
    auto* label = find<QLabel>(form, QStringLiteral("lblFilter"));
    EXPECT_EQ(label->buddy(), find<QLineEdit>(form, QStringLiteral("txtFilter")));
    EXPECT_EQ(focused(), list) << "the form still opens on its list";

    typeFilter(form, QStringLiteral("HAR"));
    EXPECT_EQ(shownIDs(), QStringList({"C-2", "C-4", "C-5"}));
    typeText(find<QLineEdit>(form, QStringLiteral("txtFilter")), QStringLiteral("r"));
    EXPECT_EQ(shownIDs(), QStringList({"C-5"}));
    typeFilter(form, QString());
    EXPECT_EQ(shownIDs().size(), 5) << "the owner's entry and the four contestants";
}

TEST_F(ContestantFilterTest, UpdateAndDeleteActOnTheRowChosenFromTheFilteredList)
{
    typeFilter(form, QStringLiteral("hart"));
    ASSERT_EQ(shownIDs(), QStringList{"C-4"});
    clickRow(list, 0);
    ASSERT_EQ(loadedID(), QStringLiteral("C-4"));
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Bo"));

    typeInto(form, 2, QStringLiteral("Hartley"));
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    click(form, QStringLiteral("cmdSave"));
    const RecordSetPtr stored = objRodeo->LoadContestants();
    EXPECT_EQ(onlyRow(stored, QStringLiteral("ContestantID"), QStringLiteral("C-4")).value("LName").toString(),
              QStringLiteral("Hartley"));
    EXPECT_EQ(onlyRow(stored, QStringLiteral("ContestantID"), QStringLiteral("C-2")).value("LName").toString(),
              QStringLiteral("O'Hara"));
    // The refilled list keeps the filter.
    EXPECT_EQ(shownIDs(), QStringList{"C-4"});

    typeFilter(form, QStringLiteral("lee"));
    ASSERT_EQ(shownIDs(), QStringList{"C-3"});
    clickRow(list, 0);
    ASSERT_EQ(loadedID(), QStringLiteral("C-3"));
    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    click(form, QStringLiteral("cmddelete"));
    const RecordSetPtr after = objRodeo->LoadContestants();
    EXPECT_TRUE(rowsWhere(after, QStringLiteral("ContestantID"), QStringLiteral("C-3")).isEmpty());
    EXPECT_EQ(after->rowCount(), 4);
}

class AddressFilterTest : public UpdateFormFixture<frmUpdateAddress> {
protected:
    void seed() override
    {
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Zoë"), QStringLiteral("Quill")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-2"), QStringLiteral("Ann"), QStringLiteral("Lee")));
    }
    QString listName() const override { return QStringLiteral("lvAddress"); }
};

TEST_F(AddressFilterTest, CharacterKeysLoadTheChosenRowOfTheFilteredList)
{
    QLineEdit* filter = find<QLineEdit>(form, QStringLiteral("txtFilter"));
    filter->setFocus();
    typeText(filter, QStringLiteral("ZOË"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(loadedID(), QStringLiteral("A-1"));
    EXPECT_EQ(box(form, 2)->text(), QStringLiteral("Quill"));
}

class ScoreFilterTest : public UpdateFormFixture<frmUpdateScores> {
protected:
    void seed() override
    {
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
        addScore("S-1", "C-3", "Amy Adams", 72.5f, 1250, QDate(2026, 6, 1), "Cody, WY");
        addScore("S-2", "C-2", "Zed Zane", 80, 300, QDate(2025, 10, 5), "Pecos, TX");
        addScore("S-3", "C-2", "Zed Zane", 77, 0, QDate(2025, 12, 24), "Reno, NV");
        addScore("S-4", "C-2", "Zed Zane", 81, 0, QDate(2024, 2, 29), "Ogden, UT");
    }
    QString listName() const override { return QStringLiteral("lvScores"); }

    void addScore(const char* id, const char* contestantID, const char* name, float points, float amount,
                  const QDate& day, const char* city)
    {
        QStringList text(13);
        text[0] = QString::fromUtf8(name);
        text[1] = QStringLiteral("Bull Riding");
        text[2] = QString::fromUtf8(city);
        text[9] = QStringLiteral("Points");
        text[10] = QString::fromUtf8(id);
        text[11] = QString::fromUtf8(contestantID);
        ASSERT_TRUE(env->rodeo()->AddScore(text, points, 0, amount, QDateTime(day, QTime())));
    }
};

TEST_F(ScoreFilterTest, TheScoreListFiltersOnWhatItShowsAndActsOnTheChosenRowWhenSorted)
{
    // Amounts and dates are found as the list shows them.
    typeFilter(form, QStringLiteral("$1,250"));
    EXPECT_EQ(shownIDs(), QStringList{"S-1"});
    typeFilter(form, QStringLiteral("pecos"));
    EXPECT_EQ(shownIDs(), QStringList{"S-2"});

    // Filtered and sorted by date, newest first: the first row shown is S-3.
    typeFilter(form, QStringLiteral("zane"));
    list->header()->setSortIndicator(3, Qt::DescendingOrder);
    ASSERT_EQ(shownIDs(), QStringList({"S-3", "S-2", "S-4"}));
    clickRow(list, 0);
    ASSERT_EQ(loadedID(), QStringLiteral("S-3"));

    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    click(form, QStringLiteral("cmdDelete"));
    const RecordSetPtr left = objRodeo->LoadScores();
    EXPECT_TRUE(rowsWhere(left, QStringLiteral("ScoreID"), QStringLiteral("S-3")).isEmpty());
    EXPECT_EQ(left->rowCount(), 3);
    // The refilled list keeps the filter and the order.
    EXPECT_EQ(shownIDs(), QStringList({"S-2", "S-4"}));
}

// The update scores list on more scores than its first stretch: it reads the rest between events.
class ScoreLoadingTest : public UpdateFormFixture<frmUpdateScores> {
protected:
    static constexpr int kScores = 650;

    void seed() override
    {
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Zed"), QStringLiteral("Zane")));
        // In one transaction: hundreds of separate operations would make the test slow.
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        bool ok = connection.open() && connection.beginTrans();
        for (int n = 1; ok && n <= kScores; ++n) {
            const QVariantList values = {
                QStringLiteral("C-2"),
                n % 9 == 0 ? QStringLiteral("Émile Ñúñez") : QStringLiteral("Zed Zane"),
                n % 2 == 0 ? QStringLiteral("Bull Riding") : QStringLiteral("Barrel Racing"),
                QStringLiteral("Town %1").arg(n % 17),
                n % 5 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("Horse %1").arg(n)),
                n % 3 == 0 ? QStringLiteral("Time") : QStringLiteral("Points"),
                60.0 + (n % 40) * 0.5,
                n * 1.25,
                QStringLiteral("S-%1").arg(n),
                QDate(2024, 1, 1).addDays(n % 400).toString(Qt::ISODate) + QStringLiteral("T00:00:00"),
            };
            ok = connection.execute(QStringLiteral("INSERT INTO tblScores (ContestantID, Contestant, EventType, City, "
                                                   "Horse, ScoreType, PointScore, AwardAmount, ScoreID, EventDate) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                                    values);
        }
        ASSERT_TRUE(ok && connection.commitTrans()) << connection.lastError().description.toStdString();
        connection.close();
    }
    QString listName() const override { return QStringLiteral("lvScores"); }

    // Short stretches, so that a few hundred scores arrive in many of them and some are read before the list
    // shows them.
    void SetUp() override
    {
        RecordListForm::setStretchRowsForTesting(20, 48);
        UpdateFormFixture::SetUp();
    }

    void TearDown() override
    {
        RecordListForm::holdLoaderForTesting(false);
        RecordListForm::setStretchRowsForTesting(0, 0);
        UpdateFormFixture::TearDown();
    }

    // How many of this process's open files are the record book: the connections open on it.
    int openBookFiles() const
    {
        const QString book =
            QFileInfo(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb"))).canonicalFilePath();
        int open = 0;
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System))
            open += descriptor.symLinkTarget() == book ? 1 : 0;
        return open;
    }

    // Opens the form again with the loader held after its first stretch.
    void reopenHeld()
    {
        RecordListForm::holdLoaderForTesting(true);
        reopenForm();
        ASSERT_TRUE(form->isLoading());
        ASSERT_GT(model()->rowCount(), 0);
        ASSERT_LT(model()->rowCount(), kScores);
    }

    void releaseAndWait()
    {
        RecordListForm::holdLoaderForTesting(false);
        QSignalSpy loaded(form.data(), &RecordListForm::listLoaded);
        if (form->isLoading()) {
            ASSERT_TRUE(loaded.wait(10000));
        }
    }

    QLineEdit* filterBox() const { return find<QLineEdit>(form, QStringLiteral("txtFilter")); }
};

// What the list shows once whole is what a list filled from every score in one read shows: same rows, same order,
// same texts in every column.
TEST_F(ScoreLoadingTest, TheWholeListEqualsOneReadOfEveryScore)
{
    releaseAndWait();
    ASSERT_FALSE(form->isLoading());
    RecordListModel whole(RecordFields::scoreColumns());
    whole.setRecords(objRodeo->LoadScores());
    ASSERT_EQ(whole.rowCount(), kScores);
    ASSERT_EQ(model()->rowCount(), whole.rowCount());
    ASSERT_EQ(list->model()->rowCount(), whole.rowCount());
    for (int row = 0; row < whole.rowCount(); ++row) {
        for (int column = 0; column < whole.columnCount(); ++column) {
            ASSERT_EQ(model()->index(row, column).data(), whole.index(row, column).data())
                << "row " << row << " column " << column;
            ASSERT_EQ(list->model()->index(row, column).data(), whole.index(row, column).data())
                << "shown row " << row << " column " << column;
        }
    }
    EXPECT_TRUE(filterBox()->placeholderText().isEmpty());
    // The whole list gives back the connection its stretches shared.
    EXPECT_EQ(openBookFiles(), 0);
}

// While rows arrive the list says so; a filter typed meanwhile waits and applies once the list is whole; a header
// click does not sort a part of the list.
TEST_F(ScoreLoadingTest, AFilterTypedWhileLoadingAppliesOnceTheListIsWhole)
{
    reopenHeld();
    const int firstRows = model()->rowCount();
    EXPECT_TRUE(filterBox()->placeholderText().startsWith(QStringLiteral("Loading scores")))
        << filterBox()->placeholderText().toStdString();
    typeFilter(form, QStringLiteral("ñúñ"));
    EXPECT_EQ(list->model()->rowCount(), firstRows);
    EXPECT_FALSE(list->isSortingEnabled());

    releaseAndWait();
    QStringList expected;
    for (int n = 9; n <= kScores; n += 9)
        expected.append(QStringLiteral("S-%1").arg(n));
    EXPECT_EQ(shownIDs(), expected);
    EXPECT_TRUE(list->isSortingEnabled());
    EXPECT_TRUE(filterBox()->placeholderText().isEmpty());
}

// A row loaded, updated or deleted while rows are still arriving is the row the user picked.
TEST_F(ScoreLoadingTest, LoadUpdateAndDeleteWhileLoadingActOnThePickedRow)
{
    reopenHeld();
    clickRow(list, 4);
    ASSERT_EQ(loadedID(), QStringLiteral("S-5"));
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Town 5"));

    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    click(form, QStringLiteral("cmdDelete"));
    RecordSetPtr left = objRodeo->LoadScores();
    EXPECT_TRUE(rowsWhere(left, QStringLiteral("ScoreID"), QStringLiteral("S-5")).isEmpty());
    EXPECT_EQ(left->rowCount(), kScores - 1);

    // The refilled list is arriving again (still held); update the row now fourth.
    ASSERT_TRUE(form->isLoading());
    clickRow(list, 3);
    ASSERT_EQ(loadedID(), QStringLiteral("S-4"));
    box(form, 0)->setText(QStringLiteral("Elko, NV"));
    MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::No});
    click(form, QStringLiteral("cmdSave"));
    const QList<Row> updated = rowsWhere(objRodeo->LoadScores(), QStringLiteral("City"), QStringLiteral("Elko, NV"));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.first().value(QStringLiteral("ScoreID")).toString(), QStringLiteral("S-4"));
}

// Closing the form while rows arrive stops the reading at once: the form and its rows go, and the released loader
// reads nothing more.
// Releasing the record book's readers, as a restore does before it replaces the file, closes the connection a
// list is reading its stretches on; the list goes on, on a fresh connection, and ends whole.
TEST_F(ScoreLoadingTest, ReleasingTheBooksReadersClosesTheListsConnection)
{
    reopenHeld();
    ASSERT_EQ(openBookFiles(), 1);
    ReleaseRecordBookReaders();
    EXPECT_EQ(openBookFiles(), 0);
    releaseAndWait();
    EXPECT_EQ(model()->rowCount(), kScores);
    EXPECT_EQ(openBookFiles(), 0);
}

TEST_F(ScoreLoadingTest, ClosingWhileLoadingEndsCleanly)
{
    reopenHeld();
    QPointer<RecordListModel> rows = model();
    QPointer<QTimer> loader = form->findChild<QTimer*>();
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->isActive());
    ASSERT_EQ(openBookFiles(), 1) << "the stretches read so far share one open connection";
    form->close();
    processDeletes();
    EXPECT_EQ(openBookFiles(), 0);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(rows.isNull());
    EXPECT_TRUE(loader.isNull());
    // Lifting the hold afterwards wakes nothing that reads the book again.
    RecordListForm::holdLoaderForTesting(false);
    processDeletes();
    EXPECT_EQ(openBookFiles(), 0);
    list = nullptr;
}
} // namespace
