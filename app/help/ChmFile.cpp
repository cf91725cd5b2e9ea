/*
 * Reads a compiled help file through chmlib. open closes any handle already held, opens the new
 * file and reads its system header into the title, default topic, contents and index paths.
 * contains, read and files work on the one open handle, making paths absolute first, and give
 * false or empty results when no file is open. The destructor closes the handle, and copying is
 * deleted so the handle has a single owner.
 */
#include "ChmFile.h"

#include <QFile>
#include <QtEndian>

#include <chm_lib.h>

namespace {
// Help files are small; anything bigger than this is not ours and is not read into memory.
constexpr LONGUINT64 kLargestObject = 64 * 1024 * 1024;

QString absoluteInside(const QString& inside)
{
    // "welcome.html" becomes "/welcome.html"; a path already starting with '/' is returned as it
    // is.
    return inside.startsWith(QLatin1Char('/')) ? inside : QLatin1Char('/') + inside;
}

int collectFile(chmFile*, chmUnitInfo* unit, void* context)
{
    const QString path = QString::fromUtf8(unit->path);
    // Units ending in '/' are directories and are skipped.
    if ((unit->flags & CHM_ENUMERATE_FILES) && !path.endsWith(QLatin1Char('/')))
        static_cast<QStringList*>(context)->append(path);
    // Returned for every unit, so the whole file is walked.
    return CHM_ENUMERATOR_CONTINUE;
}

// Header strings are NUL-terminated inside their record.
QString headerText(const QByteArray& record)
{
    const qsizetype end = record.indexOf('\0');
    // With no NUL the whole record is the text.
    return QString::fromLatin1(end < 0 ? record : record.left(end));
}
} // namespace

ChmFile::~ChmFile()
{
    if (m_file)
        chm_close(m_file);
}

bool ChmFile::open(const QString& path)
{
    // Reopening closes the earlier handle first; if the new open fails, m_file stays null and
    // isOpen is false.
    if (m_file) {
        chm_close(m_file);
        m_file = nullptr;
    }
    m_file = chm_open(QFile::encodeName(path).constData());
    if (!m_file)
        return false;
    readSystemHeader();
    return true;
}

bool ChmFile::contains(const QString& inside) const
{
    chmUnitInfo unit{};
    return m_file &&
           chm_resolve_object(m_file, absoluteInside(inside).toUtf8().constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmFile::read(const QString& inside) const
{
    chmUnitInfo unit{};
    // A missing object and one larger than kLargestObject both give an empty result.
    if (!m_file ||
        chm_resolve_object(m_file, absoluteInside(inside).toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > kLargestObject)
        return {};
    // The buffer is not zeroed; a short read below returns empty instead of partly filled bytes.
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              static_cast<LONGINT64>(unit.length));
    if (got != static_cast<LONGINT64>(unit.length))
        return {};
    return bytes;
}

QStringList ChmFile::files() const
{
    QStringList found;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &found);
    return found;
}

// The system header: a 32-bit version, then records of a 16-bit code, a 16-bit length and the data.
void ChmFile::readSystemHeader()
{
    const QByteArray header = read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    // Each record needs 4 bytes for its code and length. With a 10-byte header, the first record's
    // code sits at 4, its length at 6, and its data starts at 8; a length of 2 fits and moves to
    // 10, and the loop ends.
    while (at + 4 <= header.size()) {
        const quint16 code = qFromLittleEndian<quint16>(header.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(header.constData() + at + 2);
        at += 4;
        // A record that runs past the end stops the parsing; values read from earlier records are
        // kept.
        if (at + length > header.size())
            break;
        const QByteArray record = header.mid(at, length);
        at += length;
        // Codes 0 to 2 name paths inside the file and are made absolute; code 3 is the plain
        // title; others are ignored.
        switch (code) {
        case 0:
            m_contentsFile = absoluteInside(headerText(record));
            break;
        case 1:
            m_indexFile = absoluteInside(headerText(record));
            break;
        case 2:
            m_defaultTopic = absoluteInside(headerText(record));
            break;
        case 3:
            m_title = headerText(record);
            break;
        default:
            break;
        }
    }
}
