#include "Csv.h"

#include "CsvReader.h"

#include <QBuffer>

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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    QList<QStringList> rows;
    QStringList fields;
    QStringList problems;
    while (reader.next(&fields, &problems)) {
        rows.append(fields);
        if (rowProblems)
            rowProblems->append(problems);
    }
    return rows;
}
