#pragma once

#include "CsvImport.h"

class MdiWorkspace;
class QWidget;

// The Tools menu's commands for spreadsheet files.
namespace SpreadsheetCommands {
// Asks for the file and which table (by its file type: scores, contestants or address book) and writes it.
void exportTable(QWidget* parent);
// Asks for a file, reads it and opens the preview as a child window of the workspace.
void importRecords(CsvImport::Kind kind, QWidget* parent, MdiWorkspace* workspace);
} // namespace SpreadsheetCommands
