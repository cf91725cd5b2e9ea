#include "Csv.h"

#include <QStringDecoder>

namespace {
bool needsQuotes(QStringView field)
{
    for (const QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n' || c == u';' || c == u'\t')
            return true;
    }
    // Blanks at either end would be lost by readers that trim.
    return !field.isEmpty() && (field.front() == u' ' || field.back() == u' ');
}

char separatorOf(QByteArrayView text)
{
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++counts[0];
        else if (!quoted && c == ';')
            ++counts[1];
        else if (!quoted && c == '\t')
            ++counts[2];
    }
    if (counts[1] > counts[0] && counts[1] >= counts[2])
        return ';';
    if (counts[2] > counts[0] && counts[2] > counts[1])
        return '\t';
    return ',';
}

// Spreadsheets run a cell that begins with one of these as a formula (a tab or carriage return first hides it).
// A text that begins with an apostrophe before such a text is guarded too, so that taking one apostrophe off on
// reading gives back exactly what was written.
bool needsGuard(QStringView text)
{
    while (!text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            return true;
        if (first != u'\'')
            return false;
        text = text.mid(1);
    }
    return false;
}

bool isBlank(const QStringList& row)
{
    return row.size() == 1 && row.first().isEmpty();
}
} // namespace

void Csv::appendLine(QByteArray& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, fields.at(i));
    }
    out += "\r\n";
}

void Csv::appendField(QByteArray& out, const QString& field)
{
    // Most fields are plain ASCII that needs no quotes: their bytes go straight in.
    const qsizetype size = field.size();
    const QChar* characters = field.constData();
    bool plainAscii = true;
    for (qsizetype i = 0; i < size && plainAscii; ++i)
        plainAscii = characters[i].unicode() < 0x80;
    if (plainAscii && !needsQuotes(field)) {
        const qsizetype start = out.size();
        out.resize(start + size);
        char* target = out.data() + start;
        for (qsizetype i = 0; i < size; ++i)
            target[i] = static_cast<char>(characters[i].unicode());
        return;
    }
    if (!needsQuotes(field)) {
        out += field.toUtf8();
        return;
    }
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out += '"';
    out += quoted.toUtf8();
    out += '"';
}

void Csv::appendTextField(QByteArray& out, const QString& text)
{
    if (!needsGuard(text)) {
        appendField(out, text);
        return;
    }
    appendField(out, QLatin1Char('\'') + text);
}

QString Csv::cellText(const QString& cell)
{
    // Only the apostrophe appendTextField puts there goes: "'Tis" stays as it is.
    return cell.startsWith(QLatin1Char('\'')) && needsGuard(QStringView(cell).mid(1)) ? cell.mid(1) : cell;
}

QByteArray Csv::byteOrderMark()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QList<QStringList> Csv::parse(const QByteArray& bytes)
{
    return parse(bytes, nullptr);
}

QList<QStringList> Csv::parse(const QByteArray& bytes, QList<QStringList>* rowProblems)
{
    // Read byte by byte: separators, quotes and line ends are ASCII, which UTF-8 never uses inside a character, so
    // each field's bytes can be checked and decoded on their own.
    QByteArrayView body(bytes);
    if (body.startsWith(byteOrderMark()))
        body = body.sliced(byteOrderMark().size());
    const char separator = separatorOf(body);

    QList<QStringList> rows;
    QStringList row;
    QStringList problems;
    QByteArray field;
    bool quoted = false;
    // Lines of the file counted from 1, the byte order mark's line included.
    int line = 1;
    int quoteLine = 0;
    const auto noteProblem = [&problems](const QString& problem) {
        if (!problems.contains(problem))
            problems.append(problem);
    };
    const auto endField = [&] {
        bool plainAscii = true;
        for (const char byte : std::as_const(field))
            plainAscii = plainAscii && byte > 0;
        if (plainAscii) {
            row.append(QString::fromLatin1(field));
            field.clear();
            return;
        }
        if (field.contains('\0'))
            noteProblem(QStringLiteral("holds a NUL byte"));
        // A byte order mark is kept in the text, not dropped as the decoder would at the start of a field.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(field);
        if (decoder.hasError())
            noteProblem(QStringLiteral("holds bytes that are not UTF-8 text"));
        if (text.contains(QChar(0xFEFF)))
            noteProblem(QStringLiteral("holds a byte order mark"));
        row.append(text);
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        if (!isBlank(row)) {
            rows.append(row);
            if (rowProblems)
                rowProblems->append(problems);
        }
        row.clear();
        problems.clear();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 >= body.size() || body.at(i + 1) != '\n')))
            ++line;
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < body.size() && body.at(i + 1) == '"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < body.size() && body.at(i + 1) == '\n') {
                ++i;
                ++line;
            }
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) {
        noteProblem(QStringLiteral("a quote opened on line %1 is never closed: all lines after it were read as one "
                                   "field")
                        .arg(quoteLine));
    }
    if (!field.isEmpty() || !row.isEmpty() || quoted)
        endRow();
    return rows;
}
