#pragma once

#include <QStringList>

class Connection;

// The rules every row of a record book keeps, as the forms and the data library write them: each column holds the
// type it is declared with (no binary data anywhere, finite numbers, dates the library reads), within its length and
// checks, money within the forms' limits, and every score, money entry and entry names a contestant of the book.
// The rules come from the program's own schema for the book's version, so a book cannot change what is asked of it.
namespace RecordRows {
// How many broken rules a refusal names.
inline constexpr int kNamed = 5;

// The first few rules the book's rows break, one sentence each naming the table, the row, the column and what is
// wrong, with a last sentence saying when more rows break them. Empty when every row keeps them.
QStringList problems(Connection& connection);
} // namespace RecordRows
