// The help window: the compiled help file read through chmlib, its contents, index, search, links and pictures,
// F1 on the form in use, and the message when the help file cannot be read.
#include "FileChooser.h"
#include "HelpBook.h"
#include "HelpBrowser.h"
#include "HelpPages.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "ModMain.h"
#include "ProgramTest.h"
#include "WindowRegistry.h"
#include "_rodeo.h"
#include "frmAddConfig.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Collects the display names of one list level in order, so a whole level can be compared with a
// single QStringList; children are not visited.
QStringList names(const std::vector<HelpBook::Entry>& entries)
{
    QStringList found;
    for (const HelpBook::Entry& entry : entries)
        found.append(entry.name);
    return found;
}

// Fixture built on ProgramTest's env, with helpers that open the help window, find controls by
// object name and click a link where it is drawn.
class HelpTest : public ProgramTest {
protected:
    // Every fixture test reads this one help file from the app folder that env provides.
    QString helpFile() const { return env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")); }

    // Opens the help window as the Help command does.
    frmHelp* openHelp(const QString& page = {})
    {
        // The file is set before showHelp, so the window is built from this file; the
        // unreadable-file test relies on showHelp using the file set last.
        HelpViewer::setHelpFile(helpFile());
        HelpViewer::showHelp(page);
        // qobject_cast gives null when there is no window or it is not a frmHelp; EXPECT_NE only
        // records the failure and still returns, so callers ASSERT on the result themselves.
        auto* window = qobject_cast<frmHelp*>(HelpViewer::window());
        EXPECT_NE(window, nullptr) << "no help window";
        return window;
    }

    // Searches all descendants of window by object name; on a miss it records a non-fatal failure
    // naming the control and returns whatever findChild gave.
    template <class Control> static Control* control(QWidget* window, const char* name)
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    // Clicks the link with the given target where it is drawn on the page.
    static void clickLink(HelpBrowser* browser, const QString& target)
    {
        // Walks every block and fragment of the page; the first anchor whose href contains target
        // as a substring is clicked, so "contestants.html" also matches "contestants.html#adding".
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (!format.isAnchor() || !format.anchorHref().contains(target))
                    continue;
                QTextCursor cursor(browser->document());
                // Position plus one puts the cursor after the link's first character, so the
                // cursor rectangle lies over the link and not at the boundary with the text before
                // it.
                cursor.setPosition(fragment.fragment().position() + 1);
                // Scrolling before and after setting the cursor brings the link into the viewport
                // before its rectangle is measured; a point outside the viewport would click
                // nothing.
                browser->ensureCursorVisible();
                browser->setTextCursor(cursor);
                browser->ensureCursorVisible();
                // cursorRect is in viewport coordinates, which is where the click is sent.
                const QPoint at = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        // Reached only when no fragment on the page links to target.
        ADD_FAILURE() << "no link to " << target.toStdString();
    }
};
} // namespace

// Reads the help file directly through HelpBook, without any window.
TEST_F(HelpTest, TheHelpFileIsReadAsABookWithContentsIndexAndTitle)
{
    HelpBook book;
    // ASSERT, so nothing below runs on a book that did not open.
    ASSERT_TRUE(book.open(helpFile()));
    EXPECT_EQ(book.title(), QStringLiteral("Spurvane Help"));
    EXPECT_EQ(book.defaultPage(), QStringLiteral("welcome.html"));

    const auto& contents = book.contents();
    EXPECT_EQ(
        names(contents),
        QStringList({QStringLiteral("Welcome to Spurvane"), QStringLiteral("The owner at first start"),
                     QStringLiteral("Your records"), QStringLiteral("Working with windows"),
                     QStringLiteral("Copies, spreadsheets and finding a record"),
                     QStringLiteral("Bring your history: importing scores"), QStringLiteral("Where your data is kept"),
                     QStringLiteral("Changing the database password")}));
    // The count is asserted before contents[2] is indexed; a failed EXPECT on the names alone
    // would not stop the test.
    ASSERT_EQ(contents.size(), 8u);
    // Entry 2, "Your records", is a heading: it has children but no page of its own.
    EXPECT_TRUE(contents[2].page.isEmpty()) << "a heading without a page";
    EXPECT_EQ(names(contents[2].children),
              QStringList({QStringLiteral("Contestants"), QStringLiteral("Scores and times"),
                           QStringLiteral("Entries for the season ahead"), QStringLiteral("The address book"),
                           QStringLiteral("Reports"), QStringLiteral("The season ahead: the Entries Calendar")}));
    EXPECT_EQ(contents[2].children[0].page, QStringLiteral("contestants.html"));

    const auto& index = book.index();
    // The index is searched by exact entry name.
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

// Parses raw sitemap bytes with no help file, so no fixture is needed.
TEST(HelpSitemap, NestedListsEntitiesAndOddMarkupAreRead)
{
    // The markup mixes tag and attribute case, double, single and missing quotes, an entity, a
    // leading slash, a properties object, an entry without a Name and unclosed list items.
    const QByteArray sitemap = R"(<HTML><BODY><ul>
        <li><object type="text/sitemap"><param name="Name" value="Tom &amp; Jerry"><param name="Local" value="/a.html"></object>
        <UL><LI><OBJECT type="text/sitemap"><PARAM NAME="name" VALUE='Inner'><param name="Local" value="b.html#part"></OBJECT></UL>
        <li><object type="text/site properties"><param name="Name" value="not an entry"></object>
        <li><object type="text/sitemap"><param name="Local" value="nameless.html"></object>
        <li><object type="text/sitemap"><param name=Name value=Last></object>
        </ul></BODY></HTML>)";
    const auto entries = HelpBook::readSitemap(sitemap);
    // Only two top-level entries: the properties object and the nameless entry are dropped, and
    // the nested UL becomes children of the first entry.
    ASSERT_EQ(names(entries), QStringList({QStringLiteral("Tom & Jerry"), QStringLiteral("Last")}));
    // The leading "/" of "/a.html" is removed, while a fragment such as "#part" is kept.
    EXPECT_EQ(entries[0].page, QStringLiteral("a.html"));
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, QStringLiteral("Inner"));
    EXPECT_EQ(entries[0].children[0].page, QStringLiteral("b.html#part"));
    // "Last" has no Local param, so its page stays empty.
    EXPECT_TRUE(entries[1].page.isEmpty());
    // Text with no sitemap objects yields an empty list.
    EXPECT_TRUE(HelpBook::readSitemap("no markup at all").empty());
}

// Drives the window as a user would: contents tree, a link in the page, then Back and Home.
TEST_F(HelpTest, OpeningTheHelpListsTheContentsAndFollowsItAndTheLinks)
{
    frmHelp* window = openHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Spurvane Help"));
    // With no page asked for, the window opens at the book's default page.
    EXPECT_EQ(window->currentPage(), QStringLiteral("welcome.html"));

    auto* tree = control<QTreeWidget>(window, "tvContents");
    ASSERT_EQ(tree->topLevelItemCount(), 8);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Welcome to Spurvane"));
    QTreeWidgetItem* records = tree->topLevelItem(2);
    ASSERT_EQ(records->childCount(), 6);
    QTreeWidgetItem* scores = records->child(1);
    EXPECT_EQ(scores->text(0), QStringLiteral("Scores and times"));
    // Selecting a tree item alone moves the page; no click is needed.
    tree->setCurrentItem(scores);
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));

    // The page's own link to the contestants page, clicked where it is drawn.
    auto* browser = control<HelpBrowser>(window, "txtPage");
    // A fixed size and processEvents let the page layout settle before clickLink measures where
    // the link is drawn.
    window->resize(1000, 700);
    QApplication::processEvents();
    clickLink(browser, QStringLiteral("contestants.html"));
    EXPECT_EQ(window->currentPage(), QStringLiteral("contestants.html"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Correcting or deleting a contestant")));
    // Following a link also moves the tree's selection to that page's entry.
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Contestants")) << "the tree follows the page";

    // Back returns to the page before the link; Home returns to the default page.
    control<QAbstractButton>(window, "cmdBack")->click();
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));
    control<QAbstractButton>(window, "cmdHome")->click();
    EXPECT_EQ(window->currentPage(), QStringLiteral("welcome.html"));
}

// The sample spreadsheet the import page shows is the one the help carries: the page's link saves that very file
// where the user chooses, and a cancelled choice writes nothing.
TEST_F(HelpTest, TheSampleScoresFileShownOnItsPageIsSavedByItsLink)
{
    // Opened at a section; currentPage later reports the page without its fragment.
    frmHelp* window = openHelp(QStringLiteral("import-scores.html#sample"));
    ASSERT_NE(window, nullptr);
    auto* browser = control<HelpBrowser>(window, "txtPage");
    window->resize(1000, 700);
    QApplication::processEvents();
    // The CSV is neither an image nor a style sheet, so it is asked for as UnknownResource; the
    // bytes come from the help file.
    const QByteArray sample =
        browser->loadResource(QTextDocument::UnknownResource, QUrl(QStringLiteral("samples/scores-sample.csv")))
            .toByteArray();
    ASSERT_FALSE(sample.isEmpty()) << "the help file carries no sample";
    // The file's lines end in CRLF and the page's plain text separates lines with '\n', so the
    // lines are rejoined with '\n' before the containment check; SkipEmptyParts drops the empty
    // piece after a final CRLF.
    const QStringList sampleLines = QString::fromUtf8(sample).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // At least four lines, so the check covers more than a header row.
    ASSERT_GE(sampleLines.size(), 4);
    EXPECT_TRUE(browser->toPlainText().contains(sampleLines.join(QLatin1Char('\n'))))
        << "the page shows another sample than the one it carries";

    // With no choices queued, the save chooser acts as cancelled.
    FileChooser::setNextChoices({});
    clickLink(browser, QStringLiteral("scores-sample.csv"));
    // The link is handled in place; the browser must not navigate to the CSV.
    EXPECT_EQ(window->currentPage(), QStringLiteral("import-scores.html")) << "the link left the page";
    ASSERT_EQ(FileChooser::requests().size(), 1);
    EXPECT_EQ(FileChooser::requests().first().kind, FileChooser::Kind::Save);
    EXPECT_EQ(QFileInfo(FileChooser::requests().first().suggestion).fileName(), QStringLiteral("scores-sample.csv"));
    // A cancelled save shows no message.
    EXPECT_TRUE(MessageBox::records().isEmpty());

    const QString saved = env->appFolder().filePath(QStringLiteral("my-sample.csv"));
    // One queued choice, the path to save to; the second member of the pair is left empty.
    FileChooser::setNextChoices({{saved, {}}});
    clickLink(browser, QStringLiteral("scores-sample.csv"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must equal the bytes loaded from the help file exactly, CRLF line ends
    // included.
    EXPECT_EQ(file.readAll(), sample);
    // The cancelled click added no message, so the successful save accounts for exactly one.
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_TRUE(MessageBox::records().first().text.startsWith(QStringLiteral("A copy of scores-sample.csv was saved")));
}

// Pictures and the style sheet are served from the help file through the browser's loadResource.
TEST_F(HelpTest, PagesShowTheirPicturesAndStyleFromTheHelpFile)
{
    frmHelp* window = openHelp(QStringLiteral("first-start.html"));
    ASSERT_NE(window, nullptr);
    auto* browser = control<HelpBrowser>(window, "txtPage");
    QString picture;
    // The outer loop stops after the first block holding a picture; within that block the last
    // image fragment found wins.
    for (QTextBlock block = browser->document()->begin(); block.isValid() && picture.isEmpty(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                picture = fragment.fragment().charFormat().toImageFormat().name();
        }
    }
    ASSERT_EQ(picture, QStringLiteral("images/owner-form.png"));
    const QVariant bytes = browser->loadResource(QTextDocument::ImageResource, QUrl(picture));
    // A resource that failed to load decodes to a null image, whose size would not match.
    const QImage image = QImage::fromData(bytes.toByteArray());
    EXPECT_EQ(image.size(), QSize(404, 473));
    const QString style = browser->loadResource(QTextDocument::StyleSheetResource, QUrl("spurvane.css")).toString();
    EXPECT_TRUE(style.contains(QStringLiteral("h1"))) << "the page's style sheet comes from the help file";
    // Nothing outside the help file is read, whatever a page names.
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("../../etc/passwd")).isValid());
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());
}

// Every picture a page shows is in the help file, at the size the page gives it.
TEST_F(HelpTest, EveryPictureOfEveryPageIsInTheHelpFile)
{
    HelpBook book;
    ASSERT_TRUE(book.open(helpFile()));
    int pictures = 0;
    for (const HelpBook::Entry& entry : book.contents()) {
        // A heading contributes its children and a page entry contributes itself; the one-element
        // std::vector lets both share the loop, and grandchildren are not visited.
        for (const HelpBook::Entry& page : entry.page.isEmpty() ? entry.children : std::vector{entry}) {
            QTextDocument document;
            // A bare QTextDocument has no loader for the help file, but the image names and sizes
            // it reports come from the markup itself.
            document.setHtml(QString::fromUtf8(book.file(page.page)));
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                    if (!fragment.fragment().charFormat().isImageFormat())
                        continue;
                    const QTextImageFormat picture = fragment.fragment().charFormat().toImageFormat();
                    SCOPED_TRACE(page.page.toStdString() + " " + picture.name().toStdString());
                    ++pictures;
                    const QImage image = QImage::fromData(book.file(picture.name()));
                    // ASSERT stops the test at the first picture the help file does not hold.
                    ASSERT_FALSE(image.isNull()) << "not in the help file";
                    // The width and height the page gives must equal the picture's pixel size; a
                    // format with no size set reports zero here and fails.
                    EXPECT_EQ(QSizeF(picture.width(), picture.height()), QSizeF(image.size()));
                }
            }
        }
    }
    // At least three pictures, so a walk that found none cannot pass by default.
    EXPECT_GE(pictures, 3);
}

// The index list follows the keyword box as each character arrives.
TEST_F(HelpTest, TheIndexFindsAKeywordAsItIsTyped)
{
    frmHelp* window = openHelp();
    ASSERT_NE(window, nullptr);
    auto* keyword = control<QLineEdit>(window, "txtIndex");
    auto* index = control<QListWidget>(window, "lstIndex");
    // keyClicks types character by character; the current item must match the partial text
    // "passw".
    QTest::keyClicks(keyword, QStringLiteral("passw"));
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("password, changing"));
    // Return in the keyword box opens the current index entry's page.
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), QStringLiteral("database-password.html"));

    keyword->clear();
    // "Windows, ARR" selects "windows, arranging", so the match ignores case.
    QTest::keyClicks(keyword, QStringLiteral("Windows, ARR"));
    ASSERT_NE(index->currentItem(), nullptr);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("windows, arranging"));
    // itemClicked is emitted directly as a signal instead of a mouse click.
    index->itemClicked(index->currentItem());
    EXPECT_EQ(window->currentPage(), QStringLiteral("windows.html"));
}

// An index entry leading to another section of the page already shown moves there.
TEST_F(HelpTest, TheIndexMovesToASectionOfThePageShown)
{
    frmHelp* window = openHelp(QStringLiteral("scores.html"));
    ASSERT_NE(window, nullptr);
    auto* browser = control<HelpBrowser>(window, "txtPage");
    auto* keyword = control<QLineEdit>(window, "txtIndex");
    auto* index = control<QListWidget>(window, "lstIndex");
    // Both entries lead into scores.html, the page already shown; the page must stay and the
    // browser's source fragment must name the section.
    for (const auto& [typed, section] :
         {std::pair{"money entries, correcting", "update-money"}, std::pair{"horse, renaming", "rename-horse"}}) {
        SCOPED_TRACE(typed);
        keyword->clear();
        QTest::keyClicks(keyword, QString::fromLatin1(typed));
        ASSERT_NE(index->currentItem(), nullptr);
        // The whole entry name is typed, so the current item must match it exactly.
        ASSERT_EQ(index->currentItem()->text(), QString::fromLatin1(typed));
        QTest::keyClick(keyword, Qt::Key_Return);
        EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));
        EXPECT_EQ(browser->source().fragment(), QLatin1String(section));
    }
}

// Search is run with the button and with Return, and its results open pages.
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
    // Each case replaces the words and searches again; the rows shown are compared whole, so rows
    // left over from the previous search would fail.
    for (const Case& test : cases) {
        words->setText(QString::fromUtf8(test.words));
        search->click();
        QStringList shown;
        for (int row = 0; row < results->count(); ++row)
            shown.append(results->item(row)->text());
        EXPECT_EQ(shown, test.titles) << test.words;
    }

    // Return in the search box runs the search as the button does.
    words->setText(QStringLiteral("hazer"));
    QTest::keyClick(words, Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    // Clicking a result opens that result's page.
    results->itemClicked(results->item(0));
    EXPECT_EQ(window->currentPage(), QStringLiteral("scores.html"));
}

// Starts the whole program and presses F1 in the main window, in three child forms and in the help
// window itself.
TEST_F(HelpTest, F1OnAFormInTheMainWindowOpensThatFormsPage)
{
    // Main() starts the program; the main window is the active window or, failing that, the first
    // frmMain among the top-level widgets.
    ASSERT_TRUE(Main());
    auto* mainWindow = qobject_cast<frmMain*>(QApplication::activeWindow());
    if (!mainWindow) {
        for (QWidget* window : QApplication::topLevelWidgets())
            mainWindow = mainWindow ? mainWindow : qobject_cast<frmMain*>(window);
    }
    ASSERT_NE(mainWindow, nullptr);
    // The main window is made active so that QTest's F1 reaches it.
    QApplication::setActiveWindow(mainWindow);

    // F1 with no form open: the main window's page.
    QTest::keyClick(mainWindow, Qt::Key_F1);
    // The window created here must be the one every later F1 reuses.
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
        // Triggering the action opens the child form; childWindow finds it by the same menu item
        // name.
        mainWindow->findChild<QAction*>(QString::fromLatin1(test.menuItem))->trigger();
        QMdiSubWindow* child = mainWindow->childWindow(QString::fromLatin1(test.menuItem));
        ASSERT_NE(child, nullptr) << test.menuItem;
        // Opening a child can change the active window, so the main window is made active again
        // before focusing the box.
        QApplication::setActiveWindow(mainWindow);
        // F1 is sent from the form's first text box, object name "txtBox(0)".
        auto* box = child->widget()->findChild<QLineEdit*>(QStringLiteral("txtBox(0)"));
        ASSERT_NE(box, nullptr) << test.menuItem;
        box->setFocus();
        const QString typed = box->text();
        QTest::keyClick(box, Qt::Key_F1);
        ASSERT_EQ(HelpViewer::window(), help) << "one help window serves every form";
        EXPECT_EQ(help->currentPage(), QString::fromLatin1(test.page)) << test.menuItem;
        // F1 is consumed: the box's text stays as it was before the key.
        EXPECT_EQ(box->text(), typed) << "the key reaches no text box";
    }
    // F1 inside the help window leaves it on its page.
    QTest::keyClick(help->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_F1);
    EXPECT_EQ(help->currentPage(), QStringLiteral("first-start.html"));
    // No warning appeared during any of the steps.
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// A modal dialog blocks input to other windows, so the help window opened from it must belong to
// the dialog.
TEST_F(HelpTest, F1InTheModalOwnerFormOpensAHelpWindowTheUserCanReach)
{
    // As start-up does before the owner form.
    HelpViewer::setHelpFile(helpFile());
    // Hands the registry's form-to-page table to HelpPages, without which F1 in the owner form
    // finds no page.
    WindowRegistry::publishHelpTopics();
    frmAddConfig ownerForm;
    QPointer<frmHelp> help;
    bool blocked = true;
    QString page;
    // exec() runs its own modal loop and blocks, so the key press is queued with a zero timer to
    // run inside that loop, and done(0) then ends it.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(ownerForm.findChild<QLineEdit*>(QStringLiteral("txtBox(0)")), Qt::Key_F1);
        help = qobject_cast<frmHelp*>(HelpViewer::window());
        // A window belonging to the modal dialog takes input; any other window is blocked.
        blocked = !help || help->window()->parentWidget() != &ownerForm;
        // Read before done(0) closes the dialog.
        page = help ? help->currentPage() : QString();
        ownerForm.done(0);
    });
    ownerForm.exec();
    EXPECT_FALSE(blocked);
    EXPECT_EQ(page, QStringLiteral("first-start.html"));
}

// Both a file that does not exist and one that exists but cannot be read as a help file must give
// a warning and no window.
TEST_F(HelpTest, AHelpFileThatCannotBeReadIsReportedInsteadOfNothing)
{
    QFile broken(env->appFolder().filePath(QStringLiteral("Help/broken.chm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 8192 'x' bytes: a file that exists but is not a readable help file.
    broken.write(QByteArray(8192, 'x'));
    broken.close();

    for (const QString& file : {env->appFolder().filePath(QStringLiteral("Help/missing.chm")), broken.fileName()}) {
        // Cleared each round so every file is judged by its own single message.
        MessageBox::clearRecords();
        HelpViewer::setHelpFile(file);
        HelpViewer::showHelp();
        // A failed open leaves no help window behind.
        EXPECT_EQ(HelpViewer::window(), nullptr);
        ASSERT_EQ(MessageBox::records().size(), 1) << file.toStdString();
        const MessageBox::Record& box = MessageBox::records().first();
        // The message must name the path of the file that failed.
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
        EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
    }
}

// The topics F1 opens come from the window registry; tests/gui/test_window_registry.cpp walks all of them.
TEST(HelpPages, TheTopicsHandedOverAreTheOnesF1Finds)
{
    // setPages takes pairs of form object name and page, fragment included.
    HelpPages::setPages({{QStringLiteral("frmAddContestant"), QStringLiteral("contestants.html#adding")}});
    EXPECT_EQ(HelpPages::pageOf(QStringLiteral("frmAddContestant")), QStringLiteral("contestants.html#adding"));
    QWidget form;
    form.setObjectName(QStringLiteral("frmAddContestant"));
    QLineEdit box(&form);
    // pageFor on a widget inside the form finds the page through the form's object name.
    EXPECT_EQ(HelpPages::pageFor(&box), QStringLiteral("contestants.html#adding"));
    // A new hand-over replaces the old one whole.
    HelpPages::setPages({{QStringLiteral("frmAddScores"), QStringLiteral("scores.html#recording")}});
    // After the second hand-over, frmAddContestant has no page, so the first table was replaced,
    // not merged.
    EXPECT_TRUE(HelpPages::pageFor(&box).isEmpty());
    WindowRegistry::publishHelpTopics();
    // publishHelpTopics restores the registry's table, which maps frmAddContestant to the same
    // page.
    EXPECT_EQ(HelpPages::pageFor(&box), QStringLiteral("contestants.html#adding"));
}

// Every command of the menu bar is named on some page of the help, as the menu shows it (without its access key).
TEST_F(HelpTest, EveryMenuCommandIsNamedInTheHelp)
{
    HelpBook book;
    ASSERT_TRUE(book.open(helpFile()));
    QStringList pages;
    // std::function lets the lambda call itself for children; each page is kept once, with its
    // fragment cut off.
    std::function<void(const std::vector<HelpBook::Entry>&)> collect = [&](const auto& entries) {
        for (const HelpBook::Entry& entry : entries) {
            const QString page = entry.page.section(QLatin1Char('#'), 0, 0);
            if (!page.isEmpty() && !pages.contains(page))
                pages.append(page);
            collect(entry.children);
        }
    };
    collect(book.contents());
    collect(book.index());
    QString helpText;
    for (const QString& page : pages) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(book.file(page)));
        // simplified() folds line breaks and runs of spaces, so a command name broken across lines
        // in the page still matches.
        helpText += document.toPlainText().simplified() + QLatin1Char('\n');
    }

    // The main window is built but never shown; only its menu actions are read.
    frmMain window;
    QStringList commands;
    for (QAction* menu : window.menuBar()->actions()) {
        // Menu titles are checked as well as their commands; separators carry no text and are
        // skipped.
        commands.append(menu->text());
        for (QAction* command : menu->menu()->actions()) {
            if (!command->isSeparator())
                commands.append(command->text());
        }
    }
    // More than twenty names, so an empty or failed menu walk cannot pass.
    ASSERT_GT(commands.size(), 20);
    for (const QString& command : commands) {
        // "&&" shows one ampersand; a closing "..." only says that a dialog follows.
        QString named = QString(command).replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        named = named.remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&')).simplified();
        if (named.endsWith(QStringLiteral("...")))
            named.chop(3);
        // Case is ignored, so a page may name a command in running text.
        EXPECT_TRUE(helpText.contains(named, Qt::CaseInsensitive)) << named.toStdString();
    }
}

// F1 in a statistics window opens the help at that window's own section.
TEST_F(HelpTest, F1InTheStatisticsWindowsOpensTheirOwnSections)
{
    // A contestant with one score gives the statistics windows something to show.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
    // Twelve fields; those not set here stay empty.
    QStringList score(12);
    score[0] = QStringLiteral("Casey Tibbs");
    score[1] = QStringLiteral("Saddle Bronc");
    score[2] = QStringLiteral("Cody, WY");
    score[9] = QStringLiteral("Points");
    score[10] = QStringLiteral("S-1");
    score[11] = QStringLiteral("C-1");
    ASSERT_TRUE(env->rodeo()->AddScore(score, 82.5f, 0.0f, 150.0f, QDateTime(QDate(2024, 7, 4), QTime(0, 0))));
    HelpViewer::setHelpFile(helpFile());
    // Shown and activated so that F1 reaches its child forms.
    auto* window = new frmMain;
    window->show();
    QApplication::setActiveWindow(window);
    for (const auto& [menuItem, section] : {std::pair{"mnuReportsSeasonEarnings", "season-earnings"},
                                            std::pair{"mnuReportsProgressChart", "progress-chart"}}) {
        SCOPED_TRACE(menuItem);
        window->findChild<QAction*>(QLatin1String(menuItem))->trigger();
        QMdiSubWindow* child = window->childWindow(QLatin1String(menuItem));
        ASSERT_NE(child, nullptr);
        QApplication::setActiveWindow(window);
        // The first combo box in the child form takes focus and receives F1.
        auto* picker = child->widget()->findChild<QComboBox*>();
        ASSERT_NE(picker, nullptr);
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F1);
        auto* help = qobject_cast<frmHelp*>(HelpViewer::window());
        ASSERT_NE(help, nullptr);
        // Both windows share reports.html; only the fragment tells their sections apart.
        EXPECT_EQ(help->currentPage(), QStringLiteral("reports.html"));
        EXPECT_EQ(help->findChild<HelpBrowser*>()->source().fragment(), QLatin1String(section));
    }
}

// The Index and Search tabs put the cursor in their boxes; the contents tree shows each entry whole.
TEST_F(HelpTest, TheTabsPutTheCursorInTheirBoxesAndTheContentsShowEachEntryWhole)
{
    frmHelp* help = openHelp();
    ASSERT_NE(help, nullptr);
    help->show();
    QApplication::setActiveWindow(help);
    // Focus checks below need the help window truly active, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    auto* tabs = control<QTabWidget>(help, "tabHelp");
    for (const auto& [tab, box] : {std::pair{1, "txtIndex"}, std::pair{2, "txtSearch"}}) {
        SCOPED_TRACE(box);
        // Clicks the middle of the tab's rectangle on the tab bar, as a user would.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(tab).center());
        EXPECT_EQ(tabs->currentIndex(), tab);
        // Selecting the tab must move the keyboard focus into that tab's box.
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(help, box));
    }
    // Back to Contents, so the tree is visible when its item rectangles are measured.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(0).center());

    auto* contents = control<QTreeWidget>(help, "tvContents");
    // The "*" wildcard with MatchRecursive returns every item at every level.
    const QList<QTreeWidgetItem*> entries =
        contents->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    ASSERT_FALSE(entries.isEmpty());
    for (QTreeWidgetItem* entry : entries) {
        SCOPED_TRACE(entry->text(0).toStdString());
        const QRect place = contents->visualItemRect(entry);
        const int textWidth = contents->fontMetrics().horizontalAdvance(entry->text(0));
        // The item's rectangle must be at least as wide as its text, so nothing is elided, and the
        // text must end inside the viewport, so no scrolling is needed to read it.
        EXPECT_GE(place.width(), textWidth) << "cut";
        EXPECT_LE(place.left() + textWidth, contents->viewport()->width()) << "out of sight";
    }
}
