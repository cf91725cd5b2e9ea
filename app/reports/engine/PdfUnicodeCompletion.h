#pragma once

#include "PdfUnicodeCompletionParts.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QPainter;

// Qt's PDF writer tells readers which characters a font's glyphs stand for only for characters of Unicode's first
// plane (its table is built by asking the font for each of those). Emoji and the other characters beyond it print,
// but a reader cannot copy, search or extract them. This finds those glyphs while the writer still holds its fonts
// and adds their characters to the written file as an incremental update, which leaves every byte Qt wrote as it
// is.
//
//     PdfUnicodeCompletion completion;
//     ... paint the pages on a QPdfWriter ...
//     completion.collect(painter);   // before painter.end()
//     painter.end();
//     completion.complete(path, &error);
//
// The writer's fonts are Qt's private part, whose layout holds only for the Qt release this was built against: on
// any other release nothing is read, the file stays as Qt wrote it and error.log says why. Built with
// -DSPURVANE_PDF_UNICODE_COMPLETION=OFF, it does nothing.
class PdfUnicodeCompletion {
public:
    // The Qt release the program runs on; a test names another one.
    explicit PdfUnicodeCompletion(const QString& runningQtVersion = QString::fromLatin1(qVersion()));

    // Whether this build completes PDF files at all.
    static bool isBuiltIn();
    // Whether Qt's private writer may be read on that release: only on the one this was built against.
    static bool canReadWriterOf(const QString& runningQtVersion);
    // The folder whose error.log records a completion left out for another Qt release; nothing is logged there
    // while it is empty (a warning is printed instead).
    static void setErrorLogFolder(const QString& folder);
    static QString errorLogFolder();

    // Reads the glyphs of every font the painter's PDF writer has used so far; nothing for another device or
    // another Qt release.
    void collect(QPainter& painter);
    // Appends the characters of those glyphs to the finished file. True when nothing had to be added or the file
    // now holds them; false, with a reason and the file as Qt wrote it, when it could not be done.
    bool complete(const QString& path, QString* error = nullptr) const;

private:
    QString m_runningQtVersion;
    QList<PdfUnicodeCompletionParts::FontCharacters> m_fonts;
};
