#pragma once

// Helpers shared by the record form tests: finding controls by name, typing as a user does, and reading records
// back through the data component.

#include "MessageBox.h"
#include "ModGlobal.h"
#include "ProgramTest.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "RecordSet.h"
#include "_rodeo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "LocaleGuard.h"

#include <algorithm>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace FormTest {

template <class Control> Control* find(QWidget* form, const QString& name)
{
    Control* control = form->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
    return control;
}

inline QLineEdit* box(QWidget* form, int index)
{
    return find<QLineEdit>(form, QStringLiteral("txtBox(%1)").arg(index));
}

inline QAbstractButton* button(QWidget* form, const QString& name)
{
    return find<QAbstractButton>(form, name);
}

// Shows the form and makes it the active window, so that focus and access keys work as on screen.
inline void showActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
}

// Types text key by key; characters beyond Latin-1 (CJK, emoji) arrive as one key event per code point, as an
// input method delivers them.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        if (length == 1 && character.at(0).unicode() < 0x80) {
            QTest::keyClicks(widget, character);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &release);
        }
        at += length;
    }
}

// Clicks into the box, empties it and types the text.
inline void typeInto(QWidget* form, int index, const QString& text)
{
    QLineEdit* target = box(form, index);
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    typeText(target, text);
}

inline void typeAll(QWidget* form, const QHash<int, QString>& texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        typeInto(form, it.key(), it.value());
}

inline QStringList boxTexts(QWidget* form, int count)
{
    QStringList texts;
    for (int index = 0; index < count; ++index)
        texts.append(box(form, index)->text());
    return texts;
}

inline void click(QWidget* form, const QString& buttonName)
{
    QTest::mouseClick(button(form, buttonName), Qt::LeftButton);
}

// Selects a row of a list the way a user does: scrolled into view and clicked.
inline void clickRow(QAbstractItemView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
}

// Names that have to survive every step between the boxes, the database and the list unchanged.
inline QList<QPair<QString, QString>> awkwardNames()
{
    return {
        {QStringLiteral("Sean"), QStringLiteral("O'Brien")},
        {QStringLiteral("José"), QStringLiteral("Ñúñez")},
        {QStringLiteral("漢字"), QStringLiteral("山田")},
        {QStringLiteral("Ro🤠"), QStringLiteral("D'Arcy 🐎")},
    };
}

// Collects what QAbstractItemModelTester reports while it lives, and what Qt's own index check says of the models
// (an index they should have answered quietly), so that a broken model fails the test.
class ModelTesterWarnings {
public:
    ModelTesterWarnings() : m_previous(qInstallMessageHandler(&ModelTesterWarnings::handle)) { collected().clear(); }
    ~ModelTesterWarnings() { qInstallMessageHandler(m_previous); }
    ModelTesterWarnings(const ModelTesterWarnings&) = delete;
    ModelTesterWarnings& operator=(const ModelTesterWarnings&) = delete;

    static QStringList& collected()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtDebugMsg || !context.category)
            return;
        const QByteArray category(context.category);
        if (category == "qt.modeltest" || category == "qt.core.qabstractitemmodel.checkindex")
            collected().append(message);
    }

    QtMessageHandler m_previous;
};

// Lets a form that closed itself be deleted.
inline void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Alt and the access key; the button then presses itself a moment later, as on screen, so wait for that.
inline void pressAccessKey(QWidget* form, Qt::Key key)
{
    QPointer<QWidget> guard(form);
    QTest::keyClick(form, key, Qt::AltModifier);
    const auto anyButtonDown = [&guard] {
        if (!guard)
            return false;
        const QList<QAbstractButton*> buttons = guard->findChildren<QAbstractButton*>();
        return std::any_of(buttons.cbegin(), buttons.cend(), [](QAbstractButton* b) { return b->isDown(); });
    };
    // One still down after that is left for the test's own checks to show.
    static_cast<void>(QTest::qWaitFor([&anyButtonDown] { return !anyButtonDown(); }, 3000));
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// A complete set of box texts with some of them changed (an empty text empties that box).
inline QHash<int, QString> withChanges(QHash<int, QString> texts, const QHash<int, QString>& changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

// One row of a required-field table: what to change, the message expected, and the box that gets the focus.
struct MissingCase {
    const char* name;
    QHash<int, QString> changes;
    QString message;
    int focus;
};

// The rows of a record set, each as column name -> value.
using Row = QHash<QString, QVariant>;

inline QList<Row> rowsOf(const RecordSetPtr& records)
{
    QList<Row> rows;
    if (!records)
        return rows;
    for (int row = 0; row < records->rowCount(); ++row) {
        Row values;
        for (int column = 0; column < records->columnCount(); ++column)
            values.insert(records->columnNames().at(column), records->value(row, column));
        rows.append(values);
    }
    return rows;
}

// The rows whose field holds the value.
inline QList<Row> rowsWhere(const RecordSetPtr& records, const QString& field, const QString& value)
{
    QList<Row> matching;
    for (const Row& row : rowsOf(records)) {
        if (row.value(field).toString() == value)
            matching.append(row);
    }
    return matching;
}

// The one row whose field holds the value (a test failure when there is not exactly one).
inline Row onlyRow(const RecordSetPtr& records, const QString& field, const QString& value)
{
    const QList<Row> rows = rowsWhere(records, field, value);
    EXPECT_EQ(rows.size(), 1) << value.toStdString();
    return rows.value(0);
}

// The identifiers (idField) of the rows with the given first name.
inline QStringList idsWithFirstName(const RecordSetPtr& records, const QString& idField, const QString& firstName)
{
    QStringList ids;
    for (const Row& row : rowsWhere(records, QStringLiteral("FName"), firstName))
        ids.append(row.value(idField).toString());
    return ids;
}

// Makes the database file unreadable, so that every write of the data component fails.
inline void spoilDatabase(ProgramTestEnvironment& env)
{
    QFile file(env.appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
}

// Message boxes as (text, title) pairs, for compact comparisons.
inline QList<QPair<QString, QString>> messageTexts()
{
    QList<QPair<QString, QString>> texts;
    for (const MessageBox::Record& record : MessageBox::records())
        texts.append({record.text, record.title});
    return texts;
}

inline const MessageBox::Record* lastMessage()
{
    return MessageBox::records().isEmpty() ? nullptr : &MessageBox::records().constLast();
}

// An update form open on its list, for the update form tests. Seed is called before the form opens.
template <class Form> class UpdateFormFixture : public ProgramTest {
protected:
    virtual void seed() = 0;
    virtual QString listName() const = 0;

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        seed();
        if (HasFatalFailure())
            return;
        openForm();
    }

    void openForm()
    {
        form = new Form;
        showActive(form);
        list = find<RecordListView>(form, listName());
        MessageBox::clearRecords();
    }

    // The list is filled when the form opens, so records added behind its back need a fresh form.
    void reopenForm()
    {
        if (form) {
            form->close();
            processDeletes();
        }
        openForm();
    }

    RecordListModel* model() const { return list->recordModel(); }
    int rowOf(const QString& id) const { return model()->rowOfKey(id); }
    QString loadedID() const { return find<QLabel>(form, QStringLiteral("lblID"))->text(); }

    void load(const QString& id)
    {
        const int row = rowOf(id);
        ASSERT_GE(row, 0) << id.toStdString();
        clickRow(list, row);
        ASSERT_EQ(loadedID(), id);
    }

    // The first column (the identifiers) of the rows the list shows, in the order it shows them.
    QStringList shownIDs() const
    {
        QStringList ids;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            ids.append(list->model()->index(row, 0).data().toString());
        return ids;
    }

    QPointer<Form> form;
    RecordListView* list = nullptr;
};

} // namespace FormTest
