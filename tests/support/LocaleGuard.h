#pragma once

#include <QLocale>

// Restores the default locale when a test has fixed another one.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale m_previous;
};
