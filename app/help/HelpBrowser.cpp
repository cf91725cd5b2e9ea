#include "HelpBrowser.h"

#include "DesktopLauncher.h"
#include "HelpBook.h"

#include <QDir>
#include <QTextDocument>
#include <QUrl>

namespace {
// Pages are addressed as help:/page.html, so relative links and pictures resolve inside the help file and never
// against the local file system.
const QString kScheme = QStringLiteral("help");

QUrl pageUrl(const QString& page)
{
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    url.setPath(QLatin1Char('/') + (hash < 0 ? page : page.left(hash)));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

// A help address as a path inside the help file; empty for anything else.
QString insidePath(const QUrl& url)
{
    if (url.scheme() != kScheme)
        return {};
    QString path = QDir::cleanPath(url.path());
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.startsWith(QLatin1String("..")))
        return {};
    return path;
}
} // namespace

HelpBrowser::HelpBrowser(const HelpBook& book, QWidget* parent) : QTextBrowser(parent), m_book(book)
{
    setObjectName(QStringLiteral("txtPage"));
    setAccessibleName(QStringLiteral("Help page"));
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

QString HelpBrowser::currentPage() const
{
    return insidePath(source());
}

QString HelpBrowser::pageOf(const QUrl& address)
{
    return insidePath(address);
}

void HelpBrowser::showPage(const QString& page)
{
    setSource(pageUrl(page));
}

void HelpBrowser::follow(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    if (target.scheme() == kScheme)
        setSource(target);
    else if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https") ||
             target.scheme() == QLatin1String("mailto"))
        DesktopLauncher::openWebPage(target.toString());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Every page lies at the top of the help file, so a relative name means the same from any page (while a new
    // page loads, source() still names the one before it).
    const QString path = insidePath(name.isRelative() ? pageUrl(QString()).resolved(name) : name);
    if (path.isEmpty())
        return {};
    const QByteArray bytes = m_book.file(path);
    if (bytes.isEmpty())
        return {};
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}
