#include "HelpBrowser.h"

#include "DesktopLauncher.h"
#include "FileChooser.h"
#include "FormMessages.h"
#include "HelpBook.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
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

// A file the help carries for the reader to keep (a sample spreadsheet), not a page to show.
bool isDownload(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return !path.isEmpty() && suffix != QLatin1String("html") && suffix != QLatin1String("htm");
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
    if (isDownload(insidePath(target)))
        saveCopy(insidePath(target));
    else if (target.scheme() == kScheme)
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

void HelpBrowser::saveCopy(const QString& path)
{
    const QByteArray bytes = m_book.file(path);
    const QString name = QFileInfo(path).fileName();
    if (bytes.isEmpty()) {
        FormMessages::error(this, QStringLiteral("The help file holds no %1. ").arg(name));
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const FileChooser::Choice choice =
        FileChooser::save(this, QStringLiteral("Save a Copy of %1").arg(name), QDir(folder).filePath(name),
                          {QStringLiteral("Spreadsheet files (*.csv)"), QStringLiteral("All files (*)")});
    if (choice.path.isEmpty())
        return;
    QSaveFile file(choice.path);
    if (!(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())) {
        FormMessages::error(this, QStringLiteral("The file could not be written: ") + file.errorString() +
                                      QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(choice.path));
        return;
    }
    FormMessages::information(this, QStringLiteral("A copy of %1 was saved to: ").arg(name) +
                                        QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(choice.path));
}
