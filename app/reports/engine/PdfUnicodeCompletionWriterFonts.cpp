// The one file of the program that reads Qt's private API: its own target links Qt6::GuiPrivate, so no other
// file of the report engine can include a private header by mistake.
#include "PdfUnicodeCompletionParts.h"

#include <QHash>

#include <private/qfontengine_p.h>
#include <private/qfontsubset_p.h>
#include <private/qpdf_p.h>

#include <algorithm>

namespace {
// The writer's fonts live in its private part; a pointer to the protected member reaches it without a cast
// between unrelated types.
struct PdfEngineFonts : QPdfEngine {
    static const QHash<QFontEngine::FaceId, QFontSubset*>& of(QPaintEngine& engine)
    {
        QScopedPointer<QPaintEnginePrivate> QPaintEngine::*privatePart = &PdfEngineFonts::d_ptr;
        return static_cast<QPdfEnginePrivate*>((engine.*privatePart).data())->fonts;
    }
};

constexpr char32_t kFirstBeyondBmp = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

// Glyphs of the font that no character of the first plane reaches (the ones left out of Qt's table), found among
// the characters beyond it.
QList<PdfUnicodeCompletionParts::GlyphCharacter> charactersBeyondBmp(const QFontSubset& subset)
{
    QHash<uint, int> unreached;
    for (int index = 1; index < subset.nGlyphs(); ++index)
        unreached.insert(subset.glyph_indices.at(index), index);
    QFontEngine* engine = subset.fontEngine;
    for (char32_t character = 0; character < kFirstBeyondBmp && !unreached.isEmpty(); ++character)
        unreached.remove(engine->glyphIndex(character));
    QList<PdfUnicodeCompletionParts::GlyphCharacter> found;
    for (char32_t character = kFirstBeyondBmp; character <= kLastCharacter && !unreached.isEmpty(); ++character) {
        const auto glyph = unreached.constFind(engine->glyphIndex(character));
        if (glyph == unreached.cend())
            continue;
        found.append({*glyph, character});
        unreached.erase(glyph);
    }
    std::sort(found.begin(), found.end(), [](const auto& left, const auto& right) { return left.glyph < right.glyph; });
    return found;
}
} // namespace

QList<PdfUnicodeCompletionParts::FontCharacters>
PdfUnicodeCompletionParts::writerFontsBeyondFirstPlane(QPaintEngine& pdfEngine)
{
    QList<PdfUnicodeCompletionParts::FontCharacters> fonts;
    for (const QFontSubset* subset : PdfEngineFonts::of(pdfEngine)) {
        if (!subset || subset->noEmbed || !subset->fontEngine)
            continue;
        QList<PdfUnicodeCompletionParts::GlyphCharacter> glyphs = charactersBeyondBmp(*subset);
        if (!glyphs.isEmpty())
            fonts.append({static_cast<int>(subset->object_id), std::move(glyphs)});
    }
    return fonts;
}
