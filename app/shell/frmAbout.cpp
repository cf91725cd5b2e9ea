/*
 * Builds the About dialog in the constructor: a fixed layout of labels, a read-only text box and
 * two buttons. Each widget gets an object name, so load can find the version label and text box
 * again and fill them from the application folder. The caller constructs the box, calls load, and
 * shows it only when load answers true. showEvent then centres it on its screen.
 */
#include "frmAbout.h"

#include "AppPaths.h"
#include "DesktopLauncher.h"
#include "ProgramInfo.h"
#include "RichTextReader.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

const char* const frmAbout::kWebPage = "https://quillmoor.example/spurvane/";

namespace {
// Every label of the box is made this way, and its object name is what load later looks up with
// findChild.
QLabel* centredLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Scales only when the font has a point size, because a pixel-sized font reports -1 and keeps its
// size. A 9-point font with factor 1.6 becomes 14.4 points.
void makeBold(QWidget* widget, qreal pointSizeFactor = 1.0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSizeFactor != 1.0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * pointSizeFactor);
    widget->setFont(font);
}
} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xD8, 0xD8, 0xD8));
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    QLabel* product = centredLabel(QStringLiteral("Label1"), ProgramInfo::title(), this);
    makeBold(product, 1.6);
    layout->addWidget(product);
    // Left empty here; load writes the version into it.
    QLabel* version = centredLabel(QStringLiteral("lblVersion"), QString(), this);
    makeBold(version);
    layout->addWidget(version);

    auto* text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("rtbox"));
    text->setReadOnly(true);
    text->setAccessibleName(QStringLiteral("About text"));
    text->setMinimumSize(420, 220);
    layout->addWidget(text);

    QLabel* maker = centredLabel(QStringLiteral("Label2"), QStringLiteral("Quillmoor"), this);
    QFont handwriting(QStringLiteral("URW Chancery L"));
    handwriting.setStyleHint(QFont::Cursive);
    handwriting.setItalic(true);
    handwriting.setBold(true);
    handwriting.setPointSizeF(maker->font().pointSizeF() * 1.8);
    maker->setFont(handwriting);
    layout->addWidget(maker);
    layout->addWidget(
        centredLabel(QStringLiteral("lblVisit"), QStringLiteral("Click here to visit our web site at"), this));

    auto* webButton = new QPushButton(QStringLiteral("Quillmoor"), this);
    webButton->setObjectName(QStringLiteral("cmdQuillmoor"));
    // Kept from being an auto-default button, so pressing Enter while it has focus does not open
    // the web page.
    webButton->setAutoDefault(false);
    layout->addWidget(webButton, 0, Qt::AlignHCenter);
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(webButton, &QPushButton::clicked, this,
            [] { DesktopLauncher::openWebPage(QString::fromLatin1(kWebPage)); });
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmAbout::load()
{
    // When the icon cannot be read, nothing else is set and the caller gets false.
    const QPixmap icon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico")));
    if (icon.isNull())
        return false;
    setWindowIcon(QIcon(icon));
    setWindowTitle(ProgramInfo::title());
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(QStringLiteral("Version ") + ProgramInfo::longVersion());
    auto* text = findChild<QTextEdit*>(QStringLiteral("rtbox"));
    RichTextReader::load(AppPaths::filePath(QStringLiteral("text/About.rtf")), text->document());
    // Reading leaves the cursor after the last line, and the box would open scrolled down to it.
    text->moveCursor(QTextCursor::Start);
    return true;
}

// Centres the dialog on the free area of its screen each time it shows, after the layout has sized
// it. With that area's centre at (960, 520) and a 500 by 400 box, the box moves to (710, 320).
void frmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
