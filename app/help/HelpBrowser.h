#pragma once

#include <QTextBrowser>

class HelpBook;

// Shows the pages of the help book with their style sheet and pictures, all read from the compiled help file.
// Links between pages stay inside the viewer; links to web pages go to the desktop's browser; a link to another file
// of the help (a sample spreadsheet) saves a copy of it where the user chooses.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const HelpBook& book, QWidget* parent = nullptr);

    // The page shown, without its anchor ("contestants.html").
    QString currentPage() const;
    // The page an address of this viewer names; empty for addresses outside the help file.
    static QString pageOf(const QUrl& address);
    void showPage(const QString& page);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);
    void saveCopy(const QString& path);

    const HelpBook& m_book;
};
