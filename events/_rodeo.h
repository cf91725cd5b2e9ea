#pragma once

#include "RecordSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Connection;

// The data component's interface. Every read and write of the record book goes through it. Members are in the
// order of the component's published interface: the six state members first, then the operations.
// Array arguments (strText) are only read; Add/Update operations never change them.
class _rodeo {
public:
    virtual ~_rodeo() = default;

    // State members.
    virtual std::shared_ptr<Connection> conDataBase() const = 0;
    virtual void setConDataBase(std::shared_ptr<Connection> connection) = 0;
    virtual QString strFunction() const = 0;
    virtual void setStrFunction(const QString& value) = 0;
    virtual qint32 lngNumber() const = 0;
    virtual void setLngNumber(qint32 value) = 0;
    virtual QString strDescription() const = 0;
    virtual void setStrDescription(const QString& value) = 0;
    virtual qint16 intFileNum() const = 0;
    virtual void setIntFileNum(qint16 value) = 0;
    virtual QString strConnect() const = 0;
    virtual void setStrConnect(const QString& value) = 0;

    // Operations.
    virtual bool AddConfig(const QStringList& strText) = 0;
    virtual bool AddEvent(const QStringList& strText) = 0;
    virtual bool UpdateEvent(const QStringList& strText) = 0;
    virtual bool AddAddress(const QStringList& strText) = 0;
    virtual bool UpdateAddressBook(const QStringList& strText) = 0;
    virtual bool DeleteAddress(const QString& strID) = 0;
    virtual RecordSetPtr LoadConfig() = 0;
    virtual RecordSetPtr LoadAddressBook() = 0;
    virtual RecordSetPtr LoadScores() = 0;
    virtual RecordSetPtr LoadEvents() = 0;
    virtual RecordSetPtr LoadContestants() = 0;
    // A variant holding a boolean.
    virtual QVariant AddContestant(const QStringList& strText) = 0;
    virtual bool UpdateContestant(const QStringList& strText) = 0;
    virtual bool DeleteContestant(const QString& strID) = 0;
    virtual bool UpdateConfig(const QStringList& strText) = 0;
    virtual bool AddScore(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                          const QDateTime& datDate) = 0;
    virtual bool UpdateScores(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                              const QDateTime& datDate) = 0;
    virtual bool DeleteScore(const QString& strID) = 0;
    virtual RecordSetPtr FetchScoreID() = 0;
    virtual bool AddBlank(const QStringList& strText, const QString& strID) = 0;
    virtual bool UpdateBlank(const QStringList& strText, const QString& strID) = 0;
    virtual RecordSetPtr FetchLocationID() = 0;
    virtual RecordSetPtr FetchContestantID() = 0;
    virtual RecordSetPtr FetchAddressID() = 0;
    virtual RecordSetPtr ValidateData(quint8 bytType) = 0;
    virtual QString Clean(const QString& strText) const = 0;

    // Later additions, after the published members so that those keep their places.

    // The lists read a stretch at a time. bytList names the table: 1 scores, 2 contestants, 3 address book. Up to
    // lngCount whole rows stored after the row whose ID is lngAfterID (0: from the first), in their stored order,
    // the ID column included; an empty set past the last row; nothing for an unknown list.
    virtual RecordSetPtr LoadListChunk(quint8 bytList, qint64 lngAfterID, qint32 lngCount) = 0;
    // Every contestant's ContestantID and Contestant (the name) only, ordered by name regardless of case, equal
    // names in their stored order.
    virtual RecordSetPtr LoadContestantNames() = 0;
};
