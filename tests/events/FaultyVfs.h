#pragma once

// A database file system shim for tests: it wraps the default one and fails the Nth write or sync with an I/O
// error, the way a full disk or a pulled cable would.
namespace FaultyVfs {
enum class Fault { Write, Sync };

void install();
void uninstall();
// Fails the countdown-th call of the kind from now on (1 = the next one); 0 disarms.
void arm(Fault fault, int countdown);
void disarm();
// Ends the process at once, with kKilledStatus, at the countdown-th call of the kind from now on, before it
// reaches the file: what a kill leaves behind.
inline constexpr int kKilledStatus = 77;
void armKill(Fault fault, int countdown);
// How many calls of the kind happened since the last arm/disarm.
int calls(Fault fault);
bool fired();
} // namespace FaultyVfs
