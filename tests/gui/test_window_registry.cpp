// The window registry drives the menus, the child forms and F1. These tests walk it, so that a window or menu command
// added to it without its help topic, the anchor of that topic, its index entry or its line in the welcome page's
// menu table fails here.
#include "FileChooser.h"
#include "HelpBook.h"
#include "HelpBrowser.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MoneyPrompt.h"
#include "PasswordPrompt.h"
#include "ProgramTest.h"
#include "ReportWindows.h"
#include "WindowRegistry.h"
#include "_rodeo.h"
#include "frmAddConfig.h"
#include "frmHelp.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMultiHash>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {
using Entry = WindowRegistry::Entry;

const QString kHelpFile = QStringLiteral(SPURVANE_APP_DIR "/Help/Spurvane help.chm");

// A command as the menu shows it, without its access key and the "..." that says a dialog follows.
QString plainCaption(const QString& caption)
{
    QString text = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text = text.remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&')).simplified();
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}

QString plainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The anchors of a page as the help window reads them: the places a topic can scroll to.
QStringList anchorsOf(const QTextDocument& document)
{
    QStringList anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            anchors += fragment.fragment().charFormat().anchorNames();
    }
    return anchors;
}

QStringList anchorsOf(const QByteArray& html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    return anchorsOf(document);
}

QString nameOf(const Entry& entry)
{
    return entry.menuItem.isEmpty() ? entry.window : entry.menuItem;
}

QString menuCaption(const QString& menuName)
{
    for (const WindowRegistry::Menu& menu : WindowRegistry::menus()) {
        if (menu.name == menuName)
            return menu.caption;
    }
    return {};
}

TEST(WindowRegistryHelp, EveryEntryHasATopicOnAnAnchorOfItsPageAndAnIndexEntryLeadingThere)
{
    HelpBook book;
    ASSERT_TRUE(book.open(kHelpFile));
    QMultiHash<QString, QString> index;
    for (const HelpBook::Entry& keyword : book.index())
        index.insert(keyword.name, keyword.page);

    QHash<QString, QString> topicOfWindow;
    int windows = 0;
    for (const Entry& entry : WindowRegistry::entries()) {
        if (entry.isSeparator())
            continue;
        SCOPED_TRACE(nameOf(entry).toStdString());
        const QString page = entry.helpTopic.section(QLatin1Char('#'), 0, 0);
        const QString anchor = entry.helpTopic.section(QLatin1Char('#'), 1);
        ASSERT_FALSE(page.isEmpty()) << "no help topic";
        EXPECT_FALSE(anchor.isEmpty()) << "the topic names no section of " << page.toStdString();
        ASSERT_TRUE(book.hasFile(page)) << page.toStdString();
        EXPECT_TRUE(anchorsOf(book.file(page)).contains(anchor)) << "no anchor " << entry.helpTopic.toStdString();
        EXPECT_FALSE(entry.indexEntry.isEmpty()) << "no index entry";
        EXPECT_TRUE(index.values(entry.indexEntry).contains(entry.helpTopic))
            << "the index has no \"" << entry.indexEntry.toStdString() << "\" leading to "
            << entry.helpTopic.toStdString();

        // How it is made or run.
        EXPECT_EQ(entry.menu.isEmpty(), entry.opens == WindowRegistry::Opens::Elsewhere);
        if (entry.opens == WindowRegistry::Opens::Action) {
            EXPECT_TRUE(entry.act);
        }
        if (entry.opens == WindowRegistry::Opens::ChildForm || entry.opens == WindowRegistry::Opens::Report) {
            EXPECT_TRUE(entry.make);
        }
        // F1 cannot tell which command opened a window: every command opening it names the same topic.
        if (!entry.window.isEmpty()) {
            ++windows;
            EXPECT_EQ(topicOfWindow.value(entry.window, entry.helpTopic), entry.helpTopic) << "two topics";
            topicOfWindow.insert(entry.window, entry.helpTopic);
        }
    }
    EXPECT_GE(windows, 25);
}

TEST(WindowRegistryHelp, TheWelcomePagesMenuTableNamesEveryMenuCommandUnderItsMenu)
{
    HelpBook book;
    ASSERT_TRUE(book.open(kHelpFile));
    const QString welcome = QString::fromUtf8(book.file(QStringLiteral("welcome.html")));
    // The table's rows: the menu in the first cell, its commands in the second.
    QHash<QString, QString> commandsOfMenu;
    static const QRegularExpression row(QStringLiteral("<tr>\\s*<td>(.*?)</td>\\s*<td>(.*?)</td>\\s*</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(welcome); match.hasNext();) {
        const QRegularExpressionMatch cells = match.next();
        commandsOfMenu.insert(plainText(cells.captured(1)), plainText(cells.captured(2)));
    }
    for (const WindowRegistry::Menu& menu : WindowRegistry::menus())
        EXPECT_TRUE(commandsOfMenu.contains(plainCaption(menu.caption))) << menu.caption.toStdString();

    int reports = 0;
    for (const Entry& entry : WindowRegistry::entries()) {
        if (entry.menu.isEmpty() || entry.isSeparator())
            continue;
        const QString menu = plainCaption(menuCaption(entry.menu));
        EXPECT_TRUE(commandsOfMenu.value(menu).contains(plainCaption(entry.caption)))
            << plainCaption(entry.caption).toStdString() << " is not in the row of " << menu.toStdString();
        if (entry.opens == WindowRegistry::Opens::Report && entry.window.startsWith(QStringLiteral("rpt")))
            ++reports;
    }

    // The page counts the reports in words.
    const QStringList numbers = {QStringLiteral("no"),    QStringLiteral("one"),   QStringLiteral("two"),
                                 QStringLiteral("three"), QStringLiteral("four"),  QStringLiteral("five"),
                                 QStringLiteral("six"),   QStringLiteral("seven"), QStringLiteral("eight"),
                                 QStringLiteral("nine"),  QStringLiteral("ten")};
    ASSERT_LT(reports, numbers.size());
    static const QRegularExpression counted(QStringLiteral("prints (\\w+) reports"));
    const QRegularExpressionMatch said = counted.match(plainText(welcome));
    ASSERT_TRUE(said.hasMatch());
    EXPECT_EQ(said.captured(1), numbers.at(reports));
}

class WindowRegistryTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // What every command needs before it opens: a contestant with a run on a horse, an address, a money entry, an
        // entry for the season ahead and a dated mileage entry.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
        ASSERT_TRUE(env->addRun(
            {"S-1", "C-1", "Casey Tibbs", "Saddle Bronc", "Cody, WY", "Dash", 82.5f, 150.0f, QDate(2024, 7, 4)}));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Bill"), QStringLiteral("Linderman")));
        ASSERT_TRUE(env->addMoney(QStringLiteral("M-1"), QStringLiteral("C-1"), QStringLiteral("Casey Tibbs"),
                                  QStringLiteral("Lodging"), QStringLiteral("Cody, WY"), 8999, QDate(2024, 7, 5)));
        // An entry for the season ahead, for the Entries report.
        _rodeo::EntryRow entry;
        entry.entryID = QStringLiteral("E-1");
        entry.contestantID = QStringLiteral("C-1");
        entry.contestant = QStringLiteral("Casey Tibbs");
        entry.rodeo = QStringLiteral("Cody Stampede");
        entry.performance = QDateTime(QDate(2024, 7, 3), QTime(19, 0));
        ASSERT_TRUE(env->rodeo()->AddEntry(entry));
        // A dated mileage entry, for the Mileage Log.
        QStringList mileage(7);
        mileage[0] = QStringLiteral("Casey Tibbs");
        mileage[1] = QStringLiteral("Mileage");
        mileage[5] = QStringLiteral("M-2");
        mileage[6] = QStringLiteral("C-1");
        ASSERT_TRUE(env->rodeo()->AddMoney(mileage, 7000, 100, 700, QDateTime(QDate(2024, 7, 3), QTime(0, 0))));
        MessageBox::clearRecords();
    }

    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    frmMain* showMainWindow()
    {
        auto* window = new frmMain;
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // Presses F1 where the user works in the window (the control with the focus, else the window) and answers
    // the topic the help window shows then: its page and the anchor it scrolled to.
    QString topicAfterF1(QWidget* window) const
    {
        // A fresh help window each time, so that a topic left from the window before cannot pass for this one's.
        HelpViewer::resetForTesting();
        HelpViewer::setHelpFile(env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_F1);
        auto* help = qobject_cast<frmHelp*>(HelpViewer::window());
        if (!help)
            return QStringLiteral("(no help window)");
        const auto* browser = help->findChild<HelpBrowser*>();
        const QString anchor = browser->source().fragment();
        if (anchor.isEmpty())
            return help->currentPage();
        if (!anchorsOf(*browser->document()).contains(anchor))
            return help->currentPage() + QStringLiteral("#") + anchor + QStringLiteral(" (not on the page)");
        return help->currentPage() + QStringLiteral("#") + anchor;
    }

    // Runs code inside the modal dialog an action opens, if it opens one: a dialog runs its own event loop.
    template <class Inside> static void runLookingInside(const std::function<void()>& action, Inside inside)
    {
        QTimer lookInside;
        lookInside.setSingleShot(true);
        QObject::connect(&lookInside, &QTimer::timeout, [&inside] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                inside(dialog);
                dialog->close();
            }
        });
        lookInside.start(0);
        action();
        lookInside.stop();
    }

    QString spreadsheetFile() const
    {
        // Every import finds its own columns in it and leaves the others.
        const QString path = env->appFolder().filePath(QStringLiteral("import.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FName,LName,Contestant,EntryDate,Category,Amount,Rodeo\r\n"
                   "Jim,Shoulders,Casey Tibbs,2024-07-04,Entry Fee,125.00,Cody Stampede\r\n");
        return path;
    }
};

TEST_F(WindowRegistryTest, EveryMenuCommandOpensItsWindowAndF1ThereOpensItsTopic)
{
    frmMain* window = showMainWindow();
    const QString spreadsheet = spreadsheetFile();
    int opened = 0;
    for (const Entry& entry : WindowRegistry::entries()) {
        if (entry.menu.isEmpty() || entry.isSeparator() || entry.window.isEmpty())
            continue;
        SCOPED_TRACE(entry.menuItem.toStdString());
        auto* command = window->findChild<QAction*>(entry.menuItem);
        ASSERT_NE(command, nullptr) << "not on the menus";
        // Only the imports ask for a file.
        FileChooser::setNextChoices({{spreadsheet, QStringLiteral("Spreadsheet files (*.csv *.txt)")}});
        QString shown;
        QString topic;
        runLookingInside([command] { command->trigger(); },
                         [&](QWidget* dialog) {
                             shown = dialog->objectName();
                             topic = topicAfterF1(dialog);
                         });
        FileChooser::setNextChoices({});
        if (shown.isEmpty()) {
            // A form, report or statistic of its own, or the import's preview.
            QMdiSubWindow* child = window->childWindow(entry.menuItem);
            if (!child)
                child = window->workspace()->activeSubWindow();
            ASSERT_NE(child, nullptr) << "no window opened";
            QApplication::setActiveWindow(window);
            shown = child->widget()->objectName();
            topic = topicAfterF1(child->widget());
        }
        EXPECT_EQ(shown, entry.window);
        EXPECT_EQ(topic, entry.helpTopic);
        ++opened;
    }
    EXPECT_GE(opened, 20);
    for (const MessageBox::Record& box : MessageBox::records())
        ADD_FAILURE() << "unexpected message: " << box.text.toStdString();
}

TEST_F(WindowRegistryTest, F1InEveryWindowOpenedOutsideTheMenusOpensItsTopic)
{
    frmMain* window = showMainWindow();
    // The window this test opened and the topic F1 showed there.
    using Opened = std::pair<QString, QString>;
    // How this test opens each window that no menu command opens: one added to the registry needs its line here.
    const QHash<QString, std::function<Opened()>> openers = {
        {QStringLiteral("frmMain"),
         [&] {
             return Opened{window->objectName(), topicAfterF1(window)};
         }},
        {QStringLiteral("frmSplash"),
         [&] {
             frmSplash splash(nullptr, [] {});
             splash.show();
             return Opened{splash.objectName(), topicAfterF1(&splash)};
         }},
        {QStringLiteral("frmAddConfig"),
         [&] {
             Opened opened;
             frmAddConfig ownerForm;
             QTimer::singleShot(0, &ownerForm, [&] {
                 opened = {ownerForm.objectName(), topicAfterF1(&ownerForm)};
                 ownerForm.done(0);
             });
             ownerForm.exec();
             return opened;
         }},
        {QStringLiteral("dlgPassword"),
         [&] {
             Opened opened;
             PasswordPrompt::setTestMode(false);
             runLookingInside(
                 [window] {
                     PasswordPrompt::ask(window, QStringLiteral("Restore Record Book"), QStringLiteral("Password:"));
                 },
                 [&](QWidget* dialog) {
                     opened = {dialog->objectName(), topicAfterF1(dialog)};
                 });
             PasswordPrompt::setTestMode(true);
             return opened;
         }},
        {QStringLiteral("dlgEntryMoney"),
         [&] {
             Opened opened;
             MoneyPrompt::setTestMode(false);
             runLookingInside(
                 [window] { MoneyPrompt::ask(window, QStringLiteral("Fine"), QStringLiteral("Amount:"), QString()); },
                 [&](QWidget* dialog) {
                     opened = {dialog->objectName(), topicAfterF1(dialog)};
                 });
             MoneyPrompt::setTestMode(true);
             return opened;
         }},
    };
    for (const Entry& entry : WindowRegistry::entries()) {
        if (entry.opens != WindowRegistry::Opens::Elsewhere)
            continue;
        SCOPED_TRACE(entry.window.toStdString());
        const std::function<Opened()> open = openers.value(entry.window);
        if (!open) {
            ADD_FAILURE() << "this test cannot open the window yet";
            continue;
        }
        const auto [shown, topic] = open();
        EXPECT_EQ(shown, entry.window);
        EXPECT_EQ(topic, entry.helpTopic);
    }
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// A reader looks up these words in the index: each leads to a page that speaks of it.
TEST_F(WindowRegistryTest, TheIndexLeadsFromEachWordOfTheMoneyAndHorseTopicsToItsPage)
{
    HelpViewer::setHelpFile(env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")));
    HelpViewer::showHelp();
    auto* help = qobject_cast<frmHelp*>(HelpViewer::window());
    ASSERT_NE(help, nullptr);
    auto* keyword = help->findChild<QLineEdit*>(QStringLiteral("txtIndex"));
    auto* index = help->findChild<QListWidget*>(QStringLiteral("lstIndex"));
    ASSERT_TRUE(keyword && index);
    for (const char* word :
         {"money", "entry fee", "mileage", "options", "season", "horse", "personal best", "pay entry fee"}) {
        SCOPED_TRACE(word);
        const QString typed = QString::fromLatin1(word);
        keyword->clear();
        QTest::keyClicks(keyword, typed);
        ASSERT_NE(index->currentItem(), nullptr);
        EXPECT_TRUE(index->currentItem()->text().startsWith(typed, Qt::CaseInsensitive))
            << index->currentItem()->text().toStdString();
        QTest::keyClick(keyword, Qt::Key_Return);
        EXPECT_TRUE(help->findChild<HelpBrowser*>()->toPlainText().contains(typed, Qt::CaseInsensitive))
            << help->currentPage().toStdString();
    }
}
} // namespace
