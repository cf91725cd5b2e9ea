#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

// Reads a spreadsheet file one row at a time, a stretch of bytes at a time, so that a file of any size is never
// held whole. The rules are those of Csv::parse: a leading byte order mark is skipped, CR LF, LF and CR all end a
// line, quoted fields may hold separators and line breaks, the separator is the one of comma, semicolon and tab the
// first line uses most (unless one is given), and blank lines are left out. The text is UTF-8, or Windows-1252
// when the caller has found that it is not (spreadsheet programs on Windows save in it).
class CsvReader {
public:
    enum class Encoding { Utf8, Windows1252 };

    // separator 0 takes the one the first line uses most.
    explicit CsvReader(QIODevice* device, char separator = 0, Encoding encoding = Encoding::Utf8);

    char separator() const { return m_separator; }

    // The next row with what is wrong in it (empty for a sound row): a NUL byte, bytes that are not UTF-8, a byte
    // order mark after the start, a stray quote, a quote never closed. Such rows are read as they stand, not
    // mended. False at the end of the file.
    bool next(QStringList* fields, QStringList* problems);
    // Whether the device failed before the end of the file.
    bool failed() const { return m_failed; }

private:
    // The byte at m_position + ahead, or -1 past the end of the file.
    int byteAt(qsizetype ahead);
    bool fill();
    void detectSeparator();
    void endField();
    // Whether the quote just read closes its field: only blanks up to a separator, a line end or the file's end.
    bool quoteCloses();

    QIODevice* m_device;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    char m_separator = ',';
    Encoding m_encoding = Encoding::Utf8;
    // Lines of the file counted from 1, the byte order mark's line included.
    int m_line = 1;

    // The row being read.
    QStringList* m_fields = nullptr;
    QStringList* m_problems = nullptr;
    QByteArray m_field;
    bool m_fieldQuoted = false;
};
