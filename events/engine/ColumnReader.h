#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariant>

// The cipher API is declared only when the codec is announced; the same announcement as the connection's.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <vector>

// A column's texts are looked up once for every cell, so the look-up's hash is a short multiply-and-shift over
// eight bytes at a time rather than Qt's general-purpose byte hash, which took a fifth of a long list's reading.
struct ColumnText {
    QByteArray bytes;
    friend bool operator==(const ColumnText& left, const ColumnText& right) { return left.bytes == right.bytes; }
};

inline size_t qHash(const ColumnText& text, size_t seed) noexcept
{
    const char* at = text.bytes.constData();
    qsizetype left = text.bytes.size();
    quint64 hash = seed ^ (static_cast<quint64>(left) * 0x9E3779B97F4A7C15ULL);
    while (left >= 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
        at += 8;
        left -= 8;
    }
    quint64 tail = 0;
    std::memcpy(&tail, at, static_cast<size_t>(left));
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 29;
    return static_cast<size_t>(hash);
}

// Reads one column of every row into the column's distinct values, giving each cell its place among them. Rows of
// a record book repeat their texts and numbers a lot (names, event types, cities, dates, amounts), so a value met
// before in the column is stored once, not decoded and stored again: fewer allocations and far less memory for a
// hundred thousand rows.
class ColumnReader {
public:
    ColumnReader(sqlite3_stmt* statement, int column);

    quint32 read(sqlite3_stmt* statement)
    {
        switch (sqlite3_column_type(statement, m_column)) {
        case SQLITE_NULL:
            if (m_nullPlace < 0) {
                m_nullPlace = static_cast<qint64>(m_values.size());
                m_values.emplace_back(QMetaType(QMetaType::QString));
            }
            return static_cast<quint32>(m_nullPlace);
        case SQLITE_INTEGER: {
            const qint64 number = sqlite3_column_int64(statement, m_column);
            return m_integers.place(static_cast<quint64>(number), m_values, [&] { return QVariant(number); });
        }
        case SQLITE_FLOAT: {
            const double number = sqlite3_column_double(statement, m_column);
            return m_reals.place(std::bit_cast<quint64>(number), m_values, [&] { return QVariant(number); });
        }
        case SQLITE_BLOB:
            m_values.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, m_column)),
                                             sqlite3_column_bytes(statement, m_column)));
            return static_cast<quint32>(m_values.size() - 1);
        default:
            break;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, m_column));
        const int size = sqlite3_column_bytes(statement, m_column);
        // Looked up in place: the key is built only for a text not met before.
        const ColumnText bytes{QByteArray::fromRawData(text, size)};
        if (m_last != m_known.cend() && m_last.key() == bytes)
            return m_last.value();
        if (m_sharing) {
            const auto known = m_known.constFind(bytes);
            if (known != m_known.cend()) {
                ++m_hits;
                m_last = known;
                return known.value();
            }
        }
        const auto place = static_cast<quint32>(m_values.size());
        m_values.push_back(m_isDateTime ? moment(bytes.bytes) : QVariant(QString::fromUtf8(text, size)));
        if (m_sharing && m_known.size() < kKnownTextLimit) {
            m_last = m_known.insert(ColumnText{QByteArray(text, size)}, place);
            // Texts that hardly repeat from the start (names, addresses) end the trial early: a list read a stretch
            // at a time would otherwise pay for the whole trial again with every stretch. Moments cost far more to
            // make than to look up, so they keep the whole trial.
            if (!m_isDateTime && m_known.size() == kTrialTexts && m_hits < kTrialTexts / 4) {
                m_sharing = false;
                m_known.clear();
                m_last = m_known.cend();
            }
        } else {
            // A column of (nearly) unique texts, such as identifiers, is not worth the look-ups.
            m_sharing = m_hits >= kKnownTextLimit / 4;
            m_last = m_known.cend();
        }
        return place;
    }

    // The column's values, each once, in no more room than they take; the reader is done with.
    std::vector<QVariant> takeValues();

private:
    // Moments are stored as "yyyy-MM-ddTHH:mm:ss"; anything else is handed to the general parser.
    static QVariant moment(const QByteArray& text);

    static constexpr qsizetype kKnownTextLimit = 4096;
    static constexpr qsizetype kTrialTexts = 512;

    // Numbers of one kind met so far, by their bits, while they repeat often enough to be worth the look-ups
    // (identifiers never do).
    struct KnownNumbers {
        QHash<quint64, quint32> places;
        bool sharing = true;
        qsizetype hits = 0;

        template <class MakeValue> quint32 place(quint64 bits, std::vector<QVariant>& values, MakeValue makeValue)
        {
            if (sharing) {
                if (const auto known = places.constFind(bits); known != places.cend()) {
                    ++hits;
                    return *known;
                }
            }
            const auto place = static_cast<quint32>(values.size());
            values.push_back(makeValue());
            if (sharing && places.size() < kKnownTextLimit) {
                places.insert(bits, place);
                if (places.size() == kTrialTexts && hits < kTrialTexts / 4) {
                    sharing = false;
                    places.clear();
                }
            }
            return place;
        }
    };

    int m_column;
    bool m_isDateTime = false;
    std::vector<QVariant> m_values;
    qint64 m_nullPlace = -1;
    // The column's texts met so far and their places, up to the limit.
    QHash<ColumnText, quint32> m_known;
    QHash<ColumnText, quint32>::const_iterator m_last = m_known.cend();
    bool m_sharing = true;
    qsizetype m_hits = 0;
    KnownNumbers m_integers;
    KnownNumbers m_reals;
};
