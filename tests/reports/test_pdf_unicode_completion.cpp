// Characters beyond Unicode's first plane made readable in the PDF files Qt writes: only on the Qt release the
// program was built against, and through the file's objects however Qt's table is written.
#include "PdfUnicodeCompletion.h"
#include "ReportTestData.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {
const QString kName = QStringLiteral("Tex 🤠 Ryder");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Paints the name on a new PDF file and collects what the completion needs, as the report engine does; the file
// is as Qt wrote it.
void paintName(const QString& path, PdfUnicodeCompletion& completion)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    painter.drawText(QPointF(600, 1200), kName);
    completion.collect(painter);
    painter.end();
}

QString readBack(const QString& path)
{
    return pdfPages(path).join(QLatin1Char('\n'));
}

// Qt's file with one object rewritten in its place and the cross-reference table moved along with it, as another
// writer could have laid the same file out.
QByteArray withObjectReplaced(const QByteArray& pdf, int number, const QByteArray& replacement)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    const qsizetype start = pdf.indexOf("\n" + head) + 1;
    const qsizetype end = pdf.indexOf("endobj", start) + 6;
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    if (start <= 0 || end < start || xref <= end)
        return {};
    const qsizetype shift = replacement.size() - (end - start);
    QList<QByteArray> lines = pdf.mid(xref).split('\n');
    // "xref", "0 <size>", then one entry a line from object 0 on.
    const int size = lines.at(1).split(' ').value(1).toInt();
    for (int object = 1; object < size; ++object) {
        QByteArray& entry = lines[object + 2];
        qint64 offset = entry.left(10).toLongLong();
        if (object == number)
            offset = start + replacement.indexOf(head);
        else if (offset > start)
            offset += shift;
        entry.replace(0, 10, QByteArray::number(offset).rightJustified(10, '0'));
    }
    QByteArray table = lines.join('\n');
    const qsizetype startxref = table.lastIndexOf("startxref\n") + 10;
    table.replace(startxref, table.indexOf('\n', startxref) - startxref, QByteArray::number(xref + shift));
    return pdf.left(start) + replacement + pdf.mid(end, xref - end) + table;
}

// The number of the object a key of another object refers to, in Qt's own way of writing it.
int referencedObject(const QByteArray& pdf, const QByteArray& key)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+) 0 R")).match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The stream data of object "number 0 obj" as Qt wrote it, still encoded.
QByteArray rawStream(const QByteArray& pdf, int number)
{
    const qsizetype object = pdf.indexOf("\n" + QByteArray::number(number) + " 0 obj");
    const qsizetype data = pdf.indexOf("stream\n", object) + 7;
    return pdf.mid(data, pdf.indexOf("\nendstream", data) - data);
}

bool isFlateEncoded(const QByteArray& pdf, int number)
{
    const qsizetype object = pdf.indexOf("\n" + QByteArray::number(number) + " 0 obj");
    return pdf.mid(object, pdf.indexOf("stream\n", object) - object).contains("/FlateDecode");
}

// The stream data as deflated bytes: Qt's own, or the plain table compressed.
QByteArray deflated(const QByteArray& pdf, int number)
{
    const QByteArray data = rawStream(pdf, number);
    return isFlateEncoded(pdf, number) ? data : qCompress(data).mid(4);
}
} // namespace

TEST(PdfUnicodeCompletion, ReadsQtsWriterOnlyOnTheReleaseItWasBuiltAgainst)
{
    EXPECT_TRUE(PdfUnicodeCompletion::canReadWriterOf(QStringLiteral(QT_VERSION_STR)));
    for (const QString& other : {QStringLiteral("6.99.0"), QStringLiteral("5.15.8"),
                                 QStringLiteral(QT_VERSION_STR ".1"), QStringLiteral(" " QT_VERSION_STR), QString()})
        EXPECT_FALSE(PdfUnicodeCompletion::canReadWriterOf(other)) << other.toStdString();
}

// On the release built against the file gains the characters; on another one it stays byte for byte as Qt wrote
// it, and error.log gets one entry naming both releases.
TEST(PdfUnicodeCompletion, AnotherQtReleaseLeavesQtsFileAsItIsWithOneEntryInTheErrorLog)
{
    if (!PdfUnicodeCompletion::isBuiltIn())
        GTEST_SKIP() << "built without the PDF completion (SPURVANE_PDF_UNICODE_COMPLETION=OFF)";
    const struct {
        QString runningQt;
        bool completed;
    } cases[] = {{QString::fromLatin1(qVersion()), true}, {QStringLiteral("6.99.0"), false}};
    for (const auto& [runningQt, completed] : cases) {
        SCOPED_TRACE(runningQt.toStdString());
        QTemporaryDir folder;
        PdfUnicodeCompletion::setErrorLogFolder(folder.path());
        const QString path = folder.filePath(QStringLiteral("names.pdf"));
        PdfUnicodeCompletion completion(runningQt);
        paintName(path, completion);
        const QByteArray qtsBytes = fileBytes(path);
        ASSERT_TRUE(qtsBytes.startsWith("%PDF-"));
        QString error;
        EXPECT_TRUE(completion.complete(path, &error)) << error.toStdString();
        const QByteArray bytes = fileBytes(path);
        const QByteArray log = fileBytes(folder.filePath(QStringLiteral("error.log")));
        if (completed) {
            EXPECT_GT(bytes.size(), qtsBytes.size());
            EXPECT_TRUE(bytes.startsWith(qtsBytes)) << "Qt's bytes stay as they are";
            EXPECT_TRUE(readBack(path).contains(kName)) << readBack(path).toStdString();
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        } else {
            EXPECT_TRUE(bytes == qtsBytes)
                << "Qt wrote " << qtsBytes.size() << " bytes, the file holds " << bytes.size();
            const QList<QByteArray> lines = log.split('\n');
            const auto naming = std::count_if(lines.cbegin(), lines.cend(), [&](const QByteArray& line) {
                return line.contains(runningQt.toLatin1()) && line.contains(QT_VERSION_STR);
            });
            EXPECT_EQ(naming, 1) << log.toStdString();
        }
    }
    PdfUnicodeCompletion::setErrorLogFolder(QString());
}

// Built without the completion, nothing is read or logged and every file stays as Qt wrote it.
TEST(PdfUnicodeCompletion, ABuildWithoutItLeavesTheFileAsQtWroteIt)
{
    if (PdfUnicodeCompletion::isBuiltIn())
        GTEST_SKIP() << "built with the PDF completion";
    QTemporaryDir folder;
    PdfUnicodeCompletion::setErrorLogFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("names.pdf"));
    PdfUnicodeCompletion completion(QStringLiteral("6.99.0"));
    paintName(path, completion);
    const QByteArray qtsBytes = fileBytes(path);
    ASSERT_TRUE(qtsBytes.startsWith("%PDF-"));
    EXPECT_TRUE(completion.complete(path));
    EXPECT_TRUE(fileBytes(path) == qtsBytes);
    EXPECT_TRUE(readBack(path).contains(QStringLiteral("Ryder")));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("error.log"))));
    PdfUnicodeCompletion::setErrorLogFolder(QString());
}

// A character table that the file's objects describe in a way other than Qt's is completed all the same: the
// file is read as a PDF reader reads it, not searched for Qt's spelling.
TEST(PdfUnicodeCompletion, CompletesTheCharacterTableHoweverItIsWritten)
{
    if (!PdfUnicodeCompletion::isBuiltIn())
        GTEST_SKIP() << "built without the PDF completion (SPURVANE_PDF_UNICODE_COMPLETION=OFF)";
    using Rewrite = std::function<QByteArray(int number, const QByteArray& deflatedTable)>;
    const struct {
        const char* layout;
        Rewrite table;
    } cases[] = {
        {"hex-encoded before deflated",
         [](int number, const QByteArray& table) {
             const QByteArray hex = table.toHex() + '>';
             return QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(hex.size()) +
                    " /Filter [ /ASCIIHexDecode /FlateDecode ] >>\nstream\n" + hex + "\nendstream\nendobj";
         }},
        {"carriage returns for line ends",
         [](int number, const QByteArray& table) {
             return "\r" + QByteArray::number(number) + " 0 obj\r<< /Filter /FlateDecode /Length " +
                    QByteArray::number(table.size()) + " >>\rstream\r\n" + table + "\rendstream\rendobj";
         }},
    };
    for (const auto& [layout, rewrite] : cases) {
        SCOPED_TRACE(layout);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("names.pdf"));
        PdfUnicodeCompletion completion;
        paintName(path, completion);
        const QByteArray qtsBytes = fileBytes(path);
        const int table = referencedObject(qtsBytes, "/ToUnicode");
        ASSERT_GT(table, 0);
        const QByteArray rewritten = withObjectReplaced(qtsBytes, table, rewrite(table, deflated(qtsBytes, table)));
        ASSERT_FALSE(rewritten.isEmpty());
        ASSERT_TRUE(writeBytes(path, rewritten));
        // The rewritten file reads as Qt's did: first-plane text back, the emoji not yet.
        ASSERT_TRUE(readBack(path).contains(QStringLiteral("Ryder"))) << readBack(path).toStdString();

        QString error;
        EXPECT_TRUE(completion.complete(path, &error)) << error.toStdString();
        EXPECT_TRUE(fileBytes(path).startsWith(rewritten));
        EXPECT_TRUE(readBack(path).contains(kName)) << readBack(path).toStdString();
    }
}

// A file that cannot be read as a PDF is not extended on a guess: it stays as it is and the reason comes back.
TEST(PdfUnicodeCompletion, AFileThatDoesNotReadAsAPdfStaysAsItIs)
{
    if (!PdfUnicodeCompletion::isBuiltIn())
        GTEST_SKIP() << "built without the PDF completion (SPURVANE_PDF_UNICODE_COMPLETION=OFF)";
    const struct {
        const char* damage;
        std::function<QByteArray(const QByteArray&)> apply;
    } cases[] = {
        {"cut short before its trailer", [](const QByteArray& pdf) { return pdf.left(pdf.lastIndexOf("trailer")); }},
        {"cross-reference entries a byte off",
         [](const QByteArray& pdf) {
             QByteArray damaged = pdf;
             for (qsizetype entry = damaged.indexOf(" 00000 n \n"); entry > 0;
                  entry = damaged.indexOf(" 00000 n \n", entry + 1)) {
                 const qint64 offset = damaged.mid(entry - 10, 10).toLongLong();
                 damaged.replace(entry - 10, 10, QByteArray::number(offset + 1).rightJustified(10, '0'));
             }
             return damaged;
         }},
    };
    for (const auto& [damage, apply] : cases) {
        SCOPED_TRACE(damage);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("names.pdf"));
        PdfUnicodeCompletion completion;
        paintName(path, completion);
        const QByteArray damaged = apply(fileBytes(path));
        ASSERT_NE(damaged, fileBytes(path));
        ASSERT_TRUE(writeBytes(path, damaged));
        QString error;
        EXPECT_FALSE(completion.complete(path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(fileBytes(path) == damaged);
    }
}
