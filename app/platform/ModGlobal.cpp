#include "ModGlobal.h"

#include "AppPaths.h"
#include "EventsLibrary.h"
#include "LibraryPrompt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>

#include <cstdio>
#include <cstdlib>

std::shared_ptr<_rodeo> objRodeo;
RecordSetPtr rsData;
QString strProcedure;

namespace {
std::function<void()>& shutDownExit()
{
    static std::function<void()> exitFunction;
    return exitFunction;
}

bool& shutDownRan()
{
    static bool ran = false;
    return ran;
}

std::function<void()>& reportDataSourceRelease()
{
    static std::function<void()> release;
    return release;
}

std::function<void()>& shutDownBackup()
{
    static std::function<void()> backup;
    return backup;
}

std::function<qint64()>& pauseClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 secondsNow()
{
    if (pauseClock())
        return pauseClock()();
    return QDateTime::currentSecsSinceEpoch();
}

// The edit field inside a combo box or a spin/date box belongs to that control, not to the window's text boxes.
bool isPartOfAnotherControl(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return true;
        if (parent->isWindow())
            break;
    }
    return false;
}
} // namespace

// Blanks only: tabs and line breaks at the ends are part of the text.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

std::shared_ptr<_rodeo> NewRodeo()
{
    return EventsLibrary::create(LibraryPrompt::instance());
}

void CloseRecordset()
{
    if (!rsData)
        return;
    rsData->close();
    rsData.reset();
}

bool RecordsExist(quint8 kind)
{
    // Asked before a window opens: the first row answers, however long the table.
    CloseRecordset();
    return objRodeo && objRodeo->HasRecords(kind);
}

void TrimTextBoxes(QWidget* window)
{
    if (!window)
        return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (isPartOfAnotherControl(control))
            continue;
        if (auto* textBox = qobject_cast<QLineEdit*>(control)) {
            const QString trimmed = trimBlanks(textBox->text());
            if (trimmed != textBox->text())
                textBox->setText(trimmed);
        } else if (auto* richTextBox = qobject_cast<QTextEdit*>(control)) {
            const QString text = richTextBox->toPlainText();
            const QString trimmed = trimBlanks(text);
            if (trimmed != text)
                richTextBox->setPlainText(trimmed);
        } else if (auto* plainTextBox = qobject_cast<QPlainTextEdit*>(control)) {
            const QString text = plainTextBox->toPlainText();
            const QString trimmed = trimBlanks(text);
            if (trimmed != text)
                plainTextBox->setPlainText(trimmed);
        }
    }
}

bool Pause(qint16 seconds)
{
    const qint64 start = secondsNow();
    while (secondsNow() - start <= seconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!pauseClock())
            QThread::msleep(10);
    }
    return true;
}

void setReportDataSourceRelease(std::function<void()> release)
{
    reportDataSourceRelease() = std::move(release);
}

void ReleaseRecordBookReaders()
{
    CloseRecordset();
    if (objRodeo)
        objRodeo->EndListChunks();
    if (reportDataSourceRelease())
        reportDataSourceRelease()();
}

void setShutDownBackup(std::function<void()> backup)
{
    shutDownBackup() = std::move(backup);
}

void ShutDown()
{
    if (shutDownBackup())
        shutDownBackup()();
    // Every file the program writes (error.log) is opened and closed within one write, so none is open here;
    // the standard streams are flushed because the process ends without unwinding.
    std::fflush(nullptr);
    if (reportDataSourceRelease())
        reportDataSourceRelease()();
    objRodeo.reset();
    AppPaths::makeApplicationFolderCurrent();

    if (shutDownExit()) {
        shutDownRan() = true;
        shutDownExit()();
        return;
    }
    // At once: no window gets its close handlers run.
    std::_Exit(0);
}

void setShutDownExitForTesting(std::function<void()> exitFunction)
{
    shutDownExit() = std::move(exitFunction);
    shutDownRan() = false;
}

bool shutDownHasRun()
{
    return shutDownRan();
}

void setPauseClockForTesting(std::function<qint64()> secondsNow)
{
    pauseClock() = std::move(secondsNow);
}
