// Saves the owner record into the database of the application folder given as the argument, through the data
// library in that folder, so that the program starts past its owner form.
#include "AppPaths.h"
#include "EventsLibrary.h"
#include "SampleOwnerRecord.h"
#include "_rodeo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s APPLICATION_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    AppPaths::setApplicationFolderForTesting(folder);
    AppPaths::setLibraryFolderForTesting(folder);

    ProgramError error;
    const auto rodeo = EventsLibrary::create(nullptr, &error);
    if (!rodeo) {
        std::fprintf(stderr, "data library: %d %s\n", error.number, qPrintable(error.description));
        return 1;
    }
    if (!rodeo->AddConfig(sampleOwnerRecord())) {
        std::fprintf(stderr, "the owner record was not saved\n");
        return 1;
    }
    return 0;
}
