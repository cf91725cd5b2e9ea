/*
 * Makes connections to the record book whose before-open step settles a password change left
 * pending for that path. make passes that step to every connection it builds, and
 * withStoredPassword calls make with the stored password.
 */
#include "BookConnection.h"

#include "DatabasePassword.h"
#include "PendingPasswordChange.h"

Connection::BeforeOpen BookConnection::settlingPendingChange()
{
    return [](const QString& databasePath) {
        if (PendingPasswordChange::isPending(databasePath))
            PendingPasswordChange::recover(databasePath);
    };
}

std::unique_ptr<Connection> BookConnection::make(const QString& databasePath, const QString& password)
{
    return std::make_unique<Connection>(databasePath, password, settlingPendingChange());
}

std::unique_ptr<Connection> BookConnection::withStoredPassword(const QString& databasePath)
{
    return make(databasePath, DatabasePassword::read());
}
