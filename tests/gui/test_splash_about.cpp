/*
 * Checks the splash screen and the About box through child widgets found by object name. The
 * splash screen is built with a pause callback, and its load() steps the progress bar and picks a
 * picture by weekday through a date hook that tests can replace. The About box's load() returns a
 * bool and fills its labels, icon and read-only rich text. The main window's Help action opens the
 * box modally, so tests reach inside that modal loop with zero-delay timers that inspect the
 * active modal widget and close it, letting trigger() return.
 */
#include "AppPaths.h"
#include "DesktopLauncher.h"
#include "MetafilePicture.h"
#include "MetafileView.h"
#include "ModGlobal.h"
#include "ProgramTest.h"
#include "RichTextReader.h"
#include "WeekdayPictures.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

// Nine bar values and eight pauses mean one pause between each consecutive pair and none before
// the first value or after the last. Each pause also records whether the splash screen was
// visible, so the bar must run with the window already shown.
TEST_F(ProgramTest, SplashScreenRunsItsBarThroughTheEvenValuesWithAPauseBetweenEachTwo)
{
    QList<int> values;
    int pauses = 0;
    bool visibleWhilePausing = true;
    // The callback captures splash by reference while it is still being constructed; this works
    // because it is only called from load(), after construction has finished.
    frmSplash splash(nullptr, [&] {
        ++pauses;
        visibleWhilePausing = visibleWhilePausing && splash.isVisible();
    });
    auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("proBar"));
    ASSERT_NE(bar, nullptr);
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { values.append(value); });

    splash.load();

    EXPECT_EQ(values, QList<int>({0, 2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(pauses, 8);
    EXPECT_TRUE(visibleWhilePausing);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 16);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Initializing the database, please wait..."));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version: 2.2.1"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Spurvane"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Initializing..."));
    EXPECT_FALSE(splash.windowIcon().isNull());
}

TEST_F(ProgramTest, SplashScreenShowsThePictureOfTheDay)
{
    // 2024-05-09 was a Thursday, 2024-05-10 a Friday.
    for (const auto& [date, picture] : {std::pair{QDate(2024, 5, 9), "images/rodeo-012.wmf"},
                                        std::pair{QDate(2024, 5, 10), "images/rodeo-013.wmf"}}) {
        // The hook fixes the date the picture is chosen by. Two consecutive days with different
        // expected files show that the choice follows the weekday.
        WeekdayPictures::setTodayForTesting([date] { return date; });
        frmSplash splash(nullptr, [] {});
        splash.load();
        const MetafilePicture expected(AppPaths::filePath(QLatin1String(picture)));
        // This guards against a vacuous pass in which both pictures failed to load and compare
        // equal as null.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(splash.findChild<MetafileView*>(QStringLiteral("imgBox"))->picture().svg(), expected.svg())
            << picture;
    }
    WeekdayPictures::setTodayForTesting({});
}

TEST_F(ProgramTest, SplashScreenRunsEvenWithoutItsPictures)
{
    // Both files are deleted from the test's application folder. load() must still take all eight
    // pauses and fill the bar, leaving the picture view empty instead of failing.
    ASSERT_TRUE(QFile::remove(env->appFolder().filePath(QStringLiteral("images/rodeo-012.wmf"))));
    ASSERT_TRUE(QFile::remove(env->appFolder().filePath(QStringLiteral("images/rodeo-013.wmf"))));
    int pauses = 0;
    frmSplash splash(nullptr, [&] { ++pauses; });
    splash.load();
    EXPECT_EQ(pauses, 8);
    EXPECT_EQ(splash.findChild<QProgressBar*>(QStringLiteral("proBar"))->value(), 16);
    EXPECT_TRUE(splash.findChild<MetafileView*>(QStringLiteral("imgBox"))->picture().isNull());
}

TEST_F(ProgramTest, AboutBoxShowsNameVersionAboutTextAndTheMaker)
{
    // The box is built and loaded twice, so anything the first opening leaves behind that changes
    // the second shows up here.
    for (int opening = 0; opening < 2; ++opening) {
        frmAbout about;
        ASSERT_TRUE(about.load());
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Spurvane"));
        EXPECT_FALSE(about.windowIcon().isNull());
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Spurvane"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.2.1"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Quillmoor"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVisit"))->text(),
                  QStringLiteral("Click here to visit our web site at"));
        EXPECT_EQ(about.findChild<QPushButton*>(QStringLiteral("cmdQuillmoor"))->text(), QStringLiteral("Quillmoor"));
        EXPECT_EQ(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&OK"));

        auto* text = about.findChild<QTextEdit*>(QStringLiteral("rtbox"));
        EXPECT_TRUE(text->isReadOnly());
        QTextDocument expected;
        // The expected text is read from the same file the box loads, so only plain text is
        // compared, not formatting.
        ASSERT_TRUE(RichTextReader::load(AppPaths::filePath(QStringLiteral("text/About.rtf")), &expected));
        EXPECT_FALSE(expected.toPlainText().trimmed().isEmpty());
        EXPECT_EQ(text->toPlainText(), expected.toPlainText());
    }
}

TEST_F(ProgramTest, AboutBoxButtonsOpenTheWebPageWithoutClosingAndCloseOnOK)
{
    frmAbout about;
    ASSERT_TRUE(about.load());
    about.show();
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdQuillmoor")), Qt::LeftButton);
    // The launcher's recorded requests must hold exactly one entry, the page constant, and the box
    // must still be open after the click.
    EXPECT_EQ(DesktopLauncher::recordedRequests(), QStringList({QString::fromLatin1(frmAbout::kWebPage)}));
    EXPECT_TRUE(about.isVisible());

    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(ProgramTest, AboutCommandShowsTheBoxModallyOverTheMainWindowAndNothingWithoutItsIcon)
{
    frmMain window(ChildFormFactories{});
    window.show();
    QAction* about = window.findChild<QAction*>(QStringLiteral("mnuHelpAboutSpurvane"));

    QWidget* shown = nullptr;
    bool modal = false;
    QWidget* owner = nullptr;
    // trigger() blocks in the dialog's modal loop, so this zero-delay timer fires inside that
    // loop. It captures what is shown and clicks OK so that trigger() returns. If nothing modal is
    // up, shown stays null.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        modal = shown->isModal();
        owner = shown->parentWidget();
        shown->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    about->trigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(owner, &window);

    // Loading stops at the missing icon: the command shows nothing.
    ASSERT_TRUE(QFile::remove(env->appFolder().filePath(QStringLiteral("images/Quillmoor.ico"))));
    // With the icon file gone, the timer closes any modal widget it finds, so a box that is
    // wrongly shown cannot hang the test.
    QWidget* shownWithoutIcon = nullptr;
    QTimer::singleShot(0, [&] {
        shownWithoutIcon = QApplication::activeModalWidget();
        if (shownWithoutIcon)
            shownWithoutIcon->close();
    });
    about->trigger();
    // If no modal loop ran, the timer has not fired yet; processing events runs it now, so the
    // null result is really observed.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWithoutIcon, nullptr);
}

TEST_F(ProgramTest, AboutBoxOpensAtTheHeadingOfItsText)
{
    frmMain window(ChildFormFactories{});
    window.showMaximized();
    int scrolledTo = -1;
    int scrollRange = 0;
    QString firstVisibleLine;
    QString heading;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            return;
        auto* text = about->findChild<QTextEdit*>(QStringLiteral("rtbox"));
        scrolledTo = text->verticalScrollBar()->value();
        scrollRange = text->verticalScrollBar()->maximum();
        // The block under a point just inside the viewport's top-left corner is the first line
        // visible on screen.
        firstVisibleLine = text->cursorForPosition(QPoint(2, 2)).block().text();
        heading = text->document()->firstBlock().text();
        about->close();
    });
    window.findChild<QAction*>(QStringLiteral("mnuHelpAboutSpurvane"))->trigger();

    // With no scroll range, a scroll value of 0 and the heading on top would hold whatever the box
    // did, so the test needs text longer than the box.
    ASSERT_GT(scrollRange, 0) << "the About text fits its box, so where it opens cannot be seen";
    EXPECT_EQ(heading, QStringLiteral("Spurvane"));
    EXPECT_EQ(firstVisibleLine, heading);
    EXPECT_EQ(scrolledTo, 0);
}
