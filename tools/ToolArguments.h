#pragma once

#include <QStringList>

// The application folder the helper commands work on: the one named on the command line, or else the folder the
// tool belongs to (the build's bin/ lies beside Spurvane/), or else the user's own application folder that the
// installed launcher makes (~/.local/share/Spurvane).
namespace ToolArguments {
QString applicationFolder(const QStringList& arguments, int index);
QString databasePath(const QString& applicationFolder);
} // namespace ToolArguments
