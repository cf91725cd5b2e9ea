#pragma once

#include "rodeo.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary application folder holding a copy of the build's empty record book, so that a benchmark never
// touches the build's own. use() points the data library at it.
struct BenchAppFolder {
    QTemporaryDir folder;

    BenchAppFolder()
    {
        QDir(folder.path()).mkpath(QStringLiteral("events"));
        QFile::copy(QStringLiteral(SPURVANE_APP_DIR "/events/rodeo.mdb"), database());
        QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString database() const { return QDir(folder.path()).filePath(QStringLiteral("events/rodeo.mdb")); }

    void use() const
    {
        const QString path = folder.path();
        overrideApplicationFolderForTesting(&path);
    }
};
