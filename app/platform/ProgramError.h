#pragma once

#include <QString>

// A failure as the program reports it: a number and a description.
struct ProgramError {
    qint32 number = 0;
    QString description;
};
