#pragma once

#include <QStringList>

// The owner record the tests and the real-program check save, in the order the owner operations read it.
inline QStringList sampleOwnerRecord()
{
    return {QStringLiteral("Dana"),
            QString(),
            QStringLiteral("Whitfield"),
            QStringLiteral("12 Mesa Road"),
            QString(),
            QStringLiteral("Amarillo"),
            QStringLiteral("TX"),
            QStringLiteral("USA"),
            QStringLiteral("555-0100"),
            QStringLiteral("dana@example.com"),
            QString(),
            QString(),
            QString(),
            QString(),
            QStringLiteral("Dana Whitfield"),
            QString(),
            QString()};
}
