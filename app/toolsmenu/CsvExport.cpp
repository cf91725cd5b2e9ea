/*
 * Turns record sets into CSV bytes. toCsv writes a byte order mark, a header of every column but
 * the counter column, then one CR LF line per row. Strings go out as text fields, and other values
 * through a per-column cache of their field texts. valueText gives the text of one value: a moment
 * at midnight as its day alone, and doubles in their shortest form that reads back the same.
 * moneyForExport and entriesForExport first turn whole-unit columns into decimal strings under
 * their file names, so toCsv writes them as text.
 */
#include "CsvExport.h"

#include "Csv.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <bit>
#include <optional>
#include <vector>

namespace {
const QString kCounterColumn = QStringLiteral("ID");

// The field texts of one column's numbers and dates. A record book repeats them, and forming one costs more than
// looking it up; the table stops growing at a limit, past which values are formed each time.
class ValueTexts {
public:
    QByteArray text(const QVariant& value)
    {
        // Values without a key (texts, other types, moments that are not local) are formed every
        // time.
        const std::optional<quint64> key = keyOf(value);
        if (!key)
            return fieldText(value);
        auto found = m_texts.constFind(*key);
        if (found != m_texts.cend())
            return *found;
        QByteArray text = fieldText(value);
        // Once full, the table keeps its first 65536 texts; later values are formed each time and
        // not stored.
        if (m_texts.size() < kLimit)
            m_texts.insert(*key, text);
        return text;
    }

private:
    static QByteArray fieldText(const QVariant& value)
    {
        QByteArray text;
        Csv::appendField(text, CsvExport::valueText(value));
        return text;
    }

    // Stands for the value's text: a number's bits, or a moment's day and time (every moment read is local).
    std::optional<quint64> keyOf(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Double:
            // Keyed by bits rather than by value, so 0.0 and -0.0, whose texts differ, get
            // different entries.
            return std::bit_cast<quint64>(*static_cast<const double*>(value.constData()));
        case QMetaType::QDateTime: {
            const QDateTime& moment = *static_cast<const QDateTime*>(value.constData());
            // The key holds no time spec, so only local moments share the table.
            if (moment.timeSpec() != Qt::LocalTime)
                return std::nullopt;
            // Milliseconds counted from Julian day 0: the day times 86400000 plus the time of day,
            // so day 2 at 00:00:01 gives 172801000.
            return static_cast<quint64>(moment.date().toJulianDay()) * 86400000u +
                   static_cast<quint64>(moment.time().msecsSinceStartOfDay());
        }
        default:
            return std::nullopt;
        }
    }

    static constexpr qsizetype kLimit = 65536;
    QHash<quint64, QByteArray> m_texts;
};
} // namespace

QString CsvExport::valueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Midnight counts as no time of day, so a moment stored at exactly 00:00:00 exports as the
        // day alone.
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(Qt::ISODate);
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest text that reads back to the same double, so 0.1 is written rather than
        // 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

QString CsvExport::decimalText(qint64 units, int decimals)
{
    // decimals 2 gives a scale of 100, decimals 3 gives 1000.
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Division truncates toward zero, so -5 with 2 decimals gives whole 0 and part -5; the sign is
    // put in front by itself because zero would lose it, giving -0.05.
    const qint64 whole = units / scale;
    const qint64 part = units % scale;
    const QString sign = units < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole < 0 ? -whole : whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(part < 0 ? -part : part, decimals, 10, QLatin1Char('0'));
}

namespace {
// A column kept in whole units of 10^-decimals, written as a decimal under its file name.
struct DecimalColumn {
    QString stored;
    QString written;
    int decimals;
};

// Copies the record set with each named stored column renamed and its non-null values turned into
// decimal text; a stored column the set lacks is skipped, and nulls stay null so they export
// empty.
RecordSetPtr withDecimalColumns(const RecordSetPtr& records, const QList<DecimalColumn>& decimalColumns)
{
    // A null set passes through unchanged.
    if (!records)
        return records;
    QStringList columns = records->columnNames();
    QHash<int, int> decimalsOf;
    for (const DecimalColumn& decimal : decimalColumns) {
        const int column = records->columnIndex(decimal.stored);
        if (column < 0)
            continue;
        columns[column] = decimal.written;
        decimalsOf.insert(column, decimal.decimals);
    }
    std::vector<QVariant> cells;
    cells.reserve(static_cast<size_t>(records->rowCount()) * static_cast<size_t>(columns.size()));
    for (int row = 0; row < records->rowCount(); ++row) {
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant& value = records->value(row, column);
            const auto decimals = decimalsOf.constFind(column);
            if (decimals != decimalsOf.cend() && !value.isNull())
                cells.push_back(CsvExport::decimalText(value.toLongLong(), *decimals));
            else
                cells.push_back(value);
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
} // namespace

RecordSetPtr CsvExport::moneyForExport(const RecordSetPtr& entries)
{
    return withDecimalColumns(entries, {{QStringLiteral("AmountCents"), QStringLiteral("Amount"), 2},
                                        {QStringLiteral("RateTenthCents"), QStringLiteral("Rate"), 3}});
}

RecordSetPtr CsvExport::entriesForExport(const RecordSetPtr& entries)
{
    return withDecimalColumns(entries, {{QStringLiteral("FeeCents"), QStringLiteral("Fee"), 2}});
}

QByteArray CsvExport::toCsv(const RecordSet& records)
{
    QList<int> columns;
    QStringList header;
    for (int column = 0; column < records.columnCount(); ++column) {
        // The counter column, matched in any case, is left out of the file.
        if (records.columnNames().at(column).compare(kCounterColumn, Qt::CaseInsensitive) == 0)
            continue;
        columns.append(column);
        header.append(records.columnNames().at(column));
    }
    QByteArray out = Csv::byteOrderMark();
    // The reservation guesses 12 bytes per field plus 256 for the header; it only sizes the
    // buffer.
    out.reserve(static_cast<qsizetype>(records.rowCount()) * columns.size() * 12 + 256);
    Csv::appendLine(out, header);
    // One cache per written column, since each column repeats its own values.
    std::vector<ValueTexts> texts(static_cast<size_t>(columns.size()));
    for (int row = 0; row < records.rowCount(); ++row) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += ',';
            const QVariant& value = records.value(row, columns.at(i));
            // Strings skip the cache and go out through appendTextField, and so do the decimal
            // columns made above.
            if (value.typeId() == QMetaType::QString)
                Csv::appendTextField(out, *static_cast<const QString*>(value.constData()));
            else
                out += texts[static_cast<size_t>(i)].text(value);
        }
        // Every line ends in CR LF, the last one included.
        out += "\r\n";
    }
    return out;
}
