#include "AutomaticBackup.h"
#include "ModGlobal.h"
#include "ModMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (!Main())
        return 0;
    // A daily copy that could not be made at the last exit is made now.
    AutomaticBackup::retryIfItFailed();
    // Once the program runs, the day's copy of the record book is made on either way out: Exit, or the main
    // window's close box.
    setShutDownBackup([] { AutomaticBackup::run(); });
    // Closing the main window ends the program here, without the ShutDown steps.
    const int result = QApplication::exec();
    AutomaticBackup::run();
    CloseRecordset();
    objRodeo.reset();
    return result;
}
