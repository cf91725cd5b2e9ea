/*
 * Appends entries to the error log in a given folder, each built from banners, a date line laid
 * out in print zones and the writer's own lines. Only write opens the file: it never follows a
 * link, refuses anything but an ordinary file with a single name, narrows a log others can read,
 * and puts a title block at the head of a file it creates. The entry functions only supply their
 * lines. The reason a write failed is kept per thread for lastFailure, and a write that succeeds
 * clears it.
 */
#include "ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kTitle = QStringLiteral("Spurvane - Error Log");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kPrintZone = 14;

// Items of the date line stand in print zones of 14 columns, as a line printer would lay them out.
QString inPrintZones(const QStringList& items)
{
    QString line;
    for (int i = 0; i < items.size(); ++i) {
        line += items.at(i);
        if (i + 1 < items.size()) {
            // Pads to the start of the next zone, so at least one blank always follows an item.
            // For "1/2/24" (6 characters), next is (6/14+1)*14 = 14, so 8 blanks are added; for a
            // 14-character item, next is 28, a whole zone of blanks.
            const int next = (line.size() / kPrintZone + 1) * kPrintZone;
            line += QString(next - line.size(), QLatin1Char(' '));
        }
    }
    return line;
}

// The library puts a blank before "Error: " in the first entry of a file it has just created.
QString libraryErrorText(bool fileWasCreated, qint32 number)
{
    return (fileWasCreated ? QStringLiteral(" Error: ") : QStringLiteral("Error: ")) + QString::number(number);
}
QString& lastWriteFailure()
{
    // Thread-local, so each thread reads only the failure of its own last write.
    thread_local QString failure;
    return failure;
}

bool failWith(const QString& path, const QString& reason)
{
    lastWriteFailure() = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

// Turns an errno value into a sentence ending in a period, with plainer words for the two refusals
// the open and the type check can cause.
QString systemReason(int number)
{
    // A symbolic link in its place is refused by the open that never follows one.
    if (number == ELOOP)
        return QStringLiteral("it is a link to another file.");
    if (number == EISDIR)
        return QStringLiteral("it is not an ordinary file.");
    return QString::fromLocal8Bit(std::strerror(number)) + QLatin1Char('.');
}
} // namespace

QString ErrorLog::blankBanner()
{
    // 53 characters wide: a percent sign, 51 blanks and a percent sign, the same width as
    // dashBanner.
    return QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
}

QString ErrorLog::dashBanner()
{
    return QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%');
}

QString ErrorLog::shortDashBanner()
{
    // 35 characters wide; only the creation entry closes with it.
    return QLatin1Char('%') + QString(33, QLatin1Char('-')) + QLatin1Char('%');
}

QString ErrorLog::dateLine(const QString& errorText)
{
    // The date takes the locale's short form and the time is always 24-hour with seconds; the
    // error text fills the third zone.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return inPrintZones({locale.toString(now.date(), QLocale::ShortFormat),
                         locale.toString(now.time(), QStringLiteral("HH:mm:ss")), errorText});
}

bool ErrorLog::write(const QString& folder, Writer writer,
                     const std::function<QStringList(bool fileWasCreated)>& entryLines)
{
    const QString path = QDir(folder).filePath(fileName());
    // Never through a link, never into another kind of file in its place, and the owner's alone from the start.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    // lstat fails only when nothing at all is at the path, so open is about to create the file. A
    // link or any other entry already there counts as existing, and it decides both the title
    // block and the library's leading blank.
    const bool fileWasCreated = ::lstat(encoded.constData(), &info) != 0;
    // O_NONBLOCK keeps a FIFO in the log's place from holding up the open; the fstat check below
    // then refuses it.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return failWith(path, systemReason(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failWith(path, QStringLiteral("it is not an ordinary file."));
    }
    // Another name for the same file would carry the entries wherever that name is.
    if (info.st_nlink > 1) {
        ::close(fd);
        return failWith(path, QStringLiteral("it has another name (a hard link), and is not written through it."));
    }
    // A log made readable by others (by an earlier version or by hand) is narrowed before it gets more.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        // errno is saved first, because close may change it.
        const int number = errno;
        ::close(fd);
        return failWith(path, systemReason(number));
    }
    QFile file;
    // Once this open succeeds, QFile owns the descriptor and closes it. If it fails, the
    // descriptor is closed here.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failWith(path, file.errorString());
    }

    QStringList lines;
    if (fileWasCreated) {
        // Indents the title by writer: 14 columns for the library, 15 for the reporter and 11 for
        // the program.
        const int titleIndent = writer == Writer::Library ? 14 : writer == Writer::Reporter ? 15 : 11;
        lines << dashBanner() << QString(titleIndent, QLatin1Char(' ')) + kTitle << dashBanner();
    }
    // The lines are built only now, once it is known whether the file was just created.
    lines << entryLines(fileWasCreated);

    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    // Each line ends in CR LF, and the whole text is encoded in the local 8-bit encoding.
    const QByteArray bytes = text.toLocal8Bit();
    // A short write or a failed flush counts as a failure. The QFile going out of scope closes the
    // file either way.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failWith(path, file.errorString());
    lastWriteFailure().clear();
    return true;
}

bool ErrorLog::writeOperationEntry(const QString& folder, const QString& operation, qint32 number,
                                   const QString& description)
{
    return write(folder, Writer::Library, [&](bool fileWasCreated) {
        return QStringList{blankBanner(),
                           dateLine(libraryErrorText(fileWasCreated, number)),
                           operation + QStringLiteral(" - DLL Function"),
                           dashBanner(),
                           description,
                           dashBanner()};
    });
}

bool ErrorLog::writeReporterEntry(const QString& folder, const QString& function, qint32 number,
                                  const QString& description)
{
    return write(folder, Writer::Reporter, [&](bool fileWasCreated) {
        return QStringList{blankBanner(),
                           dateLine(libraryErrorText(fileWasCreated, number)),
                           QStringLiteral("In the DLL Function: ") + function,
                           dashBanner(),
                           QStringLiteral("Description: ") + description,
                           dashBanner()};
    });
}

bool ErrorLog::writeCreationEntry(const QString& folder, qint32 number, const QString& description)
{
    return write(folder, Writer::Library, [&](bool fileWasCreated) {
        QStringList lines{blankBanner()};
        // Only an existing log gets this heading line; a new file already starts with the title
        // block.
        if (!fileWasCreated)
            lines << QStringLiteral("% Error Information %");
        lines << dateLine(libraryErrorText(fileWasCreated, number)) << QStringLiteral("Initialize Database Connection")
              << dashBanner() << description << shortDashBanner();
        return lines;
    });
}

bool ErrorLog::writeProgramEntry(const QString& folder, const QString& procedure, qint32 number,
                                 const QString& description)
{
    // A non-negative number gets a blank in its sign's place, as in writeStartupEntry.
    const QString numberText = number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
    return write(folder, Writer::Program, [&](bool) {
        return QStringList{blankBanner(), dateLine(QStringLiteral("Error:") + numberText),
                           procedure,     QStringLiteral("---"),
                           description,   dashBanner()};
    });
}

bool ErrorLog::writeStartupEntry(const QString& folder, qint32 number, const QString& description)
{
    // The number keeps its own sign position: a blank when it is not negative.
    const QString numberText = number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
    return write(folder, Writer::Program, [&](bool) {
        return QStringList{blankBanner(),
                           dateLine(QStringLiteral("Error:") + numberText),
                           QStringLiteral("SubMain Load Procedure"),
                           QStringLiteral("---"),
                           description,
                           dashBanner()};
    });
}

QString ErrorLog::lastFailure()
{
    // Empty once the calling thread's last write succeeded or before it has written.
    return lastWriteFailure();
}
