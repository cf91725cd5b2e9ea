/*
 * Builds the help window: tabs holding the contents tree, an index list with a type-ahead box and
 * a word search with its results, beside a HelpBrowser that shows the pages. The window owns the
 * HelpBook, and the browser reads every file through a reference to it, so load must succeed
 * before a page is shown. Each tree and list item carries its page, possibly with an anchor, under
 * kPageRole. Choosing an item leads to showItemPage, which does not reload the page already shown.
 * When the browser's source changes, the contents tree moves to the matching entry with its
 * signals blocked, so that move loads nothing.
 */
#include "frmHelp.h"

#include "AppPaths.h"
#include "HelpBrowser.h"
#include "ProgramInfo.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Tree items and list items keep their page under this same role.
constexpr int kPageRole = Qt::UserRole;

QString pageOf(const QString& pageWithAnchor)
{
    // Everything before the first "#": "scores.html#recording" gives "scores.html", and a name
    // without "#" is returned whole.
    return pageWithAnchor.section(QLatin1Char('#'), 0, 0);
}

void addContents(const std::vector<HelpBook::Entry>& entries, QTreeWidgetItem* parent, QTreeWidget* tree)
{
    for (const HelpBook::Entry& entry : entries) {
        // Only top-level entries are added to the tree directly; the recursion passes the parent
        // item and a null tree.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, entry.name);
        item->setData(0, kPageRole, entry.page);
        addContents(entry.children, item, nullptr);
    }
}

// A label for a box, with its access key, as the box's buddy.
QLabel* labelFor(const QString& caption, QWidget* box, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    return label;
}

QToolButton* navigationButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    // The access-key marker is dropped from the accessible name: "&Back" becomes "Back".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}
} // namespace

// m_book is declared before every widget pointer, so it is already constructed when the browser
// takes a reference to it.
frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent, Qt::Window), m_tabs(new QTabWidget(this)), m_contents(new QTreeWidget(this)),
      m_indexText(new QLineEdit(this)), m_index(new QListWidget(this)), m_searchText(new QLineEdit(this)),
      m_searchResults(new QListWidget(this)), m_page(new HelpBrowser(m_book, this))
{
    setObjectName(QStringLiteral("frmHelp"));
    // Closing the main window ends the program even while the help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));

    m_contents->setObjectName(QStringLiteral("tvContents"));
    m_contents->setAccessibleName(QStringLiteral("Contents"));
    m_contents->setHeaderHidden(true);
    m_indexText->setObjectName(QStringLiteral("txtIndex"));
    m_indexText->setAccessibleName(QStringLiteral("Keyword to find"));
    m_index->setObjectName(QStringLiteral("lstIndex"));
    m_index->setAccessibleName(QStringLiteral("Index"));
    m_searchText->setObjectName(QStringLiteral("txtSearch"));
    m_searchText->setAccessibleName(QStringLiteral("Words to search for"));
    m_searchResults->setObjectName(QStringLiteral("lstSearch"));
    m_searchResults->setAccessibleName(QStringLiteral("Pages found"));

    auto* indexTab = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexTab);
    indexLayout->addWidget(labelFor(QStringLiteral("&Type the keyword to find:"), m_indexText, indexTab));
    indexLayout->addWidget(m_indexText);
    indexLayout->addWidget(m_index);

    auto* searchTab = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchTab);
    searchLayout->addWidget(labelFor(QStringLiteral("Type the &words to search for:"), m_searchText, searchTab));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchText);
    auto* searchButton = new QPushButton(QStringLiteral("&List Pages"), searchTab);
    searchButton->setObjectName(QStringLiteral("cmdSearch"));
    searchButton->setAccessibleName(QStringLiteral("List Pages"));
    searchRow->addWidget(searchButton);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(labelFor(QStringLiteral("&Pages found:"), m_searchResults, searchTab));
    searchLayout->addWidget(m_searchResults);

    m_tabs->setObjectName(QStringLiteral("tabHelp"));
    m_tabs->addTab(m_contents, QStringLiteral("&Contents"));
    m_tabs->addTab(indexTab, QStringLiteral("I&ndex"));
    m_tabs->addTab(searchTab, QStringLiteral("&Search"));

    auto* back = navigationButton(QStringLiteral("cmdBack"), QStringLiteral("&Back"), this);
    auto* forward = navigationButton(QStringLiteral("cmdForward"), QStringLiteral("&Forward"), this);
    auto* home = navigationButton(QStringLiteral("cmdHome"), QStringLiteral("&Home"), this);
    // Both start disabled; the backwardAvailable and forwardAvailable connections below enable
    // them as the browser's history grows.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
    resize(920, 640);

    connect(back, &QToolButton::clicked, m_page, &HelpBrowser::backward);
    connect(forward, &QToolButton::clicked, m_page, &HelpBrowser::forward);
    // Home goes through showPage, which falls back to the default page if needed.
    connect(home, &QToolButton::clicked, this, [this] { showPage(m_book.defaultPage()); });
    connect(m_page, &HelpBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_page, &HelpBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // sourceChanged fires for every page shown, whether by link, history or Home, so the tree
    // follows all of them.
    connect(m_page, &HelpBrowser::sourceChanged, this,
            [this](const QUrl& page) { selectContentsEntry(HelpBrowser::pageOf(page)); });
    // A tab chosen puts the cursor where the user types next.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The tab numbers follow the addTab order above: 0 is Contents, 1 is Index and 2 is
        // Search.
        if (tab == 1)
            m_indexText->setFocus(Qt::TabFocusReason);
        else if (tab == 2)
            m_searchText->setFocus(Qt::TabFocusReason);
    });
    // The current item is null while the tree is cleared, and then nothing is shown.
    connect(m_contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            showItemPage(item->data(0, kPageRole).toString());
    });
    connect(m_indexText, &QLineEdit::textEdited, this, &frmHelp::findInIndex);
    // Return opens the keyword that findInIndex made current, if there is one.
    connect(m_indexText, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = m_index->currentItem())
            showItemPage(item->data(kPageRole).toString());
    });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showItemPage(item->data(kPageRole).toString()); });
    // A click and an activation both open the item; when they repeat for one page, showItemPage
    // leaves it as it is.
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showItemPage(item->data(kPageRole).toString()); });
    connect(searchButton, &QPushButton::clicked, this, &frmHelp::runSearch);
    connect(m_searchText, &QLineEdit::returnPressed, this, &frmHelp::runSearch);
    connect(m_searchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showItemPage(item->data(kPageRole).toString()); });
    connect(m_searchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showItemPage(item->data(kPageRole).toString()); });
}

bool frmHelp::load(const QString& helpFile)
{
    // A file that opens but has no page to show counts as unreadable.
    if (!m_book.open(helpFile) || m_book.defaultPage().isEmpty())
        return false;
    setWindowTitle(m_book.title().isEmpty() ? ProgramInfo::title() + QStringLiteral(" Help") : m_book.title());
    fillContents();
    fillIndex();
    return true;
}

void frmHelp::showPage(const QString& page)
{
    // The anchor is cut only to check that the file exists, and the page is shown with it:
    // "nope.html#x" shows the default page.
    const QString wanted = page.isEmpty() || !m_book.hasFile(pageOf(page)) ? m_book.defaultPage() : page;
    m_page->showPage(wanted);
}

QString frmHelp::currentPage() const
{
    return m_page->currentPage();
}

void frmHelp::fillContents()
{
    // Clearing first means a second load replaces the tree rather than adding to it.
    m_contents->clear();
    addContents(m_book.contents(), nullptr, m_contents);
    m_contents->expandAll();
    // Wide enough for every entry whole; the splitter gives the page the rest.
    m_contents->resizeColumnToContents(0);
    // The vertical scroll bar's width and a 4-pixel margin are added, so entries stay whole when
    // the scroll bar appears.
    m_contents->setMinimumWidth(m_contents->columnWidth(0) + 2 * m_contents->frameWidth() +
                                m_contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

void frmHelp::fillIndex()
{
    m_index->clear();
    for (const HelpBook::Entry& entry : m_book.index()) {
        auto* item = new QListWidgetItem(entry.name, m_index);
        item->setData(kPageRole, entry.page);
    }
}

// Moves to the first keyword that begins with the typed text, as a printed index is read.
void frmHelp::findInIndex(const QString& text)
{
    // Blank text leaves the current keyword where it is.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    for (int row = 0; row < m_index->count(); ++row) {
        QListWidgetItem* item = m_index->item(row);
        // The first row in list order wins: typing "sc" selects whichever of "Scores" and
        // "Scoring" comes first.
        if (item->text().startsWith(wanted, Qt::CaseInsensitive)) {
            m_index->setCurrentItem(item);
            m_index->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void frmHelp::runSearch()
{
    m_searchResults->clear();
    const QList<HelpBook::Found> found = m_book.search(m_searchText->text());
    for (const HelpBook::Found& page : found) {
        auto* item = new QListWidgetItem(page.title, m_searchResults);
        item->setData(kPageRole, page.page);
    }
    // The message item has no page data, so choosing it gives an empty page, which showItemPage
    // ignores.
    if (found.isEmpty())
        new QListWidgetItem(QStringLiteral("No page holds these words."), m_searchResults);
    else
        m_searchResults->setCurrentRow(0);
}

void frmHelp::showItemPage(const QString& page)
{
    // The page shown is not read again, but a section of it is scrolled to.
    if (!page.isEmpty() && (pageOf(page) != currentPage() || page.contains(QLatin1Char('#'))))
        showPage(page);
}

// Keeps the contents tree on the entry of the page shown, without reloading the page.
void frmHelp::selectContentsEntry(const QString& page)
{
    // The wildcard "*" with MatchRecursive gathers every item at every depth, in tree order, so
    // the first entry for a page wins when it appears under several headings.
    const QList<QTreeWidgetItem*> items =
        m_contents->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : items) {
        if (pageOf(item->data(0, kPageRole).toString()) == page) {
            // Until the end of this scope, currentItemChanged is blocked, so it does not call
            // showItemPage and load the page again.
            const QSignalBlocker quiet(m_contents);
            m_contents->setCurrentItem(item);
            return;
        }
    }
}
