/*
 * Reads a whole spreadsheet file into one QString holding every cell's text back to back, plus two
 * offset tables that mark where each cell and each row ends. The device overload of read pulls all
 * bytes into memory and hands them to the byte overload. That overload picks the encoding, lets
 * CsvReader split the rows, appends the cells and their end offsets, and finally guesses whether
 * the first row is a header. Every failing path calls clear, which leaves a single 0 in each
 * offset table, so rowCount() is 0.
 */
#include "ScoreFile.h"

#include "CsvReader.h"
#include "ScoreField.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>

namespace {
// False for empty text.
bool holdsDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isDigit(); });
}

// UTF-8 unless its bytes beyond ASCII are mostly not UTF-8: a UTF-8 file with a stray byte or two stays UTF-8
// (the rows that hold them say so), while Windows-1252 text seldom makes a valid UTF-8 sequence.
bool isUtf8(const QByteArray& bytes)
{
    qsizetype valid = 0;
    qsizetype invalid = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char lead = data[i];
        if (lead < 0x80)
            continue;
        // Lead bytes 0xC2..0xDF open 2-byte sequences, 0xE0..0xEF 3-byte and 0xF0..0xF4 4-byte
        // ones; any other byte of 0x80 or above, such as a lone continuation byte, gets length 0
        // and counts as invalid.
        const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        // A sequence cut off by the end of the bytes is invalid.
        bool sequence = length > 0 && i + length <= size;
        for (int next = 1; sequence && next < length; ++next)
            sequence = (data[i + next] & 0xC0) == 0x80;
        if (sequence) {
            ++valid;
            // Skips the continuation bytes; the loop's ++i steps past the last one.
            i += length - 1;
        } else {
            ++invalid;
        }
    }
    // Example: 3 valid sequences and 2 invalid bytes give UTF-8, 1 and 1 give Windows-1252, and
    // pure ASCII (0 invalid) gives UTF-8.
    return invalid == 0 || valid > invalid;
}
} // namespace

QString ScoreFile::encodingName() const
{
    return m_encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

void ScoreFile::clear()
{
    m_separator = ',';
    m_encoding = Encoding::Utf8;
    m_columnCount = 0;
    m_looksLikeHeader = false;
    m_text.clear();
    // The single 0 in each table keeps offset [i + 1] present for every cell and row, and makes
    // rowCount() = size - 1 = 0.
    m_cellStart.assign(1, 0);
    m_rowStart.assign(1, 0);
    m_readProblems.clear();
}

bool ScoreFile::read(QIODevice* device, QString* failure, char separator)
{
    QByteArray bytes;
    if (!device || !device->isReadable()) {
        if (failure)
            *failure = QStringLiteral("The file could not be read. ");
        clear();
        return false;
    }
    // Grows the buffer by 1 MiB before each read and shrinks it back to what arrived; only a read
    // of 0 ends the loop, so a 2.5 MiB file takes three reads with data and one empty read.
    for (;;) {
        constexpr qint64 kStretch = 1 << 20;
        const qsizetype kept = bytes.size();
        bytes.resize(kept + kStretch);
        const qint64 read = device->read(bytes.data() + kept, kStretch);
        bytes.resize(kept + std::max<qint64>(read, 0));
        // A negative count is a device error: the bytes read so far are dropped.
        if (read < 0) {
            if (failure)
                *failure = QStringLiteral("The file could not be read: ") + device->errorString();
            clear();
            return false;
        }
        if (read == 0)
            break;
    }
    return read(bytes, failure, separator);
}

bool ScoreFile::read(const QByteArray& bytes, QString* failure, char separator)
{
    // Clearing first drops anything a previous read left behind.
    clear();
    m_encoding = isUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer, separator,
                     m_encoding == Encoding::Utf8 ? CsvReader::Encoding::Utf8 : CsvReader::Encoding::Windows1252);
    // The separator the reader settled on, which is the guessed one when 0 was passed.
    m_separator = reader.separator();
    m_text.reserve(bytes.size());
    QStringList cells;
    QStringList problems;
    while (reader.next(&cells, &problems)) {
        for (const QString& cell : std::as_const(cells)) {
            m_text += cell;
            // Example: a first row "ab","c" gives m_text "abc" and m_cellStart 0,2,3, and then
            // m_rowStart becomes 0,2.
            m_cellStart.push_back(static_cast<quint32>(m_text.size()));
        }
        // A row's end is the count of cells read so far.
        m_rowStart.push_back(static_cast<quint32>(m_cellStart.size() - 1));
        m_columnCount = std::max(m_columnCount, static_cast<int>(cells.size()));
        if (!problems.isEmpty())
            m_readProblems.emplace_back(rowCount() - 1, problems);
    }
    if (rowCount() == 0) {
        if (failure)
            *failure = QStringLiteral("The file holds no rows. ");
        clear();
        return false;
    }
    // Gives back the room reserved at the byte count that the text did not use.
    m_text.squeeze();
    // Runs only once at least one row exists, because guessHeader reads row 0 without checking.
    guessHeader();
    return true;
}

int ScoreFile::cellCount(qsizetype row) const
{
    // std::vector::at throws std::out_of_range for a row outside 0..rowCount() - 1.
    return static_cast<int>(m_rowStart.at(row + 1) - m_rowStart.at(row));
}

QStringView ScoreFile::cell(qsizetype row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= cellCount(row))
        return {};
    const quint32 index = m_rowStart.at(row) + static_cast<quint32>(column);
    return QStringView(m_text).sliced(m_cellStart.at(index), m_cellStart.at(index + 1) - m_cellStart.at(index));
}

QStringList ScoreFile::row(qsizetype row) const
{
    QStringList cells;
    for (int column = 0; column < cellCount(row); ++column)
        cells.append(cell(row, column).toString());
    return cells;
}

QStringList ScoreFile::readProblems(qsizetype row) const
{
    // Binary search by row number; a row with no problems gets an empty list.
    const auto found = std::lower_bound(m_readProblems.cbegin(), m_readProblems.cend(), row,
                                        [](const auto& problems, qsizetype wanted) { return problems.first < wanted; });
    return found != m_readProblems.cend() && found->first == row ? found->second : QStringList();
}

QStringList ScoreFile::header() const
{
    QStringList texts;
    for (int column = 0; rowCount() > 0 && column < cellCount(0); ++column)
        texts.append(cell(0, column).trimmed().toString());
    return texts;
}

void ScoreFile::guessHeader()
{
    bool namesAColumn = false;
    bool firstHoldsDigits = false;
    for (int column = 0; column < cellCount(0); ++column) {
        namesAColumn = namesAColumn || fieldOfHeader(cell(0, column)).has_value();
        firstHoldsDigits = firstHoldsDigits || holdsDigit(cell(0, column));
    }
    bool secondHoldsDigits = false;
    for (int column = 0; rowCount() > 1 && column < cellCount(1); ++column)
        secondHoldsDigits = secondHoldsDigits || holdsDigit(cell(1, column));
    // Scores always hold a number or a date, headers seldom do; a row of scores may hold a header word ("Time").
    m_looksLikeHeader = !firstHoldsDigits && (namesAColumn || secondHoldsDigits);
}
