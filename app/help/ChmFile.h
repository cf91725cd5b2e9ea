#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct chmFile;

// A compiled help file opened read-only through chmlib. Paths inside the file are absolute ("/welcome.html").
class ChmFile {
public:
    ChmFile() = default;
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    bool open(const QString& path);
    bool isOpen() const { return m_file != nullptr; }

    bool contains(const QString& inside) const;
    // The file's bytes; empty when it is not there or cannot be read.
    QByteArray read(const QString& inside) const;
    // Every ordinary file inside, e.g. "/welcome.html", "/images/main-window.png".
    QStringList files() const;

    // From the file's system header; empty when it does not say.
    QString title() const { return m_title; }
    QString defaultTopic() const { return m_defaultTopic; }
    QString contentsFile() const { return m_contentsFile; }
    QString indexFile() const { return m_indexFile; }

private:
    void readSystemHeader();

    chmFile* m_file = nullptr;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
};
