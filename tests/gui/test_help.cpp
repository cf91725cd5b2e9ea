// The help window: the compiled help file read through chmlib, its contents, index, search, links and pictures,
// F1 on the form in use, and the message when the help file cannot be read.
#include "HelpBook.h"
#include "HelpBrowser.h"
#include "HelpPages.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "ModMain.h"
#include "ProgramTest.h"
#include "frmAddConfig.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
QStringList names(const std::vector<HelpBook::Entry>& entries)
{
    QStringList found;
    for (const HelpBook::Entry& entry : entries)
        found.append(entry.name);
    return found;
}

class HelpTest : public ProgramTest {
protected:
    QString helpFile() const { return env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")); }

    // Opens the help window as the Help command does.
    frmHelp* openHelp(const QString& page = {})
    {
        HelpViewer::setHelpFile(helpFile());
        HelpViewer::showHelp(page);
        auto* window = qobject_cast<frmHelp*>(HelpViewer::window());
        EXPECT_NE(window, nullptr) << "no help window";
        return window;
    }

    template <class Control> static Control* control(QWidget* window, const char* name)
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    // Clicks the link with the given target where it is drawn on the page.
    static void clickLink(HelpBrowser* browser, const QString& target)
    {
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (!format.isAnchor() || !format.anchorHref().contains(target))
                    continue;
                QTextCursor cursor(browser->document());
                cursor.setPosition(fragment.fragment().position() + 1);
                browser->ensureCursorVisible();
                browser->setTextCursor(cursor);
                browser->ensureCursorVisible();
                const QPoint at = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        ADD_FAILURE() << "no link to " << target.toStdString();
    }
};
} // namespace

TEST_F(HelpTest, TheHelpFileIsReadAsABookWithContentsIndexAndTitle)
{
    HelpBook book;
    ASSERT_TRUE(book.open(helpFile()));
    EXPECT_EQ(book.title(), QStringLiteral("Spurvane Help"));
    EXPECT_EQ(book.defaultPage(), QStringLiteral("welcome.html"));

    const auto& contents = book.contents();
    EXPECT_EQ(
        names(contents),
        QStringList({QStringLiteral("Welcome to Spurvane"), QStringLiteral("The owner at first start"),
                     QStringLiteral("Your records"), QStringLiteral("Working with windows"),
                     QStringLiteral("Copies, spreadsheets and finding a record"),
                     QStringLiteral("Where your data is kept"), QStringLiteral("Changing the database password")}));
    ASSERT_EQ(contents.size(), 7u);
    EXPECT_TRUE(contents[2].page.isEmpty()) << "a heading without a page";
    EXPECT_EQ(names(contents[2].children),
              QStringList({QStringLiteral("Contestants"), QStringLiteral("Scores and times"),
                           QStringLiteral("The address book"), QStringLiteral("Reports")}));
    EXPECT_EQ(contents[2].children[0].page, QStringLiteral("contestants.html"));

    const auto& index = book.index();
    const auto password = std::find_if(index.cbegin(), index.cend(),
                                       [](const auto& entry) { return entry.name == "password, changing"; });
    ASSERT_NE(password, index.cend());
    EXPECT_EQ(password->page, QStringLiteral("database-password.html"));

    // Every page the contents and index name is in the file.
    for (const auto* list : {&contents, &contents[2].children, &index}) {
        for (const auto& entry : *list) {
            if (!entry.page.isEmpty()) {
                // An entry may point into a page ("reports.html#season-earnings").
                EXPECT_TRUE(book.hasFile(entry.page.section(QLatin1Char('#'), 0, 0))) << entry.page.toStdString();
            }
        }
    }
}

TEST(HelpSitemap, NestedListsEntitiesAndOddMarkupAreRead)
{
    const QByteArray sitemap = R"(<HTML><BODY><ul>
        <li><object type="text/sitemap"><param name="Name" value="Tom &amp; Jerry"><param name="Local" value="/a.html"></object>
        <UL><LI><OBJECT type="text/sitemap"><PARAM NAME="name" VALUE='Inner'><param name="Local" value="b.html#part"></OBJECT></UL>
        <li><object type="text/site properties"><param name="Name" value="not an entry"></object>
        <li><object type="text/sitemap"><param name="Local" value="nameless.html"></object>
        <li><object type="text/sitemap"><param name=Name value=Last></object>
        </ul></BODY></HTML>)";
    const auto entries = HelpBook::readSitemap(sitemap);
    ASSERT_EQ(names(entries), QStringList({QStringLiteral("Tom & Jerry"), QStringLiteral("Last")}));
    EXPECT_EQ(entries[0].page, QStringLiteral("a.html"));
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, QStringLiteral("Inner"));
    EXPECT_EQ(entries[0].children[0].page, QStringLiteral("b.html#part"));
    EXPECT_TRUE(entries[1].page.isEmpty());
    EXPECT_TRUE(HelpBook::readSitemap("no markup at all").empty());
}

TEST_F(HelpTest, OpeningTheHelpListsTheContentsAndFollowsItAndTheLinks)
{
    frmHelp* window = openHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Spurvane Help"));
    EXPECT_EQ(window->currentPage(), QStringLiteral("welcome.html"));

    auto* tree = control<QTreeWidget>(window, "tvContents");
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Welcome to Spurvane"));
    QTreeWidgetItem* records = tree->topLevelItem(2);
    ASSERT_EQ(records->childCount(), 4);
    QTreeWidgetItem* scores = records->child(1);
    EXPECT_EQ(scores->text(0), QStringLiteral("Scores and times"));
    tree->setCurrentItem(scores);
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));

    // The page's own link to the contestants page, clicked where it is drawn.
    auto* browser = control<HelpBrowser>(window, "txtPage");
    window->resize(1000, 700);
    QApplication::processEvents();
    clickLink(browser, QStringLiteral("contestants.html"));
    EXPECT_EQ(window->currentPage(), QStringLiteral("contestants.html"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Correcting or deleting a contestant")));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Contestants")) << "the tree follows the page";

    control<QAbstractButton>(window, "cmdBack")->click();
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));
    control<QAbstractButton>(window, "cmdHome")->click();
    EXPECT_EQ(window->currentPage(), QStringLiteral("welcome.html"));
}

TEST_F(HelpTest, PagesShowTheirPicturesAndStyleFromTheHelpFile)
{
    frmHelp* window = openHelp(QStringLiteral("first-start.html"));
    ASSERT_NE(window, nullptr);
    auto* browser = control<HelpBrowser>(window, "txtPage");
    QString picture;
    for (QTextBlock block = browser->document()->begin(); block.isValid() && picture.isEmpty(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                picture = fragment.fragment().charFormat().toImageFormat().name();
        }
    }
    ASSERT_EQ(picture, QStringLiteral("images/owner-form.png"));
    const QVariant bytes = browser->loadResource(QTextDocument::ImageResource, QUrl(picture));
    const QImage image = QImage::fromData(bytes.toByteArray());
    EXPECT_EQ(image.size(), QSize(404, 473));
    const QString style = browser->loadResource(QTextDocument::StyleSheetResource, QUrl("spurvane.css")).toString();
    EXPECT_TRUE(style.contains(QStringLiteral("h1"))) << "the page's style sheet comes from the help file";
    // Nothing outside the help file is read, whatever a page names.
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("../../etc/passwd")).isValid());
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());
}

TEST_F(HelpTest, TheIndexFindsAKeywordAsItIsTyped)
{
    frmHelp* window = openHelp();
    ASSERT_NE(window, nullptr);
    auto* keyword = control<QLineEdit>(window, "txtIndex");
    auto* index = control<QListWidget>(window, "lstIndex");
    QTest::keyClicks(keyword, QStringLiteral("passw"));
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("password, changing"));
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), QStringLiteral("database-password.html"));

    keyword->clear();
    QTest::keyClicks(keyword, QStringLiteral("Windows, ARR"));
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("windows, arranging"));
    index->itemClicked(index->currentItem());
    EXPECT_EQ(window->currentPage(), QStringLiteral("windows.html"));
}

TEST_F(HelpTest, SearchFindsThePagesHoldingEveryWord)
{
    frmHelp* window = openHelp();
    ASSERT_NE(window, nullptr);
    auto* words = control<QLineEdit>(window, "txtSearch");
    auto* results = control<QListWidget>(window, "lstSearch");
    auto* search = control<QPushButton>(window, "cmdSearch");

    struct Case {
        const char* words;
        QStringList titles;
    };
    const QList<Case> cases = {
        // Only the scores page speaks of the hazer; any case.
        {"HAZER", {QStringLiteral("Scores and times")}},
        // Both words on one page; each alone would find more.
        {"USB  stick", {QStringLiteral("Where your data is kept")}},
        // Whole words only: "haze" is not "hazer".
        {"haze", {QStringLiteral("No page holds these words.")}},
    };
    for (const Case& test : cases) {
        words->setText(QString::fromUtf8(test.words));
        search->click();
        QStringList shown;
        for (int row = 0; row < results->count(); ++row)
            shown.append(results->item(row)->text());
        EXPECT_EQ(shown, test.titles) << test.words;
    }

    words->setText(QStringLiteral("hazer"));
    QTest::keyClick(words, Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    results->itemClicked(results->item(0));
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));
}

TEST_F(HelpTest, F1OnAFormInTheMainWindowOpensThatFormsPage)
{
    ASSERT_TRUE(Main());
    auto* mainWindow = qobject_cast<frmMain*>(QApplication::activeWindow());
    if (!mainWindow) {
        for (QWidget* window : QApplication::topLevelWidgets())
            mainWindow = mainWindow ? mainWindow : qobject_cast<frmMain*>(window);
    }
    ASSERT_NE(mainWindow, nullptr);
    QApplication::setActiveWindow(mainWindow);

    // F1 with no form open: the main window's page.
    QTest::keyClick(mainWindow, Qt::Key_F1);
    auto* help = qobject_cast<frmHelp*>(HelpViewer::window());
    ASSERT_NE(help, nullptr) << "F1 did not open the help";
    EXPECT_EQ(help->currentPage(), QStringLiteral("welcome.html"));

    struct Case {
        const char* menuItem;
        const char* page;
    };
    for (const Case& test :
         {Case{"mnuUtilsUpdateContestant", "contestants.html"}, Case{"mnuFileAddAddress", "address-book.html"},
          Case{"mnuUtilsUpdateProfile", "first-start.html"}}) {
        mainWindow->findChild<QAction*>(QString::fromLatin1(test.menuItem))->trigger();
        QMdiSubWindow* child = mainWindow->childWindow(QString::fromLatin1(test.menuItem));
        ASSERT_NE(child, nullptr) << test.menuItem;
        QApplication::setActiveWindow(mainWindow);
        auto* box = child->widget()->findChild<QLineEdit*>(QStringLiteral("txtBox(0)"));
        ASSERT_NE(box, nullptr) << test.menuItem;
        box->setFocus();
        const QString typed = box->text();
        QTest::keyClick(box, Qt::Key_F1);
        ASSERT_EQ(HelpViewer::window(), help) << "one help window serves every form";
        EXPECT_EQ(help->currentPage(), QString::fromLatin1(test.page)) << test.menuItem;
        EXPECT_EQ(box->text(), typed) << "the key reaches no text box";
    }
    // F1 inside the help window leaves it on its page.
    QTest::keyClick(help->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_F1);
    EXPECT_EQ(help->currentPage(), QStringLiteral("first-start.html"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(HelpTest, F1InTheModalOwnerFormOpensAHelpWindowTheUserCanReach)
{
    HelpViewer::setHelpFile(helpFile());
    frmAddConfig ownerForm;
    QPointer<frmHelp> help;
    bool blocked = true;
    QString page;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(ownerForm.findChild<QLineEdit*>(QStringLiteral("txtBox(0)")), Qt::Key_F1);
        help = qobject_cast<frmHelp*>(HelpViewer::window());
        // A window belonging to the modal dialog takes input; any other window is blocked.
        blocked = !help || help->window()->parentWidget() != &ownerForm;
        page = help ? help->currentPage() : QString();
        ownerForm.done(0);
    });
    ownerForm.exec();
    EXPECT_FALSE(blocked);
    EXPECT_EQ(page, QStringLiteral("first-start.html"));
}

TEST_F(HelpTest, AHelpFileThatCannotBeReadIsReportedInsteadOfNothing)
{
    QFile broken(env->appFolder().filePath(QStringLiteral("Help/broken.chm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();

    for (const QString& file : {env->appFolder().filePath(QStringLiteral("Help/missing.chm")), broken.fileName()}) {
        MessageBox::clearRecords();
        HelpViewer::setHelpFile(file);
        HelpViewer::showHelp();
        EXPECT_EQ(HelpViewer::window(), nullptr);
        ASSERT_EQ(MessageBox::records().size(), 1) << file.toStdString();
        const MessageBox::Record& box = MessageBox::records().first();
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
        EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
    }
}

TEST(HelpPages, EveryFormOfTheProgramHasAPageInTheHelpFile)
{
    HelpBook book;
    ASSERT_TRUE(book.open(QStringLiteral(SPURVANE_APP_DIR "/Help/Spurvane help.chm")));
    for (const char* form :
         {"frmMain", "frmAbout", "frmAddConfig", "frmUpdateConfig", "frmAddContestant", "frmUpdateContestant",
          "frmAddScores", "frmUpdateScores", "frmAddAddress", "frmUpdateAddress", "rptScores", "rptAddressBook"}) {
        const QString page = HelpPages::pageOf(QString::fromLatin1(form));
        EXPECT_FALSE(page.isEmpty()) << form;
        EXPECT_TRUE(book.hasFile(page)) << form << " " << page.toStdString();
    }
}
