#pragma once

class QWidget;
class ToolHost;

// The Tools menu's commands for copies of the record book.
namespace BackupCommands {
// Asks where to, writes a verified copy and says where it went.
void backUp(QWidget* parent);
// Asks for a copy, checks it (asking for its password when it has another), shows what it holds and, when the
// user agrees, has the host close the open forms and puts the copy in place of the record book.
void restore(QWidget* parent, ToolHost& host);
} // namespace BackupCommands
