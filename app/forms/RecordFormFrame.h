#pragma once

#include "EnterNavigator.h"
#include "FieldTable.h"

#include <QList>
#include <QString>

#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Dresses a window as a record form and lays it out from top to bottom in the order of the calls: the heading,
// then what the form adds (its list, its field table), then one row of buttons. Shared by the child forms and the
// owner dialog, which cannot share a base class.
class RecordFormFrame {
public:
    // formTitle ends the caption ("   Add Contestant"); heading is the label across the top.
    RecordFormFrame(QWidget* window, const QString& formTitle, const QString& heading);
    ~RecordFormFrame();

    void addWidget(QWidget* widget);
    // Makes the window one that the user may enlarge by its edges, from its designed size on: this widget takes
    // all the new room, and what is added after it keeps its designed size and place below it.
    void addGrowingWidget(QWidget* widget);
    bool isResizable() const { return m_fixedPart != nullptr; }
    FieldTable& addFields(const QList<FieldSpec>& specs, int rightColumnFrom = -1);
    // The next button of the bottom row, left to right. No button is a default button.
    QPushButton* addButton(const QString& objectName, const QString& caption);

    // Tab order: before, the fields in row order, after. Enter in the last box moves to afterLastBox.
    void finish(const QList<QWidget*>& before, const QList<QWidget*>& after, QWidget* afterLastBox,
                EnterNavigator::Selection selection);

    FieldTable& fields() const { return *m_fields; }

    // The window icon file under the application folder.
    static QString iconPath();

private:
    QWidget* m_window;
    QVBoxLayout* m_layout;
    // Where the next rows go: the window's layout, or below a growing widget the part of fixed size.
    QVBoxLayout* m_rows;
    QWidget* m_fixedPart = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QList<QPushButton*> m_buttons;
    std::unique_ptr<FieldTable> m_fields;
};
