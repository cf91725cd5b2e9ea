/*
 * Parses RTF in one pass over the bytes and writes the text into a QTextDocument through a cursor,
 * inside one edit block. parse sends braces to openGroup and closeGroup, backslashes to
 * readControl and plain bytes to addCharacter. A stack of GroupState copies lets each closing
 * brace undo its group's changes. The current destination sends characters to the font table, the
 * colour table, the running text or nowhere. Text gathers in pendingText and is written with the
 * group's character format whenever a format changes, a group opens or closes, or a paragraph
 * ends. Paragraph breaks are held back through paragraphPending, and finish runs once, when the
 * outermost group closes or the input ends.
 */
#include "RichTextReader.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {
// Screen pixels per twip (1/1440 inch) at 96 dots per inch.
constexpr double kPixelsPerTwip = 96.0 / 1440.0;
// RTF limits control words to 32 letters and parameters to a signed 16-bit value in practice; longer runs are
// read but not believed.
constexpr int kMaximumWordLength = 32;
// Ten digits still fit a qint64, since the largest is 9999999999; the value is clamped to the int
// range later, and further digits are consumed but not added.
constexpr int kMaximumParameterDigits = 10;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only the first 64 bytes are looked at; three leading marker bytes, when present, and surrounding
// whitespace are dropped before looking for "{\rtf".
bool startsAsRichText(const QByteArray& data)
{
    QByteArray start = data.left(64);
    if (start.startsWith("\xEF\xBB\xBF")) {
        start = start.mid(3);
    }
    return start.trimmed().startsWith("{\\rtf");
}
} // namespace

bool RichTextReader::load(const QString& path, QTextDocument* document)
{
    QFile file(path);
    if (document == nullptr || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray data = file.readAll();
    // A read error after opening also counts as failure, so no partial document is shown.
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    return read(data, document);
}

bool RichTextReader::read(const QByteArray& rtf, QTextDocument* document)
{
    if (document == nullptr || !startsAsRichText(rtf)) {
        return false;
    }
    // The document is cleared only after the signature check has passed.
    document->clear();
    RichTextReader reader(rtf, document);
    reader.parse();
    return true;
}

// input is a reference, so the reader must not outlive rtf; read keeps it local. Parsing starts at
// the first brace, which the signature check guarantees, and max keeps position at 0 if there is
// none.
RichTextReader::RichTextReader(const QByteArray& rtf, QTextDocument* document)
    : input(rtf), position(std::max<qsizetype>(0, rtf.indexOf('{'))), cursor(document)
{
}

void RichTextReader::parse()
{
    // One edit block makes the whole import a single undo step.
    cursor.beginEditBlock();
    while (!finished && position < input.size()) {
        const char c = input.at(position);
        if (c == '{') {
            ++position;
            openGroup();
        } else if (c == '}') {
            ++position;
            closeGroup();
        } else if (c == '\\') {
            readControl();
        } else {
            ++position;
            if (c == '\r' || c == '\n') {
                continue;
            }
            if (fallbackToSkip > 0) {
                --fallbackToSkip;
                continue;
            }
            if (c == '\t') {
                addCharacter(QLatin1Char('\t'));
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                addCharacter(fromWindows1252(static_cast<unsigned char>(c)));
            }
        }
    }
    finish();
    cursor.endEditBlock();
}

void RichTextReader::openGroup()
{
    // A brace ends any pending fallback. Flushing first writes the text read so far with the outer
    // format, and the pushed copy is what the matching brace restores.
    fallbackToSkip = 0;
    flushText();
    savedStates.append(state);
}

void RichTextReader::closeGroup()
{
    fallbackToSkip = 0;
    flushText();
    // The name is cleared after recording so that an enclosing font-table group does not record
    // the same entry again when it closes.
    if (state.destination == Destination::FontTable && !tableFontName.trimmed().isEmpty()) {
        // A font entry may lack its closing semicolon.
        QStringList families{tableFontName.trimmed()};
        if (!tableFontGeneric.isEmpty()) {
            families.append(tableFontGeneric);
        }
        fontFamilies.insert(tableFontNumber, families);
        tableFontName.clear();
    }
    // The first brace pushed the initial state, so one saved state means the outermost group is
    // closing: "{\rtf1 Hi}" finishes at its only '}'.
    if (savedStates.size() <= 1) {
        // The outermost group has closed: whatever follows is not part of the document.
        finish();
        finished = true;
        return;
    }
    state = savedStates.takeLast();
}

void RichTextReader::readControl()
{
    // input.at(position) is the backslash.
    if (position + 1 >= input.size()) {
        // A lone backslash at the end moves position to the end, which stops the loop.
        position = input.size();
        return;
    }
    const char symbol = input.at(position + 1);
    if (isLetter(symbol)) {
        const ControlWord word = readControlWord();
        if (fallbackToSkip > 0) {
            --fallbackToSkip;
            return;
        }
        applyControlWord(word);
        return;
    }
    position += 2;
    // For \'e9 the digits give 14*16+9 = 233, which fromWindows1252 passes through unchanged. If
    // either digit is not hex, nothing is added and position stays after the quote, so those bytes
    // are read as text.
    if (symbol == '\'') {
        int value = -1;
        if (position + 1 < input.size()) {
            const int high = hexValue(input.at(position));
            const int low = hexValue(input.at(position + 1));
            if (high >= 0 && low >= 0) {
                value = high * 16 + low;
                position += 2;
            }
        }
        // An escape counts as one fallback character even when its digits were not hex.
        if (fallbackToSkip > 0) {
            --fallbackToSkip;
            return;
        }
        if (value >= 0) {
            addCharacter(fromWindows1252(static_cast<unsigned char>(value)));
        }
        return;
    }
    if (fallbackToSkip > 0) {
        --fallbackToSkip;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        addCharacter(QLatin1Char(symbol));
        break;
    case '~':
        addCharacter(QChar::Nbsp);
        break;
    case '_':
        addCharacter(QChar(0x2011));
        break;
    case '*':
        // Ignorable destination: none of them is anything this reader shows.
        flushText();
        state.destination = Destination::Skip;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break ends the paragraph, but only in running text.
        if (state.destination == Destination::Text) {
            endParagraph();
        }
        break;
    default:
        // \- (optional hyphen), \| and other symbols show nothing.
        break;
    }
}

// Reads letters, an optional '-' that counts as a sign only before a digit, digits, and one
// delimiting space. Example: "\fs24 Hi" gives name "fs" and parameter 24, and "Hi" is left as
// text. Letters past the 32nd are consumed, so an over-long word matches no known name.
RichTextReader::ControlWord RichTextReader::readControlWord()
{
    ControlWord word;
    ++position; // the backslash
    while (position < input.size() && isLetter(input.at(position))) {
        if (word.name.size() < kMaximumWordLength) {
            word.name.append(input.at(position));
        }
        ++position;
    }
    bool negative = false;
    if (position < input.size() && input.at(position) == '-' && position + 1 < input.size() &&
        isDigit(input.at(position + 1))) {
        negative = true;
        ++position;
    }
    qint64 value = 0;
    int digits = 0;
    while (position < input.size() && isDigit(input.at(position))) {
        if (digits < kMaximumParameterDigits) {
            value = value * 10 + (input.at(position) - '0');
        }
        ++digits;
        ++position;
    }
    if (digits > 0) {
        word.hasParameter = true;
        // Clamping keeps the cast exact: "\fs99999999999" keeps 9999999999 from its first ten
        // digits and becomes 2147483647.
        value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
        word.parameter = static_cast<int>(value);
    }
    // Only a single space is part of the word; any further spaces are text.
    if (position < input.size() && input.at(position) == ' ') {
        ++position;
    }
    return word;
}

bool RichTextReader::isSkippedDestination(const QByteArray& name) const
{
    // A listed name switches the current group to Skip wherever it appears, and the skip lasts
    // until that group closes.
    static const QList<QByteArray> skipped{"stylesheet",
                                           "info",
                                           "pict",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "footnote",
                                           "object",
                                           "themedata",
                                           "fldinst",
                                           "filetbl",
                                           "revtbl",
                                           "listtable",
                                           "listoverridetable",
                                           "rsidtbl",
                                           "generator",
                                           "xmlnstbl",
                                           "latentstyles",
                                           "colorschememapping",
                                           "datastore",
                                           "pgdsctbl",
                                           "template",
                                           "nonshppict",
                                           "bkmkstart",
                                           "bkmkend",
                                           "annotation",
                                           "atnid",
                                           "atnauthor"};
    return skipped.contains(name);
}

void RichTextReader::applyControlWord(const ControlWord& word)
{
    // \bin is handled before the Skip test so binary data is stepped over even inside skipped
    // groups; a negative count moves nothing and the jump stops at the end of the input.
    if (word.name == "bin") {
        // Raw binary data follows; it may hold braces and backslashes, so step over it unread.
        position = std::min(input.size(), position + std::max(0, word.parameter));
        return;
    }
    if (word.name == "uc") {
        state.unicodeFallbackLength = std::max(0, word.parameter);
        return;
    }
    if (word.name == "u") {
        addUnicodeCharacter(word.parameter);
        fallbackToSkip = state.unicodeFallbackLength;
        return;
    }
    // Inside a skipped group every other word is ignored, including \fonttbl and \colortbl, so
    // nothing can switch it back on.
    if (state.destination == Destination::Skip) {
        return;
    }
    // fontFamilies is not cleared, so a second font table adds to or overwrites the entries of the
    // first.
    if (word.name == "fonttbl") {
        flushText();
        state.destination = Destination::FontTable;
        tableFontNumber = -1;
        tableFontName.clear();
        tableFontGeneric.clear();
        return;
    }
    if (word.name == "colortbl") {
        flushText();
        state.destination = Destination::ColorTable;
        // A new colour table replaces any earlier one.
        colors.clear();
        red = green = blue = 0;
        colorGiven = false;
        return;
    }
    if (isSkippedDestination(word.name)) {
        flushText();
        state.destination = Destination::Skip;
        return;
    }
    switch (state.destination) {
    case Destination::Text:
        applyTextControlWord(word);
        break;
    case Destination::FontTable:
        applyFontTableControlWord(word);
        break;
    case Destination::ColorTable:
        applyColorTableControlWord(word);
        break;
    case Destination::Skip:
        break;
    }
}

void RichTextReader::applyTextControlWord(const ControlWord& word)
{
    const QByteArray& name = word.name;
    // "\b" and "\b1" switch a property on, and "\b0" switches it off.
    const bool switchedOn = !word.hasParameter || word.parameter != 0;

    // Words that stand for characters keep the running text together.
    static const QHash<QByteArray, char16_t> characters{
        {"tab", u'\t'},           {"cell", u'\t'},          {"line", u'\u2028'},    {"emdash", u'\u2014'},
        {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},  {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
        {"qmspace", u'\u2005'}};
    const auto character = characters.constFind(name);
    if (character != characters.constEnd()) {
        // Character words go into pendingText without a flush, so the text around them stays one
        // run.
        addCharacter(QChar(*character));
        return;
    }
    // Row, page and section ends become plain paragraph breaks.
    if (name == "par" || name == "row" || name == "page" || name == "sect") {
        endParagraph();
        return;
    }

    // Everything else changes the format of what follows.
    flushText();
    if (name == "b") {
        state.bold = switchedOn;
    } else if (name == "i") {
        state.italic = switchedOn;
    } else if (name == "strike") {
        state.strikeOut = switchedOn;
    } else if (name == "ul" || name == "uld" || name == "uldb" || name == "ulw" || name == "uldash" || name == "ulth" ||
               name == "ulwave") {
        state.underline = switchedOn;
    } else if (name == "ulnone") {
        state.underline = false;
    } else if (name == "plain") {
        // \plain resets character properties only; paragraph settings and the destination stay.
        state.bold = state.italic = state.underline = state.strikeOut = false;
        state.fontNumber = -1;
        state.halfPoints = 0;
        state.colorIndex = 0;
    } else if (name == "f") {
        // Without a parameter this selects font 0, since parameter then defaults to 0.
        state.fontNumber = word.parameter;
    } else if (name == "fs") {
        state.halfPoints = std::max(0, word.parameter);
    } else if (name == "cf") {
        state.colorIndex = std::max(0, word.parameter);
    } else if (name == "deff") {
        defaultFont = word.parameter;
    } else if (name == "pard") {
        // \pard resets the paragraph properties, which reach the document at the next endParagraph
        // or at finish.
        state.alignment = Qt::AlignLeft;
        state.leftIndent = state.rightIndent = state.firstLineIndent = 0;
        state.spaceBefore = state.spaceAfter = 0;
    } else if (name == "ql") {
        state.alignment = Qt::AlignLeft;
    } else if (name == "qc") {
        state.alignment = Qt::AlignHCenter;
    } else if (name == "qr") {
        state.alignment = Qt::AlignRight;
    } else if (name == "qj") {
        state.alignment = Qt::AlignJustify;
    } else if (name == "li") {
        state.leftIndent = word.parameter;
    } else if (name == "ri") {
        state.rightIndent = word.parameter;
    } else if (name == "fi") {
        state.firstLineIndent = word.parameter;
    } else if (name == "sb") {
        state.spaceBefore = word.parameter;
    } else if (name == "sa") {
        state.spaceAfter = word.parameter;
    }
}

void RichTextReader::applyFontTableControlWord(const ControlWord& word)
{
    static const QHash<QByteArray, QString> genericFamilies{{"froman", QStringLiteral("serif")},
                                                            {"fswiss", QStringLiteral("sans-serif")},
                                                            {"fmodern", QStringLiteral("monospace")},
                                                            {"fscript", QStringLiteral("cursive")},
                                                            {"fdecor", QStringLiteral("fantasy")}};
    // Each \f starts a new entry and discards any name gathered so far.
    if (word.name == "f") {
        tableFontNumber = word.parameter;
        tableFontName.clear();
        tableFontGeneric.clear();
    } else if (genericFamilies.contains(word.name)) {
        // The generic family is stored second, after the font's own name.
        tableFontGeneric = genericFamilies.value(word.name);
    }
}

void RichTextReader::applyColorTableControlWord(const ControlWord& word)
{
    // A missing parameter counts as 0, and values are clamped to 0..255.
    const int value = std::clamp(word.parameter, 0, 255);
    if (word.name == "red") {
        red = value;
        colorGiven = true;
    } else if (word.name == "green") {
        green = value;
        colorGiven = true;
    } else if (word.name == "blue") {
        blue = value;
        colorGiven = true;
    }
}

void RichTextReader::addUnicodeCharacter(int code)
{
    // \u takes a signed 16-bit value; characters beyond the first plane arrive as two surrogate halves, which
    // meet again in the running text.
    if (code < 0) {
        code += 65536;
    }
    // Values above 0xFFFF, possible after clamping, are dropped.
    if (code >= 0 && code <= 0xFFFF) {
        addCharacter(QChar(static_cast<char16_t>(code)));
    }
}

void RichTextReader::addCharacter(QChar character)
{
    switch (state.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        // Example: "{\f1\froman Body;}" stores fontFamilies[1] = {"Body", "serif"}; a blank name
        // records nothing.
        if (character == QLatin1Char(';')) {
            if (!tableFontName.trimmed().isEmpty()) {
                QStringList families{tableFontName.trimmed()};
                if (!tableFontGeneric.isEmpty()) {
                    families.append(tableFontGeneric);
                }
                fontFamilies.insert(tableFontNumber, families);
            }
            tableFontName.clear();
        } else {
            tableFontName.append(character);
        }
        return;
    case Destination::ColorTable:
        // Each ';' closes one entry. An entry with no colour words becomes an invalid QColor,
        // which flushText never applies: "{\colortbl;\red255\green0\blue0;}" gives {invalid,
        // (255,0,0)}, and \cf1 then colours text red.
        if (character == QLatin1Char(';')) {
            colors.append(colorGiven ? QColor(red, green, blue) : QColor());
            red = green = blue = 0;
            colorGiven = false;
        }
        return;
    case Destination::Text:
        // The first character after a \par opens the new block, which is why a trailing \par
        // leaves no empty paragraph.
        if (paragraphPending) {
            flushText();
            cursor.insertBlock();
            paragraphPending = false;
        }
        pendingText.append(character);
        return;
    }
}

void RichTextReader::endParagraph()
{
    // Example "A\par\par B": the first \par formats A's block and leaves a break pending. The
    // second inserts an empty block, formats it and leaves another break pending. B then opens its
    // own block.
    flushText();
    if (paragraphPending) {
        cursor.insertBlock();
    }
    applyParagraphFormat();
    paragraphPending = true;
}

void RichTextReader::flushText()
{
    if (pendingText.isEmpty()) {
        return;
    }
    // The format is built afresh from the group state on each flush, so nothing carries over from
    // earlier runs.
    QTextCharFormat format;
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strikeOut);
    if (state.halfPoints > 0) {
        // \fs counts half points: \fs24 gives 12 points.
        format.setFontPointSize(state.halfPoints / 2.0);
    }
    // With no font selected, \deff is used; a number missing from the table leaves the family
    // unset.
    const int fontNumber = state.fontNumber >= 0 ? state.fontNumber : defaultFont;
    const auto families = fontFamilies.constFind(fontNumber);
    if (families != fontFamilies.constEnd()) {
        format.setFontFamilies(*families);
    }
    // Index 0, indexes past the table and entries without a colour leave the foreground unset.
    if (state.colorIndex > 0 && state.colorIndex < colors.size() && colors.at(state.colorIndex).isValid()) {
        format.setForeground(colors.at(state.colorIndex));
    }
    cursor.insertText(pendingText, format);
    pendingText.clear();
}

void RichTextReader::applyParagraphFormat()
{
    // Starting from the block's current format keeps any properties not set here.
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(state.alignment);
    // Twips to pixels: \li720 gives 720 * 96 / 1440 = 48 pixels.
    format.setLeftMargin(state.leftIndent * kPixelsPerTwip);
    format.setRightMargin(state.rightIndent * kPixelsPerTwip);
    format.setTextIndent(state.firstLineIndent * kPixelsPerTwip);
    format.setTopMargin(state.spaceBefore * kPixelsPerTwip);
    format.setBottomMargin(state.spaceAfter * kPixelsPerTwip);
    cursor.setBlockFormat(format);
}

void RichTextReader::finish()
{
    // finish runs both from closeGroup and after the loop in parse; the flag makes the second call
    // do nothing.
    if (finished) {
        return;
    }
    flushText();
    // With a break pending, the format was already applied at that \par.
    if (!paragraphPending) {
        // The last paragraph had no \par of its own.
        applyParagraphFormat();
    }
    finished = true;
}

QChar RichTextReader::fromWindows1252(unsigned char byte)
{
    // 0x80-0x9F are the only bytes where Windows-1252 differs from Latin-1.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Bytes from 0x80 to 0x9F index the table at byte - 0x80, so 0x85 reads high[5]; every other
    // byte keeps its own code.
    if (byte >= 0x80 && byte <= 0x9F) {
        return QChar(high[byte - 0x80]);
    }
    return QChar(static_cast<char16_t>(byte));
}

int RichTextReader::hexValue(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    // -1 tells readControl that the \' escape has no valid digits.
    return -1;
}
