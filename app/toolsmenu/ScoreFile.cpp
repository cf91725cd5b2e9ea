#include "ScoreFile.h"

#include "CsvReader.h"
#include "ScoreField.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>

namespace {
bool holdsDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isDigit(); });
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoded a stretch at a time so that a big file is never held twice over.
    constexpr qsizetype kStretch = 1 << 20;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = std::min(bytes.size(), start + kStretch);
        // A character cut at the stretch's end goes with the next stretch.
        qsizetype cut = end;
        while (cut < bytes.size() && cut > start && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        if (cut > start)
            end = cut;
        const QString decoded = decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            return false;
        start = end;
    }
    return true;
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
    for (;;) {
        constexpr qint64 kStretch = 1 << 20;
        const qsizetype kept = bytes.size();
        bytes.resize(kept + kStretch);
        const qint64 read = device->read(bytes.data() + kept, kStretch);
        bytes.resize(kept + std::max<qint64>(read, 0));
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
    clear();
    m_encoding = isUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer, separator,
                     m_encoding == Encoding::Utf8 ? CsvReader::Encoding::Utf8 : CsvReader::Encoding::Windows1252);
    m_separator = reader.separator();
    m_text.reserve(bytes.size());
    QStringList cells;
    QStringList problems;
    while (reader.next(&cells, &problems)) {
        for (const QString& cell : std::as_const(cells)) {
            m_text += cell;
            m_cellStart.push_back(static_cast<quint32>(m_text.size()));
        }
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
    m_text.squeeze();
    guessHeader();
    return true;
}

int ScoreFile::cellCount(qsizetype row) const
{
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
