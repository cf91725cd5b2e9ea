/*
 * Checks the application's installed resources and the readers that show them: metafile pictures
 * rendered to images and in a view widget, the icon's sizes, rich text read into a QTextDocument,
 * and the compiled help file. Helpers in the anonymous namespace build paths under the application
 * folder, measure how varied a rendered image is, build a small placeable metafile in memory from
 * given records, and read RTF or look up the character format of a word found in the result.
 * Picture tests judge renders by pixel shares, colour counts and chosen pixels rather than whole
 * images, except where two renders are compared with each other. RTF tests run snippets through
 * RichTextReader::read and compare the raw text, or the character and block formats of found
 * words.
 */
#include "MetafilePicture.h"
#include "MetafileView.h"
#include "RichTextReader.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {
QString appFile(const QString& relativePath)
{
    // Joins the relative path onto the application folder given at build time by the
    // SPURVANE_APP_DIR macro.
    return QDir(QStringLiteral(SPURVANE_APP_DIR)).filePath(relativePath);
}

// Share of pixels that differ from the colour of the top left corner, and the number of different colours.
struct Variety {
    // Fraction from 0 to 1 of all pixels, so a render that is the corner colour everywhere gives
    // 0.
    double differingShare = 0;
    // Count of distinct QRgb values, alpha included.
    int colours = 0;
};

// Walks every pixel once and treats the top left pixel as the background, so a render that leaves
// the corner blank is measured against that blank.
Variety varietyOf(const QImage& image)
{
    const QRgb corner = image.pixel(0, 0);
    qsizetype differing = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            differing += pixel != corner;
            colours.insert(pixel);
        }
    }
    // The pixel count is formed in qsizetype; for a 320 x 200 image with 48000 differing pixels
    // the share is 48000 / 64000 = 0.75.
    return {double(differing) / (qsizetype(image.width()) * image.height()), int(colours.size())};
}

// A placeable metafile of 100 x 100 pixels (96 units per inch) holding only the given records.
QByteArray metafileWith(const std::function<void(QDataStream&)>& writeRecords)
{
    // Records go into their own buffer first so that their length is known before the header that
    // states the file size is written.
    QByteArray records;
    QDataStream body(&records, QIODevice::WriteOnly);
    body.setByteOrder(QDataStream::LittleEndian);
    writeRecords(body);
    // A record's size counts 16-bit words including its own 4-byte size and 2-byte function, which
    // is 3 for this end record with no parameters and 3 + n for the records below.
    body << quint32(3) << quint16(0x0000); // EOF

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 96, 0, 0};
    // The checksum written after the header is the XOR of exactly these ten words, as the loop
    // computes it.
    quint16 checksum = 0;
    for (quint16 word : placeable) {
        out << word;
        checksum ^= word;
    }
    out << checksum;
    // The fields on this line add up to 2+2+2+4+2+4+2 = 18 bytes, that is 9 words, so the file
    // size in words is 9 plus the record bytes halved; records made only of 16- and 32-bit fields
    // always have an even length.
    out << quint16(1) << quint16(9) << quint16(0x0300) << quint32(9 + records.size() / 2) << quint16(1) << quint32(16)
        << quint16(0);
    out.writeRawData(records.constData(), int(records.size()));
    return data;
}

// A thick black "V" drawn as an open polyline: a metafile never fills it.
QByteArray polylineMetafile()
{
    return metafileWith([](QDataStream& body) {
        // Sizes follow the 3 + parameter words rule: SETWINDOWEXT has two parameters, so 5, and
        // POLYLINE has a point count and three x,y pairs, so 7.
        body << quint32(3 + 1) << quint16(0x0103) << qint16(8);                           // SETMAPMODE anisotropic
        body << quint32(3 + 2) << quint16(0x020C) << qint16(100) << qint16(100);          // SETWINDOWEXT
        body << quint32(3 + 5) << quint16(0x02FA) << quint16(0) << qint16(4) << qint16(0) // CREATEPENINDIRECT
             << quint32(0x00000000);
        body << quint32(3 + 1) << quint16(0x012D) << quint16(0); // SELECTOBJECT
        body << quint32(3 + 7) << quint16(0x0325) << qint16(3) << qint16(10) << qint16(10) << qint16(50) << qint16(90)
             << qint16(90) << qint16(10); // POLYLINE
    });
}

QTextCharFormat formatOf(QTextDocument& document, const QString& text)
{
    // find returns a cursor selecting the first match or a null cursor; on no match the test is
    // marked failed but a format is still returned.
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor cursor(&document);
    // charFormat gives the format of the character before the cursor, so one past the match's
    // start reads the match's first character instead of the text before it.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QTextDocument* readRtf(QTextDocument& document, const QByteArray& rtf)
{
    // EXPECT rather than ASSERT, so a failed read is reported with its RTF source and the caller
    // still goes on to check the document.
    EXPECT_TRUE(RichTextReader::read(rtf, &document)) << rtf.toStdString();
    return &document;
}
} // namespace

// --- Installed pictures ------------------------------------------------------------------------------------------

class InstalledMetafile : public ::testing::TestWithParam<const char*> {};

TEST_P(InstalledMetafile, RendersAtTheRequestedSizeWithAPictureInIt)
{
    // Each parameter names one file under images/, and all four must share a 640 x 480 natural
    // size.
    const MetafilePicture picture(appFile(QStringLiteral("images/%1").arg(QLatin1String(GetParam()))));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.naturalSize(), QSize(640, 480));

    // Stretched onto white, so any white left at a corner shows the picture did not fill the
    // requested area.
    const QImage stretched = picture.toImage(QSize(320, 200), Qt::IgnoreAspectRatio, Qt::white);
    ASSERT_EQ(stretched.size(), QSize(320, 200));
    const Variety variety = varietyOf(stretched);
    // Over 30 percent of pixels away from the corner colour and over six colours rule out a blank
    // or flat render.
    EXPECT_GT(variety.differingShare, 0.3);
    EXPECT_GT(variety.colours, 6);
    // Our pictures fill their whole area: nothing of the white background may show in the corners.
    for (const QPoint corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 199), QPoint(319, 199)}) {
        EXPECT_NE(stretched.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
    }

    // 640 x 480 kept in proportion within 400 x 400 is bound by width: 400 / 640 = 0.625, so 480
    // becomes 300.
    EXPECT_EQ(picture.toImage(QSize(400, 400), Qt::KeepAspectRatio).size(), QSize(400, 300));
    EXPECT_EQ(picture.toPixmap(QSize(64, 48)).size(), QSize(64, 48));
}

INSTANTIATE_TEST_SUITE_P(Pictures, InstalledMetafile,
                         ::testing::Values("rodeo-009.wmf", "rodeo-011.wmf", "rodeo-012.wmf", "rodeo-013.wmf"));

TEST(InstalledIcon, HoldsFourSizesEachWithTheRowelDrawn)
{
    QImageReader reader(appFile(QStringLiteral("images/Quillmoor.ico")));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    QList<int> sizes;
    // The do-while reads the current image before jumpToNextImage moves on, so a file with one
    // image is still checked once.
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        ASSERT_EQ(image.width(), image.height());
        sizes.append(image.width());
        // A round badge: transparent corners, an opaque middle, and more than one colour.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        EXPECT_GT(varietyOf(image).colours, 3);
    } while (reader.jumpToNextImage());
    // Sorted because the order of the images inside the file is not what is being checked.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48, 256}));
}

// --- MetafilePicture ---------------------------------------------------------------------------------------------

TEST(MetafilePicture, UnusableFilesGiveANullPictureAndNullImages)
{
    // Three unusable files are made in a temporary folder; missing.wmf is never created, so the
    // loop also covers a path that does not exist.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile notAMetafile(folder.filePath(QStringLiteral("text.wmf")));
    ASSERT_TRUE(notAMetafile.open(QIODevice::WriteOnly));
    notAMetafile.write("This is not a picture at all, just some text in a file named like one.\n");
    notAMetafile.close();
    QFile installed(appFile(QStringLiteral("images/rodeo-009.wmf")));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    QFile truncated(folder.filePath(QStringLiteral("truncated.wmf")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // Only the first 200 bytes of a real metafile, so its start looks right but its records end
    // early.
    truncated.write(installed.read(200));
    truncated.close();
    QFile empty(folder.filePath(QStringLiteral("empty.wmf")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    for (const QString& name : {QStringLiteral("missing.wmf"), QStringLiteral("text.wmf"),
                                QStringLiteral("truncated.wmf"), QStringLiteral("empty.wmf")}) {
        SCOPED_TRACE(name.toStdString());
        MetafilePicture picture;
        // Each case must fail to load and leave a null picture with an empty size and null images,
        // and the static imageFromFile shortcut must agree.
        EXPECT_FALSE(picture.load(folder.filePath(name)));
        EXPECT_TRUE(picture.isNull());
        EXPECT_TRUE(picture.naturalSize().isEmpty());
        EXPECT_TRUE(picture.toImage(QSize(100, 100)).isNull());
        EXPECT_TRUE(picture.toPixmap(QSize(100, 100)).isNull());
        EXPECT_TRUE(MetafilePicture::imageFromFile(folder.filePath(name), QSize(100, 100)).isNull());
    }
    // A default-constructed picture renders nothing either.
    EXPECT_TRUE(MetafilePicture().toImage(QSize(10, 10)).isNull());
}

TEST(MetafilePicture, ReadsTheFileAgainOnEachLoadSoAReplacedFileShowsTheNewPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.wmf"));
    ASSERT_TRUE(QFile::copy(appFile(QStringLiteral("images/rodeo-009.wmf")), path));

    MetafilePicture picture;
    ASSERT_TRUE(picture.load(path));
    const QImage before = picture.toImage(QSize(160, 120));

    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(appFile(QStringLiteral("images/rodeo-013.wmf")), path));
    // The picture loaded before keeps what it read; loading again reads the new file.
    EXPECT_EQ(picture.toImage(QSize(160, 120)), before);
    ASSERT_TRUE(picture.load(path));
    EXPECT_NE(picture.toImage(QSize(160, 120)), before);
    // The reloaded picture must render exactly as a fresh picture made from the new file does.
    EXPECT_EQ(picture.toImage(QSize(160, 120)),
              MetafilePicture(appFile(QStringLiteral("images/rodeo-013.wmf"))).toImage(QSize(160, 120)));

    ASSERT_TRUE(QFile::remove(path));
    // A failed load must clear what the earlier load held instead of keeping the old picture.
    EXPECT_FALSE(picture.load(path));
    EXPECT_TRUE(picture.isNull());
}

TEST(MetafilePicture, LeavesTheInsideOfAnOpenPolylineUnfilled)
{
    MetafilePicture picture;
    // The placeable header built above states 100 x 100 at 96 units per inch, which gives this
    // natural size.
    ASSERT_TRUE(picture.loadFromData(polylineMetafile()));
    EXPECT_EQ(picture.naturalSize(), QSize(100, 100));
    const QImage image = picture.toImage(QSize(100, 100), Qt::IgnoreAspectRatio, Qt::white);
    // libwmf frames the picture to what it draws, so the V spans the whole image. On the line...
    EXPECT_LT(qGray(image.pixel(26, 50)), 128);
    // ...and inside the V, where an SVG reader would fill the polyline unless told not to.
    EXPECT_EQ(image.pixel(50, 30), qRgb(255, 255, 255));
    // A second point inside the V, lower down; both must stay white.
    EXPECT_EQ(image.pixel(50, 60), qRgb(255, 255, 255));
}

TEST(MetafileView, StretchesOrFitsThePictureToItsSize)
{
    MetafileView view;
    // A failed load leaves the view with a null picture.
    EXPECT_FALSE(view.load(QStringLiteral("/nonexistent/rodeo.wmf")));
    EXPECT_TRUE(view.picture().isNull());
    ASSERT_TRUE(view.load(appFile(QStringLiteral("images/rodeo-012.wmf"))));
    // The size hint is the picture's natural size.
    EXPECT_EQ(view.sizeHint(), QSize(640, 480));
    view.resize(400, 100);
    const QRgb magenta = QColor(Qt::magenta).rgb();
    // Renders with DrawChildren alone, leaving out the widget's background, so any pixel the view
    // itself does not paint stays magenta.
    const auto renderOnMagenta = [&view, magenta] {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(magenta);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };

    // Stretched, the picture covers the whole widget.
    const QImage stretched = renderOnMagenta();
    // Points one pixel in from each corner, plus the centre.
    for (const QPoint point : {QPoint(1, 1), QPoint(398, 1), QPoint(1, 98), QPoint(398, 98), QPoint(200, 50)}) {
        EXPECT_NE(stretched.pixel(point), magenta) << point.x() << "," << point.y();
    }

    // Kept in proportion, the 4:3 picture is 133 pixels wide and centred: the sides stay as the background left them.
    view.setAspectRatioMode(Qt::KeepAspectRatio);
    const QImage fitted = renderOnMagenta();
    // In the 400 x 100 view the fitted picture spans about x 133 to 266, so x 20 and x 380 fall in
    // the side bands and x 200 inside the picture.
    EXPECT_EQ(fitted.pixel(20, 50), magenta);
    EXPECT_EQ(fitted.pixel(380, 50), magenta);
    EXPECT_NE(fitted.pixel(200, 50), magenta);
}

// --- RichTextReader ----------------------------------------------------------------------------------------------

struct PlainTextCase {
    // Becomes the test name's suffix through the lambda at the end of the instantiation, so each
    // must be unique and a valid identifier.
    const char* name;
    QByteArray rtf;
    QString text;
};

class RichTextPlainText : public ::testing::TestWithParam<PlainTextCase> {};

TEST_P(RichTextPlainText, GivesTheExpectedText)
{
    QTextDocument document;
    readRtf(document, GetParam().rtf);
    // toRawText keeps block ends as U+2029, turned into newlines here, while the U+2028 a \line
    // gives stays as it is, as the LineAndTab case expects.
    EXPECT_EQ(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), GetParam().text)
        << GetParam().rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, RichTextPlainText,
    ::testing::Values(
        PlainTextCase{"OneParagraph", R"({\rtf1 Hello\par})", QStringLiteral("Hello")},
        PlainTextCase{"Paragraphs", R"({\rtf1 One\par Two\par})", QStringLiteral("One\nTwo")},
        PlainTextCase{"EmptyParagraphBetween", R"({\rtf1 One\par\par Two})", QStringLiteral("One\n\nTwo")},
        PlainTextCase{"LastParagraphWithoutPar", R"({\rtf1 One\par Two})", QStringLiteral("One\nTwo")},
        PlainTextCase{"LineAndTab", R"({\rtf1 a\line b\tab c})", u"a\u2028b\tc"_qs},
        PlainTextCase{"DelimitingSpaceIsEaten", R"({\rtf1 \b bold\b0  two blanks})", QStringLiteral("bold two blanks")},
        PlainTextCase{"EscapedSpecials", R"({\rtf1 a\\b \{c\}})", QStringLiteral("a\\b {c}")},
        PlainTextCase{"LineEndsInTheSourceAreNotText", "{\\rtf1 ab\r\ncd\nef}", QStringLiteral("abcdef")},
        PlainTextCase{"EscapedLineEndIsAParagraph", "{\\rtf1 ab\\\r\ncd}", QStringLiteral("ab\ncd")},
        PlainTextCase{"HexEscapesAreWindows1252", R"({\rtf1 caf\'e9 \'80 \'93q\'94 \'C9})", u"café € “q” É"_qs},
        PlainTextCase{"UnicodeSkipsOneFallbackByDefault", R"({\rtf1 \u8364?5})", u"€5"_qs},
        PlainTextCase{"UnicodeNegativeValue", R"({\rtf1 \u-3913?})", QString(QChar(char16_t(65536 - 3913)))},
        PlainTextCase{"UnicodeSurrogatePair", R"({\rtf1 \u-10179?\u-8704?!})", u"\U0001F600!"_qs},
        PlainTextCase{"UnicodeFallbackCountUc2", R"({\rtf1\uc2 \u8364 EU!})", u"€!"_qs},
        PlainTextCase{"UnicodeFallbackCountUc0", R"({\rtf1\uc0 \u233 x})", u"éx"_qs},
        PlainTextCase{"UnicodeFallbackAsHexEscape", R"({\rtf1 \u233\'e9 done})", u"é done"_qs},
        PlainTextCase{"UnicodeFallbackCountIsScopedToItsGroup", R"({\rtf1 {\uc2 \u233 xx}\u233 yz})", u"ééz"_qs},
        PlainTextCase{"BraceEndsTheFallback", R"({\rtf1\uc3 {\u233 a}b})", u"éb"_qs},
        PlainTextCase{"NestedGroups", R"({\rtf1 a{b{c}d}e})", QStringLiteral("abcde")},
        PlainTextCase{"IgnorableDestination", R"({\rtf1 {\*\unknownthing secret {inner}}shown})",
                      QStringLiteral("shown")},
        PlainTextCase{"TablesAndHeaderGroupsAreNotText",
                      R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red1\green2\blue3;})"
                      R"({\stylesheet{\s0 Normal;}}{\info{\title Secret}{\author Me}}Text})",
                      QStringLiteral("Text")},
        PlainTextCase{"PictureWithHexData", R"({\rtf1 a{\pict\wmetafile8\picw10 0100090000}b})", QStringLiteral("ab")},
        PlainTextCase{"BinaryDataMayHoldBraces", "{\\rtf1 {\\pict\\bin4 }}{{}after}", QStringLiteral("after")},
        PlainTextCase{"FieldShowsItsResultOnly",
                      R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt our page}}.})",
                      QStringLiteral("see our page.")},
        PlainTextCase{"SymbolWords", R"({\rtf1 a\~b\_c\-d\emdash e\endash f\bullet\lquote g\rquote})",
                      u"a\u00A0b\u2011cd—e–f•‘g’"_qs},
        PlainTextCase{"NothingAfterTheOutermostGroup", R"({\rtf1 in}out)", QStringLiteral("in")},
        PlainTextCase{"UnclosedDocument", R"({\rtf1 open {\b end)", QStringLiteral("open end")},
        PlainTextCase{"UnknownControlWordsAreIgnored", R"({\rtf1\ansi\deflang1033\widowctrl\nosuchword42 ok})",
                      QStringLiteral("ok")}),
    [](const ::testing::TestParamInfo<PlainTextCase>& info) { return std::string(info.param.name); });

TEST(RichTextReader, CharacterFormattingFollowsControlWordsAndGroups)
{
    QTextDocument document;
    // \fs counts half-points, so \fs40 is 20 points and \fs36 is 18; \plain resets weight, slant,
    // underline and size together, and a closing brace restores the format from before its group.
    readRtf(document, R"({\rtf1 plain \b bold\b0  normal {\i italic} after \ul under\ulnone  x )"
                      R"(\strike gone\strike0  \b\i\ul\fs40 loud\plain  quiet {\b inner} outer \fs36 big})");
    EXPECT_EQ(formatOf(document, QStringLiteral("plain")).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(document, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(document, QStringLiteral("normal")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatOf(document, QStringLiteral("italic")).fontItalic());
    EXPECT_FALSE(formatOf(document, QStringLiteral("after")).fontItalic());
    EXPECT_TRUE(formatOf(document, QStringLiteral("under")).fontUnderline());
    EXPECT_FALSE(formatOf(document, QStringLiteral("x")).fontUnderline());
    EXPECT_TRUE(formatOf(document, QStringLiteral("gone")).fontStrikeOut());

    const QTextCharFormat loud = formatOf(document, QStringLiteral("loud"));
    EXPECT_EQ(loud.fontWeight(), QFont::Bold);
    EXPECT_TRUE(loud.fontItalic());
    EXPECT_TRUE(loud.fontUnderline());
    EXPECT_DOUBLE_EQ(loud.fontPointSize(), 20.0);
    const QTextCharFormat quiet = formatOf(document, QStringLiteral("quiet"));
    EXPECT_EQ(quiet.fontWeight(), QFont::Normal);
    EXPECT_FALSE(quiet.fontItalic());
    EXPECT_FALSE(quiet.fontUnderline());
    // After \plain the size is absent, not set to some default.
    EXPECT_FALSE(quiet.hasProperty(QTextFormat::FontPointSize));

    EXPECT_EQ(formatOf(document, QStringLiteral("inner")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(document, QStringLiteral("outer")).fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("big")).fontPointSize(), 18.0);
}

TEST(RichTextReader, FontAndColourTablesGiveFamiliesAndColours)
{
    QTextDocument document;
    // \deff1 makes font 1 the default, so text before any \f is Times New Roman; the colour
    // table's first entry is empty, which makes \cf0 the automatic colour.
    readRtf(document, R"({\rtf1\deff1{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;})"
                      R"({\f2\fmodern{\*\panose 02070309020205020404}Courier New;}})"
                      R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                      R"(default \f0 arial \f2 courier \cf2 blue \cf1 red \cf0 automatic {\cf1 again} back})");
    // Each family is followed by the generic family named by its \fswiss, \froman or \fmodern
    // class.
    EXPECT_EQ(formatOf(document, QStringLiteral("default")).fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Times New Roman"), QStringLiteral("serif")}));
    EXPECT_EQ(formatOf(document, QStringLiteral("arial")).fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Arial"), QStringLiteral("sans-serif")}));
    EXPECT_EQ(formatOf(document, QStringLiteral("courier")).fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Courier New"), QStringLiteral("monospace")}));
    EXPECT_EQ(formatOf(document, QStringLiteral("blue")).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(document, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    // The automatic colour sets no foreground at all, and leaving the {\cf1 again} group returns
    // to that state.
    EXPECT_FALSE(formatOf(document, QStringLiteral("automatic")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatOf(document, QStringLiteral("again")).foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatOf(document, QStringLiteral("back")).hasProperty(QTextFormat::ForegroundBrush));
    // The font table, colour table and panose destination add no text.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("default arial courier blue red automatic again back"));
}

TEST(RichTextReader, ParagraphFormattingBelongsToTheParagraphItEnds)
{
    QTextDocument document;
    // \pard resets paragraph properties; "Right" gets \qr with no \pard before it, and each
    // paragraph takes the properties in force when its \par, or the end of the document, closes
    // it, giving four blocks.
    readRtf(document, R"({\rtf1\pard\qc Centred\par\pard Left\par\qr Right\par\pard\qj\li720\ri360\fi-180\sb240\sa120 )"
                      R"(Justified})");
    ASSERT_EQ(document.blockCount(), 4);
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    const QTextBlockFormat justified = document.findBlockByNumber(3).blockFormat();
    EXPECT_EQ(justified.alignment(), Qt::AlignJustify);
    // Twips become pixels at 96 dots per inch: 1440 twips to the inch.
    EXPECT_DOUBLE_EQ(justified.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(justified.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(justified.textIndent(), -12.0);
    EXPECT_DOUBLE_EQ(justified.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(justified.bottomMargin(), 8.0);
}

TEST(RichTextReader, RefusesWhatIsNotRichTextAndLeavesTheDocumentAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile plain(folder.filePath(QStringLiteral("plain.rtf")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("Just words, no rich text header.\n");
    plain.close();

    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    // A missing file, a plain text file and a folder path are refused, as are an empty buffer and
    // a null document, and none of them may touch the text set above.
    EXPECT_FALSE(RichTextReader::load(folder.filePath(QStringLiteral("missing.rtf")), &document));
    EXPECT_FALSE(RichTextReader::load(folder.filePath(QStringLiteral("plain.rtf")), &document));
    EXPECT_FALSE(RichTextReader::load(folder.path(), &document));
    EXPECT_FALSE(RichTextReader::read(QByteArray(), &document));
    EXPECT_FALSE(RichTextReader::read(R"({\rtf1 fine})", nullptr));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));

    // A readable file replaces what was there.
    EXPECT_TRUE(RichTextReader::read("\xEF\xBB\xBF  {\\rtf1 new}", &document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
}

TEST(RichTextReader, LoadsTheInstalledAboutText)
{
    QTextDocument document;
    ASSERT_TRUE(RichTextReader::load(appFile(QStringLiteral("text/About.rtf")), &document));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Spurvane\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Copyright © Quillmoor"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"“as is”"_qs)) << text.toStdString();
    // A backslash, a brace or a font-table name in the text would mean control words or tables
    // were read as text.
    EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('{'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Arial"))) << text.toStdString();
    // The first paragraph is centred and its title is bold.
    EXPECT_EQ(document.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(formatOf(document, QStringLiteral("Spurvane")).fontWeight(), QFont::Bold);
}

// --- Help file ---------------------------------------------------------------------------------------------------

TEST(HelpFile, IsBuiltIntoTheApplicationFolderAsACompiledHelpFile)
{
    QFile help(appFile(QStringLiteral("Help/Spurvane help.chm")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    // The first four bytes must be the ITSF signature that compiled help files start with.
    EXPECT_EQ(help.read(4), QByteArray("ITSF"));
    EXPECT_GT(help.size(), 4096);
}
