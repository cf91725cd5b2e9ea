#pragma once

#include "HelpBook.h"

#include <QWidget>

class HelpBrowser;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The help window: the compiled help file's contents tree, its index and a word search on the left, the page on
// the right. One window serves the whole program; it does not keep the program running on its own.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Reads the help file; false when it cannot be read, and the window is then not to be shown.
    bool load(const QString& helpFile);
    // Shows a page of the help file ("contestants.html"); an unknown or empty page shows the first page.
    void showPage(const QString& page);
    QString currentPage() const;

private:
    void fillContents();
    void fillIndex();
    void findInIndex(const QString& text);
    void runSearch();
    void showItemPage(const QString& page);
    void selectContentsEntry(const QString& page);

    HelpBook m_book;
    QTabWidget* m_tabs;
    QTreeWidget* m_contents;
    QLineEdit* m_indexText;
    QListWidget* m_index;
    QLineEdit* m_searchText;
    QListWidget* m_searchResults;
    HelpBrowser* m_page;
};
