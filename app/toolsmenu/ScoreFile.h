#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class QIODevice;

// A spreadsheet file of scores as rows of cells, read whole. Comma, semicolon or tab separated (the one the first
// line uses most, unless given), any quoting a spreadsheet writes, CR LF, LF or CR line ends, blank lines left out.
// The text is UTF-8 (with or without a byte order mark) unless most of its bytes beyond ASCII are not, else
// Windows-1252, as spreadsheet programs on Windows save it; stray bytes in UTF-8 are problems of their rows.
//
// The cells are kept as one text with the start of each cell: 100,000 rows cost little more than the file.
class ScoreFile {
public:
    enum class Encoding { Utf8, Windows1252 };

    // Reads the device to its end; separator 0 guesses it. False, with the reason in failure, when the device
    // cannot be read or the file holds no rows.
    bool read(QIODevice* device, QString* failure, char separator = 0);
    bool read(const QByteArray& bytes, QString* failure, char separator = 0);

    char separator() const { return m_separator; }
    Encoding encoding() const { return m_encoding; }
    // "UTF-8" or "Windows-1252".
    QString encodingName() const;

    // Every row of the file, the first one included whether it is a header or not.
    qsizetype rowCount() const { return static_cast<qsizetype>(m_rowStart.size()) - 1; }
    // The most cells any row has.
    int columnCount() const { return m_columnCount; }
    // The cells the row holds (a short row holds fewer than columnCount).
    int cellCount(qsizetype row) const;
    // The cell as written (quotes taken off), empty past the row's end.
    QStringView cell(qsizetype row, int column) const;
    QStringList row(qsizetype row) const;
    // What the reading found wrong in the row: a stray quote, a quote never closed, a NUL byte. Such rows are
    // read as they stand.
    QStringList readProblems(qsizetype row) const;

    // Whether the first row looks like a header: it names a known score column, or it holds no number or date
    // where the rows after it do.
    bool looksLikeHeader() const { return m_looksLikeHeader; }
    // The first row's texts, blanks around them taken off.
    QStringList header() const;

private:
    void clear();
    void guessHeader();

    char m_separator = ',';
    Encoding m_encoding = Encoding::Utf8;
    int m_columnCount = 0;
    bool m_looksLikeHeader = false;
    QString m_text;
    // Cell c of the file is m_text[m_cellStart[c] .. m_cellStart[c + 1]); row r's cells are
    // m_rowStart[r] .. m_rowStart[r + 1].
    std::vector<quint32> m_cellStart{0};
    std::vector<quint32> m_rowStart{0};
    // The few rows with reading problems: row and its problems.
    std::vector<std::pair<qsizetype, QStringList>> m_readProblems;
};
