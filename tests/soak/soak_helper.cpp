// The soak trials' helper, driving the real data library on an application folder of its own:
//   soak_helper seed DIR CONTESTANTS     copies the build's database into DIR and fills it (owner, contestants,
//                                        one score each), in one transaction
//   soak_helper write DIR FIRST          adds contestants C-FIRST, C-FIRST+1, ... through the library until it is
//                                        killed, printing "acked N" after each acknowledged commit
//   soak_helper check DIR [FIRST LAST]   opens the database the way the program does (stored setting) and prints
//                                        "open <0|1> contestants N scores N integrity <ok|...> lost N edit TEXT",
//                                        lost counting the contestants C-FIRST to C-LAST that are missing, edit
//                                        the city of contestant C-2 (the last edit)
//   soak_helper edit DIR N               adds contestant E-N and sets the city of C-2 to "Edit-N", as a user would
//   soak_helper backup DIR COPY          writes a verified copy of the record book to COPY
//   soak_helper restore DIR COPY         restores the record book from COPY, printing "restored" or "refused"
#include "BookConnection.h"
#include "DatabasePassword.h"
#include "LibraryArchive.h"
#include "rodeo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdio>

namespace {
QString databasePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("events/rodeo.mdb"));
}

int seed(const QString& folder, int contestants)
{
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("events")));
    if (!QFile::copy(QStringLiteral(SPURVANE_APP_DIR "/events/rodeo.mdb"), databasePath(folder)))
        return 1;
    QFile::setPermissions(databasePath(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    QStringList owner(17);
    owner[0] = QStringLiteral("Soak");
    owner[2] = QStringLiteral("Owner");
    owner[14] = QStringLiteral("Soak Owner");
    if (!data->AddConfig(owner))
        return 1;
    std::unique_ptr<Connection> connection = BookConnection::withStoredPassword(databasePath(folder));
    if (!connection->open() || !connection->beginTrans())
        return 1;
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (int i = 2; i <= contestants + 1; ++i) {
        const QString id = QStringLiteral("C-%1").arg(i);
        const QString name = QStringLiteral("Rider %1").arg(i);
        if (!connection->execute(QStringLiteral("INSERT INTO tblContestants (ContestantID, FName, LName, Contestant, "
                                                "City, AddDate) VALUES (?, 'Rider', ?, ?, 'Cody', ?);"),
                                 {id, QString::number(i), name, now}) ||
            !connection->execute(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, "
                                                "ScoreType, PointScore, EventDate) VALUES (?, ?, ?, 'Bull Riding', "
                                                "'Points', 80.5, ?);"),
                                 {QStringLiteral("S-%1").arg(i), id, name, now}))
            return 1;
    }
    return connection->commitTrans() ? 0 : 1;
}

int write(int first)
{
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    for (int i = first;; ++i) {
        QStringList text(14);
        text[0] = QStringLiteral("Soak");
        text[2] = QString::number(i);
        text[12] = QStringLiteral("C-%1").arg(i);
        text[13] = QStringLiteral("Soak %1").arg(i);
        if (!data->AddContestant(text).toBool()) {
            std::printf("failed %d\n", i);
            std::fflush(stdout);
            return 1;
        }
        std::printf("acked %d\n", i);
        std::fflush(stdout);
    }
}

int edit(const QString& folder, int n)
{
    std::unique_ptr<Connection> connection = BookConnection::withStoredPassword(databasePath(folder));
    const bool ok =
        connection->open() && connection->beginTrans() &&
        connection->execute(QStringLiteral("INSERT INTO tblContestants (ContestantID, FName, LName, "
                                           "Contestant) VALUES (?, 'Edit', ?, ?);"),
                            {QStringLiteral("E-%1").arg(n), QString::number(n), QStringLiteral("Edit %1").arg(n)}) &&
        connection->execute(QStringLiteral("UPDATE tblContestants SET City = ? WHERE ContestantID = 'C-2';"),
                            {QStringLiteral("Edit-%1").arg(n)}) &&
        connection->commitTrans();
    return ok ? 0 : 1;
}

int backUp(const QString& copy)
{
    const std::unique_ptr<RecordBookArchive> archive(createRecordBookArchive());
    QString failure;
    if (archive->backUp(copy, &failure))
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(failure));
    return 1;
}

int restore(const QString& copy)
{
    const std::unique_ptr<RecordBookArchive> archive(createRecordBookArchive());
    QString kept;
    QString failure;
    const bool restored = archive->restore(copy, QString(), &kept, &failure);
    std::printf("%s\n", restored ? "restored" : "refused");
    std::fflush(stdout);
    if (!kept.isEmpty())
        QFile::remove(kept);
    return restored ? 0 : 1;
}

int check(const QString& folder, int first, int last)
{
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    RecordSetPtr contestants = data->LoadContestants();
    RecordSetPtr scores = data->LoadScores();
    QString integrity = QStringLiteral("unknown");
    QString edited = QStringLiteral("none");
    std::unique_ptr<Connection> connection = BookConnection::withStoredPassword(databasePath(folder));
    RecordSetPtr result;
    if (connection->open() && connection->execute(QStringLiteral("PRAGMA integrity_check;"), {}, &result) && result)
        integrity = result->value(0, 0).toString().replace(QLatin1Char(' '), QLatin1Char('_'));
    RecordSetPtr city;
    if (connection->isOpen() &&
        connection->execute(QStringLiteral("SELECT City FROM tblContestants WHERE ContestantID = 'C-2';"), {}, &city) &&
        city && !city->isEmpty() && !city->value(0, 0).isNull())
        edited = city->value(0, 0).toString();
    QSet<QString> ids;
    for (int row = 0; contestants && row < contestants->rowCount(); ++row)
        ids.insert(contestants->value(row, contestants->columnIndex(QStringLiteral("ContestantID"))).toString());
    int lost = 0;
    for (int i = first; first > 0 && i <= last; ++i)
        lost += ids.contains(QStringLiteral("C-%1").arg(i)) ? 0 : 1;
    std::printf("open %d contestants %d scores %d integrity %s lost %d edit %s\n", contestants && scores ? 1 : 0,
                contestants ? contestants->rowCount() : -1, scores ? scores->rowCount() : -1, qPrintable(integrity),
                lost, qPrintable(edited));
    return contestants && scores ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: soak_helper seed|write|check DIR [NUMBER]\n");
        return 2;
    }
    const QString folder = QDir(arguments.at(2)).absolutePath();
    // Never the build's own application folder: the library works on DIR only.
    overrideApplicationFolderForTesting(&folder);
    const QString mode = arguments.at(1);
    if (mode == QLatin1String("seed") && arguments.size() == 4)
        return seed(folder, arguments.at(3).toInt());
    if (mode == QLatin1String("write") && arguments.size() == 4)
        return write(arguments.at(3).toInt());
    if (mode == QLatin1String("edit") && arguments.size() == 4)
        return edit(folder, arguments.at(3).toInt());
    if (mode == QLatin1String("backup") && arguments.size() == 4)
        return backUp(QDir(arguments.at(3)).absolutePath());
    if (mode == QLatin1String("restore") && arguments.size() == 4)
        return restore(QDir(arguments.at(3)).absolutePath());
    if (mode == QLatin1String("check"))
        return check(folder, arguments.value(3).toInt(), arguments.value(4).toInt());
    return 2;
}
