#include "CsvReader.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>

namespace {
// U+FEFF in UTF-8, which spreadsheets put first to say the file is UTF-8.
const QByteArray kByteOrderMark = QString(QChar(0xFEFF)).toUtf8();

// Large enough that reading costs little per byte, small enough to be nothing beside the rows kept.
constexpr qint64 kStretch = 256 * 1024;

bool isLineEnd(int c)
{
    return c == '\n' || c == '\r';
}

// Windows-1252 is Latin-1 but for 0x80..0x9F; its five unused codes there stay as their Latin-1 control characters.
QString fromWindows1252(const QByteArray& bytes)
{
    static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code < 0xA0 ? QChar(kHigh[code - 0x80]) : QChar(code);
    }
    return text;
}
} // namespace

CsvReader::CsvReader(QIODevice* device, char separator, Encoding encoding) : m_device(device), m_encoding(encoding)
{
    fill();
    if (QByteArrayView(m_buffer).startsWith(kByteOrderMark))
        m_position = kByteOrderMark.size();
    if (separator != 0)
        m_separator = separator;
    else
        detectSeparator();
}

bool CsvReader::fill()
{
    if (m_atEnd)
        return false;
    // Bytes already read are dropped before more come in.
    m_buffer.remove(0, m_position);
    m_position = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + kStretch);
    const qint64 read = m_device ? m_device->read(m_buffer.data() + kept, kStretch) : -1;
    m_buffer.resize(kept + std::max<qint64>(read, 0));
    if (read <= 0) {
        m_atEnd = true;
        m_failed = read < 0 && m_device && m_device->isOpen();
    }
    return read > 0;
}

int CsvReader::byteAt(qsizetype ahead)
{
    while (m_position + ahead >= m_buffer.size()) {
        if (!fill())
            return -1;
    }
    return static_cast<unsigned char>(m_buffer.at(m_position + ahead));
}

void CsvReader::detectSeparator()
{
    // The first line decides (spreadsheets in some languages save with semicolons).
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (qsizetype ahead = 0;; ++ahead) {
        const int c = byteAt(ahead);
        if (c < 0 || (!quoted && isLineEnd(c)))
            break;
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++counts[0];
        else if (!quoted && c == ';')
            ++counts[1];
        else if (!quoted && c == '\t')
            ++counts[2];
    }
    if (counts[1] > counts[0] && counts[1] >= counts[2])
        m_separator = ';';
    else if (counts[2] > counts[0] && counts[2] > counts[1])
        m_separator = '\t';
    else
        m_separator = ',';
}

void CsvReader::endField()
{
    // Separators, quotes and line ends are ASCII, which UTF-8 never uses inside a character, so each field's bytes
    // can be checked and decoded on their own.
    const auto noteProblem = [this](const QString& problem) {
        if (!m_problems->contains(problem))
            m_problems->append(problem);
    };
    bool plainAscii = true;
    for (const char byte : std::as_const(m_field))
        plainAscii = plainAscii && byte > 0;
    if (plainAscii) {
        m_fields->append(QString::fromLatin1(m_field));
    } else if (m_encoding == Encoding::Windows1252) {
        if (m_field.contains('\0'))
            noteProblem(QStringLiteral("holds a NUL byte"));
        m_fields->append(fromWindows1252(m_field));
    } else {
        if (m_field.contains('\0'))
            noteProblem(QStringLiteral("holds a NUL byte"));
        // A byte order mark is kept in the text, not dropped as the decoder would at the start of a field.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(m_field);
        if (decoder.hasError())
            noteProblem(QStringLiteral("holds bytes that are not UTF-8 text"));
        if (text.contains(QChar(0xFEFF)))
            noteProblem(QStringLiteral("holds a byte order mark"));
        m_fields->append(text);
    }
    m_field.clear();
    m_fieldQuoted = false;
}

bool CsvReader::quoteCloses()
{
    for (qsizetype ahead = 0;; ++ahead) {
        const int c = byteAt(ahead);
        if (c < 0 || c == m_separator || isLineEnd(c))
            return true;
        if (c != ' ')
            return false;
    }
}

bool CsvReader::next(QStringList* fields, QStringList* problems)
{
    fields->clear();
    problems->clear();
    m_fields = fields;
    m_problems = problems;
    const auto noteProblem = [problems](const QString& problem) {
        if (!problems->contains(problem))
            problems->append(problem);
    };
    const auto strayQuote = [&] {
        noteProblem(QStringLiteral("holds a stray quote in column %1").arg(fields->size() + 1));
    };
    bool quoted = false;
    int quoteLine = 0;
    bool anything = false;
    for (;;) {
        const int c = byteAt(0);
        if (c < 0)
            break;
        anything = true;
        ++m_position;
        if (c == '\n' || (c == '\r' && byteAt(0) != '\n'))
            ++m_line;
        if (quoted) {
            if (c != '"') {
                m_field += char(c);
            } else if (byteAt(0) == '"') {
                m_field += '"';
                ++m_position;
            } else if (quoteCloses()) {
                quoted = false;
                // Blanks after the closing quote belong to no field.
                while (byteAt(0) == ' ')
                    ++m_position;
            } else {
                // A quote inside a quoted field that is not doubled: read as it stands.
                strayQuote();
                m_field += '"';
            }
        } else if (c == '"') {
            // A quote opens a quoted field only at its start (blanks before it aside); anywhere else it is text
            // that a spreadsheet would have quoted.
            if (!m_fieldQuoted && m_field.trimmed().isEmpty()) {
                quoted = true;
                m_fieldQuoted = true;
                m_field.clear();
                quoteLine = m_line;
            } else {
                strayQuote();
                m_field += '"';
            }
        } else if (c == m_separator) {
            endField();
        } else if (isLineEnd(c)) {
            if (c == '\r' && byteAt(0) == '\n') {
                ++m_position;
                ++m_line;
            }
            endField();
            if (fields->size() == 1 && fields->first().isEmpty() && problems->isEmpty()) {
                // A blank line is left out.
                fields->clear();
                anything = false;
                continue;
            }
            return true;
        } else {
            m_field += char(c);
        }
    }
    if (quoted) {
        noteProblem(QStringLiteral("a quote opened on line %1 is never closed: all lines after it were read as one "
                                   "field")
                        .arg(quoteLine));
    }
    if (!anything && fields->isEmpty())
        return false;
    endField();
    if (fields->size() == 1 && fields->first().isEmpty() && problems->isEmpty())
        return false;
    return true;
}
