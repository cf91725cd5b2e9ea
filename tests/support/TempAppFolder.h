#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh application folder in a temporary directory, removed again when the object goes. It holds its own
// copy of the build's database (events/rodeo.mdb) and of the pictures, texts and help beside it; the program
// file and the data library are not copied (tests load the library from the build's application folder).
class TempAppFolder {
public:
    enum class Database { Copied, Missing };

    explicit TempAppFolder(Database database = Database::Copied);

    bool isValid() const;
    QString path() const;
    QString filePath(const QString& relativePath) const;

    // The build's application folder: program, library, database and resources as the build lays them out.
    static QString buildApplicationFolder();

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
};
