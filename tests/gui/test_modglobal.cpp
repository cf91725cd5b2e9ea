/*
 * Tests the shared program helpers: trimming text boxes in a window, closing the global record
 * set, a pause loop driven by a replaceable clock, shutting down the data component, and creating
 * a rodeo object on the test database or failing to when the events library can't be used. The
 * ProgramTest fixture supplies env and objRodeo, while the plain TEST cases build their own state.
 * The Pause test puts in its own clock and restores the default at its end.
 */
#include "AppPaths.h"
#include "EventsLibrary.h"
#include "LibraryPrompt.h"
#include "ModGlobal.h"
#include "ProgramTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(TrimTextBoxes, RemovesOnlyBlanksAtBothEndsOfEveryTextBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(QStringLiteral("  Casey Tibbs  "));
    auto* tabbed = new QLineEdit(QStringLiteral("\tJim Shoulders "));
    auto* inner = new QLineEdit(QStringLiteral("Larry  Mahan"));
    auto* notes = new QTextEdit;
    notes->setPlainText(QStringLiteral("  first line\nsecond line\n  "));
    auto* plain = new QPlainTextEdit(QStringLiteral(" bronc \n"));
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("  Bareback  "));
    auto* date = new QDateEdit;
    for (QWidget* control : {static_cast<QWidget*>(name), static_cast<QWidget*>(tabbed), static_cast<QWidget*>(inner),
                             static_cast<QWidget*>(notes), static_cast<QWidget*>(plain), static_cast<QWidget*>(combo),
                             static_cast<QWidget*>(date)})
        layout->addWidget(control);

    TrimTextBoxes(&window);

    EXPECT_EQ(name->text(), QStringLiteral("Casey Tibbs"));
    // A leading tab counts as text here, so only the trailing space is removed.
    EXPECT_EQ(tabbed->text(), QStringLiteral("\tJim Shoulders"));
    EXPECT_EQ(inner->text(), QStringLiteral("Larry  Mahan"));
    // Only spaces at the very ends go: the final newline stays once the two spaces after it are
    // removed.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("first line\nsecond line\n"));
    // The space before the newline is kept because it is not at the end.
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("bronc \n"));
    // A combo box is not a text box, even though it edits through one.
    EXPECT_EQ(combo->currentText(), QStringLiteral("  Bareback  "));
}

TEST(TrimTextBoxes, BlankOnlyTextBecomesEmpty)
{
    QWidget window;
    auto* blanks = new QLineEdit(QStringLiteral("    "), &window);
    TrimTextBoxes(&window);
    EXPECT_TRUE(blanks->text().isEmpty());
}

TEST(CloseRecordset, ClosesAndEmptiesAndIsHarmlessTwice)
{
    auto recordSet = std::make_shared<RecordSet>(QStringList{QStringLiteral("ID")},
                                                 std::vector<QVariant>{QVariant(QStringLiteral("C-1"))});
    // rsData is global, so the test keeps its own pointer to check the record set after the global
    // is cleared.
    rsData = recordSet;
    CloseRecordset();
    EXPECT_EQ(rsData, nullptr);
    EXPECT_FALSE(recordSet->isOpen());
    // A second call, with rsData already null, must leave it null and not fail.
    CloseRecordset();
    EXPECT_EQ(rsData, nullptr);
}

TEST(Pause, StopsOnlyWhenMoreThanTheGivenSecondsHavePassedAndHandlesEventsMeanwhile)
{
    struct Case {
        qint16 seconds;
        QList<qint64> clock;
        int expectedReadings;
    };
    // The first reading is the start; each later one is compared with it.
    const QList<Case> cases = {
        {0, {100, 100, 100, 101}, 4},
        {2, {100, 101, 102, 102, 103}, 5},
        {0, {100, 101}, 2},
    };
    for (const Case& testCase : cases) {
        int readings = 0;
        // Each call returns the next reading and repeats the last one once the list runs out,
        // while readings counts the calls. In the second case the start is 100, readings 101, 102
        // and 102 are not more than 2 past it, and 103 ends the pause on the fifth reading.
        setPauseClockForTesting([&] { return testCase.clock.at(qMin(readings++, testCase.clock.size() - 1)); });
        bool eventHandled = false;
        // A zero-delay timer fires only if Pause handles events while it waits, so this is checked
        // only where the loop reads the clock more than twice.
        QTimer::singleShot(0, [&] { eventHandled = true; });
        EXPECT_TRUE(Pause(testCase.seconds));
        EXPECT_EQ(readings, testCase.expectedReadings) << "Pause(" << testCase.seconds << ")";
        if (testCase.expectedReadings > 2) {
            EXPECT_TRUE(eventHandled);
        }
    }
    // An empty function puts the default clock back for later tests.
    setPauseClockForTesting({});
}

TEST_F(ProgramTest, ShutDownReleasesTheDataComponentAndReturnsToTheApplicationFolder)
{
    QTemporaryDir elsewhere;
    // Moving the working folder away lets the test see that ShutDown changes back to the
    // application folder.
    QDir::setCurrent(elsewhere.path());
    ASSERT_NE(objRodeo, nullptr);
    ShutDown();
    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_TRUE(shutDownHasRun());
    EXPECT_EQ(objRodeo, nullptr);
    EXPECT_EQ(QDir::current().canonicalPath(), env->appFolder().path());
}

TEST_F(ProgramTest, NewRodeoWorksOnTheTemporaryDatabase)
{
    const auto first = NewRodeo();
    ASSERT_NE(first, nullptr);
    RecordSetPtr owner = first->LoadConfig();
    ASSERT_NE(owner, nullptr);
    // BOF and EOF both true would mean no rows.
    EXPECT_FALSE(owner->isBOF() && owner->isEOF());
    EXPECT_EQ(owner->field(QStringLiteral("LName")).toString(), QStringLiteral("Whitfield"));
}

TEST(EventsLibrary, ALibraryThatCannotBeUsedFailsWithANumberAndADescription)
{
    ProgramTestEnvironment environment;
    QTemporaryDir libraryFolder;
    // The folder starts empty, so the first case finds no library file at all.
    AppPaths::setLibraryFolderForTesting(libraryFolder.path());
    const QString libraryFile = QDir(libraryFolder.path()).filePath(QStringLiteral("libevents.so"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        qint32 number;
        QString descriptionStart;
    };
    const QList<Case> cases = {
        {"missing", [] {}, 48, QStringLiteral("Error in loading DLL")},
        {"broken",
         [&] {
             QFile file(libraryFile);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a shared library");
         },
         48, QStringLiteral("Error in loading DLL")},
        {"without entry point",
         [&] {
             QFile::remove(libraryFile);
             ASSERT_TRUE(QFile::copy(QStringLiteral(NO_FACTORY_LIBRARY), libraryFile));
         },
         453, QStringLiteral("Can't find DLL entry point createRodeo")},
    };
    for (const Case& testCase : cases) {
        // Each prepare builds on the one before: nothing, then a file that is not a library, then
        // a real library lacking createRodeo.
        testCase.prepare();
        ProgramError error;
        EXPECT_EQ(EventsLibrary::create(LibraryPrompt::instance(), &error), nullptr) << testCase.name;
        EXPECT_EQ(error.number, testCase.number) << testCase.name;
        EXPECT_TRUE(error.description.startsWith(testCase.descriptionStart))
            << testCase.name << ": " << error.description.toStdString();
        // NewRodeo must also give null while the library can't be used.
        EXPECT_EQ(NewRodeo(), nullptr) << testCase.name;
    }
}
