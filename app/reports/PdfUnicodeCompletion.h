#pragma once

#include <QList>
#include <QString>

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
class PdfUnicodeCompletion {
public:
    // Reads the glyphs of every font the painter's PDF writer has used so far; nothing for another device.
    void collect(QPainter& painter);
    // Appends the characters of those glyphs to the finished file. True when nothing had to be added or the file
    // now holds them; false, with a reason and the file as Qt wrote it, when it could not be done.
    bool complete(const QString& path, QString* error = nullptr) const;

    struct GlyphCharacter {
        int glyph;          // the glyph's number within the font as written (its character code in the text)
        char32_t character; // beyond the first plane
    };
    struct FontCharacters {
        int fontObject; // the font's object number in the file
        QList<GlyphCharacter> glyphs;
    };

private:
    QList<FontCharacters> m_fonts;
};
