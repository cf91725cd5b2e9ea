/*
 * Maps the name of a menu item to its command: backup, restore, table export, the three
 * spreadsheet imports, the options box and the rename box.
 */
#include "ToolCommands.h"

#include "BackupCommands.h"
#include "SpreadsheetCommands.h"
#include "frmOptions.h"
#include "frmRenameHorse.h"

bool ToolCommands::run(const QString& menuItemName, QWidget* mainWindow, MdiWorkspace* workspace)
{
    // Names are compared exactly and with case, so a menu item whose name changes no longer
    // reaches its command and run answers false for it.
    if (menuItemName == QLatin1String("mnuToolsBackUp"))
        BackupCommands::backUp(mainWindow);
    else if (menuItemName == QLatin1String("mnuToolsRestore"))
        BackupCommands::restore(mainWindow, workspace);
    else if (menuItemName == QLatin1String("mnuToolsExport"))
        SpreadsheetCommands::exportTable(mainWindow);
    else if (menuItemName == QLatin1String("mnuToolsImportContestants"))
        SpreadsheetCommands::importRecords(CsvImport::Kind::Contestants, mainWindow, workspace);
    else if (menuItemName == QLatin1String("mnuToolsImportAddresses"))
        SpreadsheetCommands::importRecords(CsvImport::Kind::Addresses, mainWindow, workspace);
    else if (menuItemName == QLatin1String("mnuToolsImportMoney"))
        SpreadsheetCommands::importRecords(CsvImport::Kind::Money, mainWindow, workspace);
    else if (menuItemName == QLatin1String("mnuToolsOptions"))
        frmOptions(mainWindow).exec();
    else if (menuItemName == QLatin1String("mnuUtilsRenameHorse"))
        frmRenameHorse(mainWindow).exec();
    else
        return false;
    // True whenever a name matched, whatever the command itself did.
    return true;
}
