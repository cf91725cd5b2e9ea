#pragma once

#include <QList>
#include <QString>

class QPaintEngine;

// The two parts of the PDF completion that reach beyond what Qt and the program share, built only with
// SPURVANE_PDF_UNICODE_COMPLETION: the glyphs read from Qt's private PDF writer, and the update written to the file
// through libqpdf.
namespace PdfUnicodeCompletionParts {
struct GlyphCharacter {
    int glyph;          // the glyph's number within the font as written (its character code in the text)
    char32_t character; // beyond the first plane
};
struct FontCharacters {
    int fontObject; // the font's object number in the file
    QList<GlyphCharacter> glyphs;
};

// The glyphs beyond the first plane of every font the writer has embedded so far. Only on the Qt release the
// program was built against: the writer's private part is laid out as that release's headers say.
QList<FontCharacters> writerFontsBeyondFirstPlane(QPaintEngine& pdfEngine);

// Appends to the finished file, as an incremental update, each font's character table with its glyphs beyond the
// first plane added. False, with a reason and the file as it was, when it could not be done.
bool appendCharacterTables(const QString& path, const QList<FontCharacters>& fonts, QString* error);
} // namespace PdfUnicodeCompletionParts
