#pragma once

#include "CsvImport.h"

class QWidget;
class ToolHost;

// The Tools menu's commands for spreadsheet files.
namespace SpreadsheetCommands {
// Asks for the file and which table (by its file type: scores, contestants or address book) and writes it.
void exportTable(QWidget* parent);
// Asks for a file, reads it and has the host open the preview as a child window.
void importRecords(CsvImport::Kind kind, QWidget* parent, ToolHost& host);
// Asks for a spreadsheet file of scores, reads it and has the host open the import window on its column matching:
// the one last imported with for a file of the same header, else the one guessed.
void importScores(QWidget* parent, ToolHost& host);
} // namespace SpreadsheetCommands
