#pragma once

// Start-up of the program.

// Brings the program up in its fixed order, ending with the main window shown. Answers false when start-up
// ended instead (a copy already running, no database, a start-up failure); the program then ends.
bool Main();
// Makes the application folder the current folder and answers whether events/rodeo.mdb is there.
bool DatabaseExists();
// The owner gate: without an owner record, the owner information form runs modally until one is saved.
// A record book that cannot be read at all throws a ProgramError naming the engine's reason and the remedy.
void LoadOwner();
