#pragma once

#include <QString>

// Every failure carries a number and a description, shown and logged as they are.
struct EngineError {
    qint32 number = 0;
    QString description;

    bool isSet() const { return number != 0; }
    void clear()
    {
        number = 0;
        description.clear();
    }
};
