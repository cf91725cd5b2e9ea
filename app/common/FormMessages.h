#pragma once

#include <QString>

class QWidget;

// The message boxes the record forms show, all through the program's message box service with the program title
// unless a title is given.
namespace FormMessages {
void error(QWidget* parent, const QString& text);
void warning(QWidget* parent, const QString& text);
void information(QWidget* parent, const QString& text);
// Yes and No; true for Yes.
bool question(QWidget* parent, const QString& text, const QString& title, bool yesIsDefault);
// "Is everything correct? " (Yes the default).
bool everythingCorrect(QWidget* parent);
// A first line, an empty line, then the question (No the default), as after a save, update or delete.
bool successQuestion(QWidget* parent, const QString& done, const QString& another, const QString& title);
} // namespace FormMessages
