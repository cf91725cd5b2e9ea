/*
 * Adds to the ToUnicode tables of Qt-written PDFs the glyphs that only characters beyond the first
 * Unicode plane reach. collect must run while the painter is still active on the PDF engine. It
 * reads each embedded font subset from the engine's private data and records, per font object,
 * each such glyph with the character that reaches it. complete then works on the finished file: it
 * rereads each font's table stream and inserts bfchar entries before endcmap. It appends the new
 * table objects as an incremental update, with its own xref section and a trailer linked back
 * through /Prev, leaving the earlier bytes as they were.
 */
#include "PdfUnicodeCompletion.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <private/qfontengine_p.h>
#include <private/qfontsubset_p.h>
#include <private/qpdf_p.h>

#include <algorithm>
#include <optional>

namespace {
// The writer's fonts live in its private part; a pointer to the protected member reaches it without a cast
// between unrelated types.
struct PdfEngineFonts : QPdfEngine {
    // The engine passed must really be a PDF engine; collect checks its type before calling.
    static const QHash<QFontEngine::FaceId, QFontSubset*>& of(QPaintEngine* engine)
    {
        QScopedPointer<QPaintEnginePrivate> QPaintEngine::*privatePart = &PdfEngineFonts::d_ptr;
        return static_cast<QPdfEnginePrivate*>((engine->*privatePart).data())->fonts;
    }
};

constexpr char32_t kFirstBeyondBmp = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
// Entries of one bfchar block at most, as the CMap format requires.
constexpr int kBlockEntries = 100;

// Glyphs of the font that no character of the first plane reaches (the ones left out of Qt's table), found among
// the characters beyond it.
QList<PdfUnicodeCompletion::GlyphCharacter> charactersBeyondBmp(const QFontSubset& subset)
{
    QHash<uint, int> unreached;
    // Index 0 is skipped. Every other subset glyph starts as unreached, keyed by its glyph id in
    // the font and mapped to its index in the subset; that index is what the table entries use.
    for (int index = 1; index < subset.nGlyphs(); ++index)
        unreached.insert(subset.glyph_indices.at(index), index);
    QFontEngine* engine = subset.fontEngine;
    // Removing every glyph that some first-plane character maps to leaves only those Qt's table
    // could not name. The loop stops early once none are left.
    for (char32_t character = 0; character < kFirstBeyondBmp && !unreached.isEmpty(); ++character)
        unreached.remove(engine->glyphIndex(character));
    QList<PdfUnicodeCompletion::GlyphCharacter> found;
    // Each glyph takes the lowest character beyond the first plane that reaches it, because it is
    // erased on its first match.
    for (char32_t character = kFirstBeyondBmp; character <= kLastCharacter && !unreached.isEmpty(); ++character) {
        const auto glyph = unreached.constFind(engine->glyphIndex(character));
        if (glyph == unreached.cend())
            continue;
        found.append({*glyph, character});
        unreached.erase(glyph);
    }
    // Sorted by subset index, so the bfchar entries come out in glyph order.
    std::sort(found.begin(), found.end(), [](const auto& left, const auto& right) { return left.glyph < right.glyph; });
    return found;
}

QByteArray hex4(uint value)
{
    // e.g. 42 gives 002A; values above FFFF come out longer than four digits.
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

QByteArray bfcharBlocks(const QList<PdfUnicodeCompletion::GlyphCharacter>& glyphs)
{
    QByteArray blocks;
    for (qsizetype first = 0; first < glyphs.size(); first += kBlockEntries) {
        // e.g. 250 glyphs give blocks of 100, 100 and 50.
        const qsizetype count = std::min<qsizetype>(kBlockEntries, glyphs.size() - first);
        blocks += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = first; i < first + count; ++i) {
            // Written as a UTF-16 surrogate pair. For U+1F600: minus 0x10000 is 0xF600; 0xF600 >>
            // 10 is 0x3D, giving D83D; 0xF600 & 0x3FF is 0x200, giving DE00.
            const char32_t character = glyphs.at(i).character - kFirstBeyondBmp;
            blocks += '<' + hex4(static_cast<uint>(glyphs.at(i).glyph)) + "> <" + hex4(0xD800 + (character >> 10)) +
                      hex4(0xDC00 + (character & 0x3FF)) + ">\n";
        }
        blocks += "endbfchar\n";
    }
    return blocks;
}

// The text of object "number 0 obj" up to its endobj, and where it starts; empty when the file has none.
QByteArray objectText(const QByteArray& file, int number, qsizetype* start = nullptr)
{
    // Only generation-0 objects are found.
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    // The last definition wins, as readers take it.
    qsizetype at = file.lastIndexOf('\n' + head);
    if (at < 0)
        return {};
    // Steps past the newline, so the text starts at the object number.
    ++at;
    const qsizetype end = file.indexOf("endobj", at);
    if (end < 0)
        return {};
    if (start)
        *start = at;
    return file.mid(at, end - at);
}

int referenceAfter(const QByteArray& text, const QByteArray& key)
{
    // Matches e.g. "/ToUnicode 12 0 R" and returns 12; gives -1 when the key has no indirect
    // reference after it.
    const QRegularExpression reference(QRegularExpression::escape(QString::fromLatin1(key)) +
                                       QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch match = reference.match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The decoded contents of a stream object, or nothing when it is not a plain or deflated stream this can read.
std::optional<QByteArray> streamContents(const QByteArray& object)
{
    const qsizetype dictionaryEnd = object.indexOf("stream");
    if (dictionaryEnd < 0)
        return std::nullopt;
    const QByteArray dictionary = object.left(dictionaryEnd);
    // 6 is the length of "stream". The line break right after it is not part of the data.
    qsizetype dataStart = dictionaryEnd + 6;
    if (object.mid(dataStart, 2) == "\r\n")
        dataStart += 2;
    else if (object.mid(dataStart, 1) == "\n")
        dataStart += 1;
    const qsizetype dataEnd = object.lastIndexOf("endstream");
    if (dataEnd < dataStart)
        return std::nullopt;
    QByteArray data = object.mid(dataStart, dataEnd - dataStart);
    const bool deflated = dictionary.contains("/FlateDecode");
    // A filter other than Flate makes the stream unreadable here.
    if (dictionary.contains("/Filter") && !deflated)
        return std::nullopt;
    if (!deflated)
        return data;
    // qUncompress wants the expected size in front; it grows its buffer when the guess is short.
    const quint32 guess = static_cast<quint32>(data.size()) * 4;
    QByteArray sized(4, '\0');
    sized[0] = static_cast<char>(guess >> 24);
    sized[1] = static_cast<char>(guess >> 16);
    sized[2] = static_cast<char>(guess >> 8);
    sized[3] = static_cast<char>(guess);
    const QByteArray decoded = qUncompress(sized + data);
    // An empty result counts as unreadable, whether decompression failed or the stream held
    // nothing.
    if (decoded.isEmpty())
        return std::nullopt;
    return decoded;
}
} // namespace

void PdfUnicodeCompletion::collect(QPainter& painter)
{
    // Cleared first, so a painter that is not on the PDF engine leaves nothing from an earlier
    // run.
    m_fonts.clear();
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf)
        return;
    for (const QFontSubset* subset : PdfEngineFonts::of(engine)) {
        if (!subset || subset->noEmbed || !subset->fontEngine)
            continue;
        QList<GlyphCharacter> glyphs = charactersBeyondBmp(*subset);
        if (!glyphs.isEmpty())
            m_fonts.append({static_cast<int>(subset->object_id), std::move(glyphs)});
    }
}

bool PdfUnicodeCompletion::complete(const QString& path, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Nothing collected leaves the file untouched.
    if (m_fonts.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    const QByteArray written = file.readAll();
    const qsizetype xrefAt = written.lastIndexOf("startxref");
    const qsizetype trailerAt = written.lastIndexOf("trailer");
    // The last trailer must come before the last startxref.
    if (xrefAt < 0 || trailerAt < 0 || trailerAt > xrefAt)
        return fail(QStringLiteral("The PDF file has no trailer."));
    bool isNumber = false;
    // e.g. "startxref\n51234\n%%EOF" gives 51234, which becomes the new trailer's /Prev.
    const qint64 previousXref = written.mid(xrefAt + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return fail(QStringLiteral("The PDF file has no cross-reference offset."));
    QByteArray trailer = written.mid(trailerAt + 7, xrefAt - trailerAt - 7).trimmed();
    const qsizetype trailerEnd = trailer.lastIndexOf(">>");
    if (!trailer.startsWith("<<") || trailerEnd < 0 || trailer.contains("/Prev"))
        return fail(QStringLiteral("The PDF file's trailer is not one this can extend."));
    // The old trailer dictionary is reused whole, with /Prev inserted just before its closing >>;
    // object numbers are reused, so nothing else changes.
    trailer.insert(trailerEnd, "/Prev " + QByteArray::number(previousXref) + "\n");

    // Each font's character table again, with the missing glyphs added.
    QByteArray update = written.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QList<QPair<int, qint64>> offsets;
    for (const FontCharacters& font : m_fonts) {
        const int tableObject = referenceAfter(objectText(written, font.fontObject), "/ToUnicode");
        // Fonts without a reachable, readable table are skipped; the others still get their
        // update.
        if (tableObject < 0)
            continue;
        const std::optional<QByteArray> table = streamContents(objectText(written, tableObject));
        const qsizetype tableEnd = table ? table->lastIndexOf("endcmap") : -1;
        if (tableEnd < 0)
            continue;
        QByteArray completed = *table;
        completed.insert(tableEnd, bfcharBlocks(font.glyphs));
        // The new object's byte position in the final file: the old size plus everything appended
        // before it.
        offsets.append({tableObject, written.size() + update.size()});
        // The completed table is written uncompressed under the same object number, so this later
        // definition replaces the earlier one.
        update += QByteArray::number(tableObject) + " 0 obj\n<< /Length " + QByteArray::number(completed.size()) +
                  " >>\nstream\n" + completed + "\nendstream\nendobj\n";
    }
    if (offsets.isEmpty())
        return fail(QStringLiteral("The PDF file's fonts have no character tables to complete."));
    // Sorted by object number, so the subsections come out in ascending order.
    std::sort(offsets.begin(), offsets.end());
    const qint64 xref = written.size() + update.size();
    update += "xref\n";
    for (const auto& [object, offset] : offsets) {
        // Each entry is exactly 20 bytes: a ten-digit offset, a space, generation 00000, a space,
        // n, a space and a newline.
        update +=
            QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    // startxref points to the new xref section; readers follow /Prev back to the original one.
    update += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // All or nothing: a short write is cut back to the file as Qt wrote it.
    if (!file.seek(written.size()) || file.write(update) != update.size() || !file.flush()) {
        // The error text is taken before resize, which can overwrite it.
        const QString why = file.errorString();
        file.resize(written.size());
        return fail(why);
    }
    return true;
}
