#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Appends failure entries to error.log in a given folder. Each call is one complete write: open (creating the
// file with its header when missing), write the entry, close. Every writer answers false when the file could not
// be opened or written.
class ErrorLog {
public:
    static QString fileName() { return QStringLiteral("error.log"); }

    // The library's logged report: "<operation> - DLL Function".
    static bool writeOperationEntry(const QString& folder, const QString& operation, qint32 number,
                                    const QString& description);
    // The library's shared reporter: "In the DLL Function: <function>".
    static bool writeReporterEntry(const QString& folder, const QString& function, qint32 number,
                                   const QString& description);
    // The library's failure to prepare its connection.
    static bool writeCreationEntry(const QString& folder, qint32 number, const QString& description);
    // The program's start-up failure.
    static bool writeStartupEntry(const QString& folder, qint32 number, const QString& description);
    // Another failure of the program that nobody sees at the moment (the daily copy at exit).
    static bool writeProgramEntry(const QString& folder, const QString& procedure, qint32 number,
                                  const QString& description);

    // Why the last write on this thread failed, for the user's message; empty when it succeeded.
    static QString lastFailure();

    // The fixed lines, exposed for tests.
    static QString blankBanner();
    static QString dashBanner();
    static QString shortDashBanner();

private:
    enum class Writer { Library, Reporter, Program };
    static bool write(const QString& folder, Writer writer,
                      const std::function<QStringList(bool fileWasCreated)>& entryLines);
    static QString dateLine(const QString& errorText);
};
