#pragma once

#include <QString>

// The program's title and version as every window shows them.
namespace ProgramInfo {
inline constexpr int kMajor = 2;
inline constexpr int kMinor = 2;

inline QString title()
{
    return QStringLiteral("Spurvane");
}

// "2.2.1": main window, splash screen and About box.
inline QString longVersion()
{
    return QStringLiteral("%1.%2.1").arg(kMajor).arg(kMinor);
}

// "2.2": record forms.
inline QString shortVersion()
{
    return QStringLiteral("%1.%2").arg(kMajor).arg(kMinor);
}

// "Spurvane  -  2.2  -  ..." style caption of a record form: title, "  -  ", version, own title.
inline QString formCaption(const QString& formTitle)
{
    return title() + QStringLiteral("  -  ") + shortVersion() + formTitle;
}
} // namespace ProgramInfo
