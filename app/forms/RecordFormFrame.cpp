/*
 * Dresses a window as a record form and lays its rows out top to bottom. The constructor sets
 * caption, icon, background and heading, and starts every later row in the window's own layout
 * through m_rows. addGrowingWidget switches m_rows to a fixed-size part below the growing widget,
 * so only rows added after it land there. addButton builds the button row at its first call, so
 * buttons come after the other rows. finish reads the field table, so addFields must come before
 * it; finish then sets the tab order, attaches Enter handling and pins the fixed part's width.
 */
#include "RecordFormFrame.h"

#include "AppPaths.h"
#include "ProgramInfo.h"
#include "WhiteBackground.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// m_rows starts as the window's layout, so rows added before any growing widget go straight into
// it.
RecordFormFrame::RecordFormFrame(QWidget* window, const QString& formTitle, const QString& heading)
    : m_window(window), m_layout(new QVBoxLayout(window)), m_rows(m_layout)
{
    window->setWindowTitle(ProgramInfo::formCaption(formTitle));
    window->setWindowIcon(QIcon(iconPath()));

    new WhiteBackground(window);

    // The window takes exactly the size of its contents and cannot be resized.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->setContentsMargins(14, 10, 14, 12);
    m_layout->setSpacing(10);

    auto* headingLabel = new QLabel(heading, window);
    headingLabel->setObjectName(QStringLiteral("lblHeading"));
    QFont font = headingLabel->font();
    // The heading is half again the label's usual size: a 9-point font becomes 13.5 points.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    headingLabel->setFont(font);
    headingLabel->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(headingLabel);
}

RecordFormFrame::~RecordFormFrame() = default;

void RecordFormFrame::addWidget(QWidget* widget)
{
    m_rows->addWidget(widget);
}

void RecordFormFrame::addGrowingWidget(QWidget* widget)
{
    // The designed size is the smallest: the widget never gets less than its own wish.
    widget->setMinimumSize(widget->sizeHint().expandedTo(widget->minimumSize()));
    // Minimum instead of fixed: the window may now grow beyond its size hint but never shrink
    // below it.
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    // Stretch 1 gives this widget all extra height, while the later rows in the fixed part take
    // none.
    m_layout->addWidget(widget, 1);
    m_fixedPart = new QWidget(m_window);
    m_fixedPart->setObjectName(QStringLiteral("fixedPart"));
    m_fixedPart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_rows = new QVBoxLayout(m_fixedPart);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(m_layout->spacing());
    // Left alignment keeps the fixed part at its own width instead of stretching it across a
    // widened window.
    m_layout->addWidget(m_fixedPart, 0, Qt::AlignLeft);
}

FieldTable& RecordFormFrame::addFields(const QList<FieldSpec>& specs, int rightColumnFrom)
{
    m_fields = std::make_unique<FieldTable>(m_window, specs, rightColumnFrom);
    m_rows->addLayout(m_fields->layout());
    return *m_fields;
}

QPushButton* RecordFormFrame::addButton(const QString& objectName, const QString& caption)
{
    // The first button also makes the row: 6 pixels of space, then a leading stretch that pushes
    // every button to the right edge.
    if (!m_buttonRow) {
        m_buttonRow = new QHBoxLayout;
        m_buttonRow->addStretch(1);
        m_rows->addSpacing(6);
        m_rows->addLayout(m_buttonRow);
    }
    auto* button = new QPushButton(caption, m_window);
    button->setObjectName(objectName);
    // With neither flag set, Enter in a box presses no button; the EnterNavigator made in finish
    // handles Enter instead.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumWidth(90);
    m_buttonRow->addWidget(button);
    m_buttons.append(button);
    return button;
}

void RecordFormFrame::finish(const QList<QWidget*>& before, const QList<QWidget*>& after, QWidget* afterLastBox,
                             EnterNavigator::Selection selection)
{
    QList<QWidget*> order = before;
    // m_fields is dereferenced here, so addFields must have been called before finish.
    order.append(m_fields->focusOrder());
    order.append(after);
    // Each adjacent pair is chained: n widgets take n-1 calls, and a list of one or none sets no
    // order.
    for (int index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order.at(index - 1), order.at(index));

    QList<QAbstractButton*> buttons;
    for (QPushButton* button : m_buttons)
        buttons.append(button);
    new EnterNavigator(m_fields->enterChains(), afterLastBox, selection, buttons, m_window);

    // Below a growing widget the fields and buttons keep the width of the designed window, so they stand where
    // they were designed to, whatever the window's width.
    if (m_fixedPart) {
        const QMargins margins = m_layout->contentsMargins();
        // The designed content width is the layout's hint less its side margins: a 500-pixel hint
        // with margins of 14 and 14 gives 472.
        m_fixedPart->setMinimumWidth(m_layout->sizeHint().width() - margins.left() - margins.right());
    }
}

QString RecordFormFrame::iconPath()
{
    return AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"));
}
