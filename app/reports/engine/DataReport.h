#pragma once

#include "Connection.h"
#include "GroupedRecordSet.h"
#include "RecordSet.h"

#include <QString>

#include <memory>

// The reports' own data source: one read-only connection to the database, conReport, opened on first use and
// kept open until the data source is released, and the two commands the reports read.
//
// cmdScores_Grouping: the scores with points or a time greater than 0, one parent for each distinct pair of
// Contestant and EventType holding exactly that pair's rows; parents ordered by contestant, then event type
// (in name order, see NameCollation), rows within a parent by event date.
// cmdAddressBook: every address book entry, ordered by last name, then first name (in name order).
// cmdSeasonScores: every score with what the season earnings read of it, whatever its points or time.
//
// Running a command closes the record set of its previous run first, so every run reads the rows as they are now.
class DataReport {
public:
    // The password is the DatabasePassword setting, as the data library uses it.
    explicit DataReport(QString databasePath);
    DataReport(QString databasePath, QString password);

    // Opened on first use; reading only. False when the file cannot be opened.
    bool openConnection();
    bool isConnected() const { return m_conReport && m_conReport->isOpen(); }
    Connection* conReport() const { return m_conReport.get(); }

    // True when the command ran (its record set is then open, possibly without rows).
    bool cmdScores_Grouping();
    bool cmdAddressBook();
    bool cmdSeasonScores();
    // Every money entry, by date, and the settings stored in the book: answered as a new set each time (nothing
    // when the book has no such table).
    RecordSetPtr seasonMoney();
    RecordSetPtr settings();
    // Every score with its city and horse, for the horse records and the personal bests: a new set each time.
    RecordSetPtr scoreDetails();
    // Every entry for the season ahead, its contestant under the current name: a new set each time.
    RecordSetPtr entries();
    // Every mileage entry with its city, purpose and unit, by date, its contestant under the current name: a new set
    // each time.
    RecordSetPtr mileage();
    // For the tax summary, a new set each time: the money entries and the scores with prize money (a negative one
    // too) of one calendar year with their identifiers and cities, by date, and with them every row whose date is
    // none, empty or not of the stored form (the caller sorts those out: rows without a date count in no year).
    RecordSetPtr taxMoney(int year);
    RecordSetPtr taxScores(int year);
    // The distinct dates of the money entries and of the scores with prize money, as one column EntryDate: the
    // tax summary's years, read without reading every row.
    RecordSetPtr taxDates();

    const GroupedRecordSet& rscmdScores_Grouping() const { return m_rscmdScores_Grouping; }
    const RecordSetPtr& rscmdAddressBook() const { return m_rscmdAddressBook; }
    const RecordSetPtr& rscmdSeasonScores() const { return m_rscmdSeasonScores; }
    void closeScoresGrouping() { m_rscmdScores_Grouping = {}; }
    void closeAddressBook() { m_rscmdAddressBook.reset(); }
    void closeSeasonScores() { m_rscmdSeasonScores.reset(); }

    // Why the last command or opening failed.
    const EngineError& lastError() const { return m_error; }
    const QString& databasePath() const { return m_databasePath; }

    static const QString kScoresGroupingQuery;
    static const QString kAddressBookQuery;
    static const QString kSeasonScoresQuery;
    static const QString kSeasonMoneyQuery;
    static const QString kScoreDetailsQuery;
    static const QString kEntriesQuery;
    static const QString kMileageQuery;
    static const QString kTaxMoneyQuery;
    static const QString kTaxScoresQuery;
    static const QString kTaxDatesQuery;
    // The select column of a row's contestant by their current name (see DataReport.cpp).
    static const QString kCurrentName;

private:
    bool run(const QString& query, RecordSetPtr* rows, const QVariantList& values = {});

    QString m_databasePath;
    QString m_password;
    std::unique_ptr<Connection> m_conReport;
    GroupedRecordSet m_rscmdScores_Grouping;
    RecordSetPtr m_rscmdAddressBook;
    RecordSetPtr m_rscmdSeasonScores;
    EngineError m_error;
};
