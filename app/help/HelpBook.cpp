/*
 * Opens a compiled help file through a ChmFile, turns its contents and index sitemaps into entry
 * trees, picks a default page and answers word searches over the HTML pages. open must come first.
 * It clears the derived trees and the page cache, so a reopened book starts fresh. Page text is
 * read lazily on the first search and cached in mutable members until the next open. readSitemap
 * is a tag scanner rather than an HTML parser: it follows UL nesting with a stack of pointers into
 * the entry vectors being built.
 */
#include "HelpBook.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {
// Sitemap links, the default topic and the file listing are compared without a leading slash, so
// "/scores.html" becomes "scores.html"; only one slash is removed.
QString withoutLeadingSlash(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
}

// The entities the help compiler's sitemaps use; a plain text document decodes the rest.
QString decodedAttribute(const QString& value)
{
    // A value without an ampersand holds no entity, so no document is built for it.
    if (!value.contains(QLatin1Char('&')))
        return value;
    // The value is parsed as HTML and read back as plain text, which decodes named and numeric
    // entities: "Scores &amp; Ranks" becomes "Scores & Ranks".
    QTextDocument decoder;
    decoder.setHtml(value);
    return decoder.toPlainText();
}

QString attribute(const QString& attributes, const QString& name)
{
    // The three alternatives take a double-quoted, a single-quoted or a bare value; for
    // type="text/sitemap" group 1 captures text/sitemap. The leading \b keeps "name" from matching
    // inside a longer word such as "classname".
    const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return {};
    // Only one group takes part in a match; the others start at -1. Testing the start rather than
    // emptiness lets value="" return an empty string through group 1.
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return decodedAttribute(match.captured(group));
    }
    return {};
}

bool isPage(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}
} // namespace

bool HelpBook::open(const QString& helpFile)
{
    // The old trees and page cache are dropped before the open is tried, so a failed open leaves
    // no stale contents or index, and the next search reads the new file's pages.
    m_contents.clear();
    m_index.clear();
    m_pages.clear();
    m_pagesRead = false;
    if (!m_file.open(helpFile))
        return false;

    QString contentsFile = m_file.contentsFile();
    QString indexFile = m_file.indexFile();
    // Without a system header entry, the first sitemap of each kind.
    const QStringList files = m_file.files();
    for (const QString& path : files) {
        // Names given by the file take precedence; the scan only fills what is still empty, and
        // the first matching file in listing order wins.
        if (contentsFile.isEmpty() && path.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
            contentsFile = path;
        if (indexFile.isEmpty() && path.endsWith(QLatin1String(".hhk"), Qt::CaseInsensitive))
            indexFile = path;
    }
    if (!contentsFile.isEmpty())
        m_contents = readSitemap(m_file.read(contentsFile));
    if (!indexFile.isEmpty())
        m_index = readSitemap(m_file.read(indexFile));

    m_defaultPage = withoutLeadingSlash(m_file.defaultTopic());
    // A default topic that names no file in the book falls back to the first .htm or .html file in
    // listing order; with none, the default page stays empty, which frmHelp::load treats as a
    // failure.
    if (m_defaultPage.isEmpty() || !m_file.contains(m_defaultPage)) {
        const auto firstPage = std::find_if(files.cbegin(), files.cend(), isPage);
        m_defaultPage = firstPage == files.cend() ? QString() : withoutLeadingSlash(*firstPage);
    }
    return true;
}

QString HelpBook::title() const
{
    return m_file.title();
}

QByteArray HelpBook::file(const QString& name) const
{
    return m_file.read(name);
}

bool HelpBook::hasFile(const QString& name) const
{
    return m_file.contains(name);
}

// Sitemaps are nested lists: each <OBJECT type="text/sitemap"> is one entry with Name and Local parameters, and a
// <UL> that follows an entry holds its children.
std::vector<HelpBook::Entry> HelpBook::readSitemap(const QByteArray& sitemap)
{
    // Group 1 is the slash of a closing tag, group 2 the tag name and group 3 the rest of the tag
    // up to the first ">".
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    std::vector<Entry> root;
    // Entries are only ever appended to the vector on top of this stack. Vectors lower down
    // therefore never reallocate while a pointer into one of their elements' children is held, and
    // those pointers stay valid.
    std::vector<std::vector<Entry>*> levels;
    Entry entry;
    bool inEntry = false;

    const QString text = QString::fromUtf8(sitemap);
    auto matches = tag.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
        if (name == QLatin1String("ul")) {
            if (closing) {
                if (!levels.empty())
                    levels.pop_back();
            } else if (levels.empty()) {
                levels.push_back(&root);
            } else {
                std::vector<Entry>* current = levels.back();
                // A <UL> with no entry before it has no parent to nest under, so its entries join
                // the current level; for "<UL><UL><OBJECT>", both stack levels are root.
                levels.push_back(current->empty() ? current : &current->back().children);
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                // Only objects of type text/sitemap are entries; the params of any other object
                // are ignored until the next object opens.
                inEntry = attribute(attributes, QStringLiteral("type"))
                              .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                entry = Entry();
            } else if (inEntry) {
                inEntry = false;
                // An entry without a Name is dropped; an object outside every <UL> goes to root.
                if (!entry.name.isEmpty())
                    (levels.empty() ? root : *levels.back()).push_back(std::move(entry));
                entry = Entry();
            }
        } else if (inEntry && !closing) {
            const QString parameter = attribute(attributes, QStringLiteral("name")).toLower();
            if (parameter == QLatin1String("name") && entry.name.isEmpty())
                entry.name = attribute(attributes, QStringLiteral("value"));
            else if (parameter == QLatin1String("local") && entry.page.isEmpty())
                entry.page = withoutLeadingSlash(attribute(attributes, QStringLiteral("value")));
        }
    }
    // Lists left unclosed at the end of the text need no handling: the tree built so far is
    // returned.
    return root;
}

void HelpBook::readPages() const
{
    if (m_pagesRead)
        return;
    // The flag is set up front, so pages are read once per open however often search runs.
    m_pagesRead = true;
    for (const QString& path : m_file.files()) {
        if (!isPage(path))
            continue;
        // Each page is parsed as HTML for its title and for the plain text the search matches
        // against; a page without a title is listed under its file name.
        QTextDocument page;
        page.setHtml(QString::fromUtf8(m_file.read(path)));
        QString title = page.metaInformation(QTextDocument::DocumentTitle).trimmed();
        const QString name = withoutLeadingSlash(path);
        m_pages.append({name, title.isEmpty() ? name : title, page.toPlainText()});
    }
    // Search keeps this order, so results come out sorted by title under the user's locale.
    std::sort(m_pages.begin(), m_pages.end(),
              [](const Page& left, const Page& right) { return left.title.localeAwareCompare(right.title) < 0; });
}

QList<HelpBook::Found> HelpBook::search(const QString& query) const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Blanks alone give no words, and the search returns at once without reading any page.
    const QStringList words = query.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QList<QRegularExpression> patterns;
    for (const QString& word : words) {
        // Each word is escaped so regex characters match literally. The lookarounds stand in for
        // \b so that a word ending in punctuation still matches: "c++" becomes (?<!\w)c\+\+(?!\w),
        // which matches "c++ " where \b after "+" would fail. Unicode properties make \w cover
        // accented letters, so "café" does not match inside "cafés".
        patterns.append(QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption));
    }
    readPages();
    QList<Found> found;
    for (const Page& page : m_pages) {
        // A page is found only when every word matches somewhere in its text, in any order.
        if (std::all_of(patterns.cbegin(), patterns.cend(),
                        [&](const QRegularExpression& pattern) { return pattern.match(page.words).hasMatch(); }))
            found.append({page.title, page.name});
    }
    return found;
}
