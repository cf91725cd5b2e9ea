#pragma once

#include "Connection.h"

#include <QString>

#include <memory>

// Connections to the record book itself. Before each opening, a password change that was interrupted (killed,
// power cut) is settled first, so that the book is always read under the stored password's file. The password
// change and its recovery open their files with plain connections instead.
namespace BookConnection {
// The step that settles an interrupted change, for a connection made on the stack.
Connection::BeforeOpen settlingPendingChange();
std::unique_ptr<Connection> make(const QString& databasePath, const QString& password);
// With the stored DatabasePassword setting.
std::unique_ptr<Connection> withStoredPassword(const QString& databasePath);
} // namespace BookConnection
