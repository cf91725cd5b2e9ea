#pragma once

#include <QByteArray>

// The length before each value of an import's compact row store: seven bits a byte, the last byte below 0x80, so
// that the short values most rows hold cost one byte of length each.
namespace PackedLength {
inline void append(QByteArray& out, quint64 length)
{
    while (length >= 0x80) {
        out += static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    out += static_cast<char>(length);
}

// Reads a length and moves in past it.
inline quint64 read(const char*& in)
{
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= quint64(byte & 0x7F) << shift;
        if (byte < 0x80)
            return length;
    }
}
} // namespace PackedLength
