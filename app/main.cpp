#include "ModGlobal.h"
#include "ModMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (!Main())
        return 0;
    // Closing the main window ends the program here, without the ShutDown steps.
    const int result = QApplication::exec();
    CloseRecordset();
    objRodeo.reset();
    return result;
}
