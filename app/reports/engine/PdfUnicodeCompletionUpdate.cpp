// The update is written by hand, as the PDF format describes it, so that every byte Qt wrote stays: libqpdf reads
// the file but writes only whole new files. What it reads (the fonts' character tables, however they are encoded,
// and the trailer) comes from the file's objects, not from searching its text.
#include "PdfUnicodeCompletionParts.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {
constexpr char32_t kFirstBeyondBmp = 0x10000;
// Entries of one bfchar block at most, as the CMap format requires.
constexpr int kBlockEntries = 100;
// The format keeps the last "startxref" within the file's last 1024 bytes.
constexpr qsizetype kTrailerReach = 1024;

QByteArray hex4(uint value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

QByteArray bfcharBlocks(const QList<PdfUnicodeCompletionParts::GlyphCharacter>& glyphs)
{
    QByteArray blocks;
    for (qsizetype first = 0; first < glyphs.size(); first += kBlockEntries) {
        const qsizetype count = std::min<qsizetype>(kBlockEntries, glyphs.size() - first);
        blocks += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = first; i < first + count; ++i) {
            const char32_t character = glyphs.at(i).character - kFirstBeyondBmp;
            blocks += '<' + hex4(static_cast<uint>(glyphs.at(i).glyph)) + "> <" + hex4(0xD800 + (character >> 10)) +
                      hex4(0xDC00 + (character & 0x3FF)) + ">\n";
        }
        blocks += "endbfchar\n";
    }
    return blocks;
}

// Where the file's last cross-reference section starts, as a reader finds it: the number after the last
// "startxref", near the end. libqpdf reads it but does not hand it out. -1 when there is none.
qint64 lastCrossReferenceOffset(const QByteArray& file)
{
    const qsizetype at = file.lastIndexOf("startxref");
    if (at < 0 || at < file.size() - kTrailerReach)
        return -1;
    qsizetype digit = at + 9;
    while (digit < file.size() && std::isspace(static_cast<unsigned char>(file.at(digit))))
        ++digit;
    qsizetype end = digit;
    while (end < file.size() && std::isdigit(static_cast<unsigned char>(file.at(end))))
        ++end;
    bool isNumber = false;
    const qint64 offset = file.mid(digit, end - digit).toLongLong(&isNumber);
    return isNumber && offset < file.size() ? offset : -1;
}

struct CompletedTable {
    QPDFObjGen object; // the table's object, which the update replaces
    QByteArray cmap;   // its CMap with the glyphs beyond the first plane added
};

// A font's character table (its ToUnicode CMap, decoded whatever its filters) with the glyphs beyond the first plane
// added; nothing when the font has no such table.
std::optional<CompletedTable> completedTable(QPDFObjectHandle font,
                                             const PdfUnicodeCompletionParts::FontCharacters& glyphs)
{
    if (!font.isDictionary())
        return std::nullopt;
    QPDFObjectHandle table = font.getKey("/ToUnicode");
    if (!table.isIndirect() || !table.isStream())
        return std::nullopt;
    const std::shared_ptr<Buffer> decoded = table.getStreamData(qpdf_dl_generalized);
    QByteArray cmap(reinterpret_cast<const char*>(decoded->getBuffer()), static_cast<qsizetype>(decoded->getSize()));
    const qsizetype end = cmap.lastIndexOf("endcmap");
    if (end < 0)
        return std::nullopt;
    cmap.insert(end, bfcharBlocks(glyphs.glyphs));
    return CompletedTable{table.getObjGen(), cmap};
}

// The file's trailer leading back to its last cross-reference section.
QByteArray trailerLeadingBack(QPDFObjectHandle trailer, qint64 previousSection)
{
    QPDFObjectHandle extended = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : trailer.getDictAsMap()) {
        // A hybrid file's stream section belongs to the section it came with.
        if (key != "/Prev" && key != "/XRefStm")
            extended.replaceKey(key, value);
    }
    extended.replaceKey("/Prev", QPDFObjectHandle::newInteger(previousSection));
    return QByteArray::fromStdString(extended.unparse());
}

QByteArray streamObject(const CompletedTable& table)
{
    return QByteArray::number(table.object.getObj()) + ' ' + QByteArray::number(table.object.getGen()) +
           " obj\n<< /Length " + QByteArray::number(table.cmap.size()) + " >>\nstream\n" + table.cmap +
           "\nendstream\nendobj\n";
}

struct ReadTables {
    QList<CompletedTable> tables; // in object order
    QByteArray trailer;           // leading back to the file's last section
};

// The fonts' tables completed and the new trailer, read through libqpdf; throws when the file does not read.
ReadTables readTables(const QString& path, const QByteArray& written, qint64 previousSection,
                      const QList<PdfUnicodeCompletionParts::FontCharacters>& fonts)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // A damaged file is left as it is rather than extended on a guess.
    pdf.setAttemptRecovery(false);
    pdf.processMemoryFile(QFile::encodeName(path).constData(), written.constData(),
                          static_cast<size_t>(written.size()));
    if (pdf.isEncrypted())
        throw std::runtime_error("it is encrypted");
    ReadTables read;
    for (const PdfUnicodeCompletionParts::FontCharacters& font : fonts) {
        std::optional<CompletedTable> table = completedTable(pdf.getObjectByID(font.fontObject, 0), font);
        if (!table)
            continue;
        const auto sameObject = [&](const CompletedTable& other) { return other.object == table->object; };
        if (std::none_of(read.tables.cbegin(), read.tables.cend(), sameObject))
            read.tables.append(std::move(*table));
    }
    std::sort(read.tables.begin(), read.tables.end(),
              [](const CompletedTable& left, const CompletedTable& right) { return left.object < right.object; });
    read.trailer = trailerLeadingBack(pdf.getTrailer(), previousSection);
    return read;
}

// Each table again under its own number, then a cross-reference section for them alone, to follow the file.
QByteArray incrementalUpdate(const QByteArray& written, const ReadTables& read)
{
    QByteArray update = written.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QList<qint64> offsets;
    for (const CompletedTable& table : read.tables) {
        offsets.append(written.size() + update.size());
        update += streamObject(table);
    }
    const qint64 section = written.size() + update.size();
    update += "xref\n";
    for (qsizetype i = 0; i < read.tables.size(); ++i) {
        const QPDFObjGen& object = read.tables.at(i).object;
        update += QByteArray::number(object.getObj()) + " 1\n" +
                  QByteArray::number(offsets.at(i)).rightJustified(10, '0') + ' ' +
                  QByteArray::number(object.getGen()).rightJustified(5, '0') + " n \n";
    }
    update += "trailer\n" + read.trailer + "\nstartxref\n" + QByteArray::number(section) + "\n%%EOF\n";
    return update;
}
} // namespace

bool PdfUnicodeCompletionParts::appendCharacterTables(const QString& path,
                                                      const QList<PdfUnicodeCompletionParts::FontCharacters>& fonts,
                                                      QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    const QByteArray written = file.readAll();
    const qint64 previousSection = lastCrossReferenceOffset(written);
    // A section of cross-reference lines cannot lead back to a cross-reference stream.
    if (previousSection < 0 || written.mid(previousSection, 4) != "xref")
        return fail(QStringLiteral("The PDF file's last cross-reference section is not a table this can extend."));
    ReadTables read;
    try {
        read = readTables(path, written, previousSection, fonts);
    } catch (const std::exception& failure) {
        return fail(QStringLiteral("The PDF file could not be read: %1").arg(QString::fromLocal8Bit(failure.what())));
    }
    if (read.tables.isEmpty())
        return fail(QStringLiteral("The PDF file's fonts have no character tables to complete."));
    const QByteArray update = incrementalUpdate(written, read);
    // All or nothing: a short write is cut back to the file as Qt wrote it.
    if (!file.seek(written.size()) || file.write(update) != update.size() || !file.flush()) {
        const QString why = file.errorString();
        file.resize(written.size());
        return fail(why);
    }
    return true;
}
