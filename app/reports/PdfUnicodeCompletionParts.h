#pragma once

#include "PdfUnicodeCompletion.h"

class QPaintEngine;

// The two parts of the PDF completion that reach beyond what Qt and the program share, built only with
// SPURVANE_PDF_UNICODE_COMPLETION: the glyphs read from Qt's private PDF writer, and the update written to the file
// through libqpdf.
namespace PdfUnicodeCompletionParts {
// The glyphs beyond the first plane of every font the writer has embedded so far. Only on the Qt release the
// program was built against: the writer's private part is laid out as that release's headers say.
QList<PdfUnicodeCompletion::FontCharacters> writerFontsBeyondFirstPlane(QPaintEngine& pdfEngine);

// Appends to the finished file, as an incremental update, each font's character table with its glyphs beyond the
// first plane added. False, with a reason and the file as it was, when it could not be done.
bool appendCharacterTables(const QString& path, const QList<PdfUnicodeCompletion::FontCharacters>& fonts,
                           QString* error);
} // namespace PdfUnicodeCompletionParts
