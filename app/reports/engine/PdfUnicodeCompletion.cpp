/*
 * Decides whether a finished PDF gets extra character tables and hands the work to
 * PdfUnicodeCompletionParts. The work goes ahead only when this build includes it, the painter
 * paints on a PDF engine and the running Qt release equals the build's. collect must be called
 * while the painter is still active, and complete afterwards on the written file; complete appends
 * only what the last collect found. A release mismatch is recorded through ErrorLog in the folder
 * shared by every instance, or printed as a warning.
 */
#include "PdfUnicodeCompletion.h"

#include "ErrorLog.h"
#ifdef SPURVANE_PDF_UNICODE_COMPLETION
#include "PdfUnicodeCompletionParts.h"
#endif

#include <QPaintEngine>
#include <QPainter>

namespace {
// The number the program logs for a library that is not the one it expects.
constexpr qint32 kErrorLoadingLibrary = 48;

// A function-local static, created on its first call, so every instance reads and writes the one
// folder.
QString& errorLogFolderSetting()
{
    static QString folder;
    return folder;
}

void logOtherQtRelease(const QString& runningQtVersion)
{
    const QString description =
        QStringLiteral("Characters beyond Unicode's first plane (emoji) are left unreadable in the PDF file: Spurvane "
                       "was built with Qt %1 and runs on Qt %2.")
            .arg(QStringLiteral(QT_VERSION_STR), runningQtVersion);
    const QString& folder = errorLogFolderSetting();
    // The warning also covers a set folder whose entry could not be written, so the reason is
    // printed even then.
    if (folder.isEmpty() ||
        !ErrorLog::writeProgramEntry(folder, QStringLiteral("PDF Export"), kErrorLoadingLibrary, description))
        qWarning("%s", qPrintable(description));
}
} // namespace

PdfUnicodeCompletion::PdfUnicodeCompletion(const QString& runningQtVersion) : m_runningQtVersion(runningQtVersion) {}

bool PdfUnicodeCompletion::isBuiltIn()
{
#ifdef SPURVANE_PDF_UNICODE_COMPLETION
    return true;
#else
    return false;
#endif
}

bool PdfUnicodeCompletion::canReadWriterOf(const QString& runningQtVersion)
{
    // An exact string match: a release that differs only in its last number also fails.
    return runningQtVersion == QLatin1String(QT_VERSION_STR);
}

void PdfUnicodeCompletion::setErrorLogFolder(const QString& folder)
{
    errorLogFolderSetting() = folder;
}

QString PdfUnicodeCompletion::errorLogFolder()
{
    return errorLogFolderSetting();
}

void PdfUnicodeCompletion::collect(QPainter& painter)
{
    // Cleared first, so a collect that returns early leaves complete with nothing to add.
    m_fonts.clear();
    QPaintEngine* engine = painter.paintEngine();
    if (!isBuiltIn() || !engine || engine->type() != QPaintEngine::Pdf)
        return;
    if (!canReadWriterOf(m_runningQtVersion)) {
        logOtherQtRelease(m_runningQtVersion);
        return;
    }
#ifdef SPURVANE_PDF_UNICODE_COMPLETION
    m_fonts = PdfUnicodeCompletionParts::writerFontsBeyondFirstPlane(*engine);
#endif
}

bool PdfUnicodeCompletion::complete(const QString& path, QString* error) const
{
    // Also covers a non-PDF device, another Qt release and fonts without such glyphs: the file is
    // left untouched and counts as done.
    if (m_fonts.isEmpty())
        return true;
#ifdef SPURVANE_PDF_UNICODE_COMPLETION
    return PdfUnicodeCompletionParts::appendCharacterTables(path, m_fonts, error);
#else
    Q_UNUSED(path)
    Q_UNUSED(error)
    return true;
#endif
}
