#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as spreadsheets read and write them: fields holding the separator, a quote or a line
// break are quoted, quotes inside doubled, lines ended by CR LF, text in UTF-8.
namespace Csv {
// Appends one line (CR LF included) to out.
void appendLine(QByteArray& out, const QStringList& fields);
// Appends one field, quoted when it must be, without separator or line end.
void appendField(QByteArray& out, const QString& field);
// Appends a text cell: one a spreadsheet would run as a formula, or that begins with a tab or carriage return, is
// written behind an apostrophe, which spreadsheets take as "this is text" and do not show.
void appendTextField(QByteArray& out, const QString& text);
// A cell's text as it was before appendTextField: its guarding apostrophe taken off.
QString cellText(const QString& cell);
// The UTF-8 byte order mark spreadsheets use to recognise the encoding.
QByteArray byteOrderMark();

// The rows of a file: a leading byte order mark is skipped, CR LF, LF and CR all end a line, quoted fields may
// hold separators and line breaks. The separator is the one of comma, semicolon and tab that the first line uses
// most (spreadsheets in some languages save with semicolons). Blank lines are left out.
QList<QStringList> parse(const QByteArray& bytes);
// The same, with what is wrong in each row named in rowProblems (one list per row, empty for a sound one): a NUL
// byte, bytes that are not UTF-8, a byte order mark after the start, a stray quote (one inside a field that does not
// begin with a quote, or one not doubled inside a quoted field), a quote never closed. Such rows are read as they
// stand, not mended. CsvReader reads the same rows from a file a stretch at a time.
QList<QStringList> parse(const QByteArray& bytes, QList<QStringList>* rowProblems);
} // namespace Csv
