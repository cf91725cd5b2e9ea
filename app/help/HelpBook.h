#pragma once

#include "ChmFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// The compiled help file read as a book: its contents tree, its index, its pages and a word search over them.
// Page names are paths inside the file without the leading slash ("contestants.html").
class HelpBook {
public:
    struct Entry {
        QString name;
        // The page, possibly with an anchor; empty for a heading without a page of its own.
        QString page;
        std::vector<Entry> children;
    };
    struct Found {
        QString title;
        QString page;
    };

    bool open(const QString& helpFile);
    bool isOpen() const { return m_file.isOpen(); }

    QString title() const;
    QString defaultPage() const { return m_defaultPage; }
    const std::vector<Entry>& contents() const { return m_contents; }
    // Flat and sorted as the help file lists it.
    const std::vector<Entry>& index() const { return m_index; }

    // Any file inside, for the page viewer (pages, style sheets, pictures); empty when missing.
    QByteArray file(const QString& name) const;
    bool hasFile(const QString& name) const;

    // Pages holding every word of the query (whole words, any case), by title.
    QList<Found> search(const QString& query) const;

    // Reads a sitemap file of the help compiler (contents .hhc or index .hhk) into its entry tree.
    static std::vector<Entry> readSitemap(const QByteArray& sitemap);

private:
    struct Page {
        QString name;
        QString title;
        QString words;
    };
    void readPages() const;

    ChmFile m_file;
    QString m_defaultPage;
    std::vector<Entry> m_contents;
    std::vector<Entry> m_index;
    mutable QList<Page> m_pages;
    mutable bool m_pagesRead = false;
};
