#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;

// Reads a rich-text (RTF) file into a QTextDocument, e.g. a QTextEdit's document(). Qt has no RTF reader of its own.
// Understood: paragraphs and line breaks, tabs, bold, italic, underline, strike-out, font size, the font and colour
// tables with \f and \cf, alignment, indents and paragraph spacing, \'hh escapes (Windows-1252), \u with its \uc
// fallback count, escaped \\ \{ \}, and groups. Ignorable destinations (\*), pictures, the style sheet, document
// information, headers and footers are skipped; any other unknown control word is ignored.
// Without an explicit \fs the text keeps the document's default font size.
class RichTextReader {
public:
    // Replaces the document's content with the file's text. Returns false, leaving the document untouched, when the
    // file is missing, unreadable or not rich text.
    static bool load(const QString& path, QTextDocument* document);
    // Same for rich text already in memory.
    static bool read(const QByteArray& rtf, QTextDocument* document);

private:
    enum class Destination { Text, FontTable, ColorTable, Skip };

    // Everything a group ({...}) saves and its closing brace restores.
    struct GroupState {
        Destination destination = Destination::Text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int fontNumber = -1; // -1: the default font (\deff)
        int halfPoints = 0;  // 0: the document's own size
        int colorIndex = 0;  // 0: the automatic colour
        Qt::Alignment alignment = Qt::AlignLeft;
        // Paragraph indents and spacing in twips.
        int leftIndent = 0;
        int rightIndent = 0;
        int firstLineIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        int unicodeFallbackLength = 1; // \uc
    };

    struct ControlWord {
        QByteArray name;
        bool hasParameter = false;
        int parameter = 0;
    };

    RichTextReader(const QByteArray& rtf, QTextDocument* document);
    void parse();

    void readControl();
    ControlWord readControlWord();
    void applyControlWord(const ControlWord& word);
    void applyTextControlWord(const ControlWord& word);
    void applyFontTableControlWord(const ControlWord& word);
    void applyColorTableControlWord(const ControlWord& word);
    bool isSkippedDestination(const QByteArray& name) const;

    void openGroup();
    void closeGroup();
    void addCharacter(QChar character);
    void addUnicodeCharacter(int code);
    void endParagraph();
    void flushText();
    void applyParagraphFormat();
    void finish();

    static QChar fromWindows1252(unsigned char byte);
    static int hexValue(char digit);

    const QByteArray& input;
    qsizetype position = 0;
    bool finished = false;

    GroupState state;
    QList<GroupState> savedStates;
    // Fallback characters still to drop after a \u.
    int fallbackToSkip = 0;

    QHash<int, QStringList> fontFamilies;
    int defaultFont = -1;
    int tableFontNumber = -1;
    QString tableFontName;
    QString tableFontGeneric;

    QList<QColor> colors;
    int red = 0;
    int green = 0;
    int blue = 0;
    bool colorGiven = false;

    QTextCursor cursor;
    QString pendingText;
    // A \par ends its paragraph but opens the next one only when more text follows, so that the customary closing
    // \par leaves no empty paragraph behind.
    bool paragraphPending = false;
};
