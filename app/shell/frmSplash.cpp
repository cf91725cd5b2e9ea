/*
 * Builds the start-up splash dialog: the product name, a version label, a fixed-size picture view
 * and a hidden progress bar. Each widget is named, so load can find and fill it. load sets the
 * caption, the version and the day's splash picture, shows the box, then steps the progress bar to
 * full, calling the pause function between steps. showEvent centres the box on its screen.
 */
#include "frmSplash.h"

#include "AppPaths.h"
#include "BusyCursor.h"
#include "MetafileView.h"
#include "ModGlobal.h"
#include "ProgramInfo.h"
#include "WeekdayPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// An empty pause function is replaced by one that calls Pause(0), so load can always call m_pause.
// A caller can pass another function to change the pacing.
frmSplash::frmSplash(QWidget* parent, std::function<void()> pause)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pause(std::move(pause))
{
    if (!m_pause)
        m_pause = [] { Pause(0); };
    setObjectName(QStringLiteral("frmSplash"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* frameLayout = new QVBoxLayout(frame);

    auto* productName = new QLabel(ProgramInfo::title(), frame);
    productName->setObjectName(QStringLiteral("lblProductName"));
    productName->setAlignment(Qt::AlignCenter);
    QFont decorative(QStringLiteral("URW Bookman"));
    decorative.setStyleHint(QFont::Decorative);
    decorative.setBold(true);
    decorative.setPointSize(32);
    productName->setFont(decorative);
    frameLayout->addWidget(productName);

    auto* version = new QLabel(frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frameLayout->addWidget(version, 0, Qt::AlignRight);

    auto* picture = new MetafileView(frame);
    picture->setObjectName(QStringLiteral("imgBox"));
    picture->setFixedSize(420, 280);
    frameLayout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(frame);

    auto* progressRow = new QHBoxLayout;
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("proBar"));
    progress->setTextVisible(false);
    // Hidden until load makes it visible together with the rest of the box.
    progress->setVisible(false);
    progressRow->addWidget(progress, 1);
    auto* initializing = new QLabel(QStringLiteral("Initializing..."), this);
    initializing->setObjectName(QStringLiteral("Label1"));
    QFont bold = initializing->font();
    bold.setBold(true);
    initializing->setFont(bold);
    progressRow->addWidget(initializing);
    layout->addLayout(progressRow);
    // The dialog keeps the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSplash::load()
{
    BusyCursor busy;
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));
    setWindowTitle(QStringLiteral("Initializing the database, please wait..."));
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(QStringLiteral("Version: ") + ProgramInfo::longVersion());
    findChild<MetafileView*>(QStringLiteral("imgBox"))
        ->load(AppPaths::filePath(WeekdayPictures::splashPicture(WeekdayPictures::today())));
    auto* progress = findChild<QProgressBar*>(QStringLiteral("proBar"));
    progress->setVisible(true);
    // Shown before the loop starts, so the bar is seen as it fills.
    show();

    progress->setRange(0, 16);
    // Steps by two with one pause between steps. Values 0, 2 and so on up to 14 are each followed
    // by a pause, then 16 is set and the loop ends. That makes nine values and eight pauses,
    // ending on a full bar.
    for (int value = 0;;) {
        progress->setValue(value);
        ++value;
        if (value >= 16)
            break;
        m_pause();
        ++value;
    }
}

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
