/*
 * A SQLite VFS for tests that wraps the process's default VFS and passes every call through. Each
 * write and each sync first bumps a counter, and the one whose count equals the armed countdown
 * fails with an I/O error or ends the process. install registers the wrapper as the default, so
 * connections opened after it use it, and uninstall makes the real VFS the default again. Each
 * open file is a FaultyFile header followed at once by the real VFS's file object, for which
 * szOsFile reserves the room. All state is held in file-scope globals, so one arm covers every
 * connection in the process.
 */
#include "FaultyVfs.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstring>

#include <unistd.h>

namespace {
// The VFS that was the default at install time. Null means not installed, and both install and
// uninstall test this.
sqlite3_vfs* g_real = nullptr;
// A copy of the real VFS with its own name, its own xOpen and forwarding members.
sqlite3_vfs g_faulty{};
// One method table, shared by every wrapped file and filled in again on each successful open.
sqlite3_io_methods g_methods{};
const sqlite3_io_methods* g_realMethods = nullptr;

// What is armed and what has been counted since the last arm, disarm or armKill.
struct State {
    FaultyVfs::Fault fault = FaultyVfs::Fault::Write;
    // 0 disarms, because shouldFail fails a call only when the countdown is above zero.
    int countdown = 0;
    int writes = 0;
    int syncs = 0;
    // Set only when a call is made to fail; a kill ends the process before this could be read.
    bool fired = false;
    bool kill = false;
} g_state;

// Our file object: the real one follows right after the pointer to our methods.
struct FaultyFile {
    // Must stay the first member, so that the sqlite3_file pointer SQLite hands back can be cast
    // to FaultyFile.
    sqlite3_file base;
    // The real file object starts sizeof(FaultyFile) bytes in, in the room szOsFile added in
    // install.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// Counts every call of the kind, armed or not, and fails exactly one. With arm(Write, 3), the
// third write returns true and the fourth and later pass, because the counter is no longer equal
// to 3.
bool shouldFail(FaultyVfs::Fault kind)
{
    int& counter = kind == FaultyVfs::Fault::Write ? g_state.writes : g_state.syncs;
    ++counter;
    if (g_state.countdown > 0 && g_state.fault == kind && counter == g_state.countdown) {
        // _exit skips destructors and atexit handlers, so nothing gets flushed, as with a killed
        // process.
        if (g_state.kill)
            ::_exit(FaultyVfs::kKilledStatus);
        g_state.fired = true;
        return true;
    }
    return false;
}

FaultyFile* self(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file);
}

// When the real object has no methods, nothing was opened in it, so there is nothing to close.
int xClose(sqlite3_file* f)
{
    return self(f)->real()->pMethods ? self(f)->real()->pMethods->xClose(self(f)->real()) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    return self(f)->real()->pMethods->xRead(self(f)->real(), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    // A failed write returns before the real file is touched, so no bytes are written.
    if (shouldFail(FaultyVfs::Fault::Write))
        return SQLITE_IOERR_WRITE;
    return self(f)->real()->pMethods->xWrite(self(f)->real(), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s)
{
    return self(f)->real()->pMethods->xTruncate(self(f)->real(), s);
}
int xSync(sqlite3_file* f, int flags)
{
    // A failed sync never reaches the real file either.
    if (shouldFail(FaultyVfs::Fault::Sync))
        return SQLITE_IOERR_FSYNC;
    return self(f)->real()->pMethods->xSync(self(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s)
{
    return self(f)->real()->pMethods->xFileSize(self(f)->real(), s);
}
int xLock(sqlite3_file* f, int l)
{
    return self(f)->real()->pMethods->xLock(self(f)->real(), l);
}
int xUnlock(sqlite3_file* f, int l)
{
    return self(f)->real()->pMethods->xUnlock(self(f)->real(), l);
}
int xCheckReservedLock(sqlite3_file* f, int* r)
{
    return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), r);
}
int xFileControl(sqlite3_file* f, int op, void* a)
{
    return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, a);
}
int xSectorSize(sqlite3_file* f)
{
    return self(f)->real()->pMethods->xSectorSize(self(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f)
{
    return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real());
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    FaultyFile* wrapper = self(file);
    // Zeroing the real object leaves its pMethods null unless the real open sets it, which xClose
    // relies on.
    std::memset(wrapper->real(), 0, static_cast<size_t>(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, wrapper->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        // A null pMethods on our own object tells SQLite not to call xClose on a file that failed
        // to open.
        wrapper->base.pMethods = nullptr;
        return rc;
    }
    if (!g_realMethods)
        g_realMethods = wrapper->real()->pMethods;
    // Version 1 methods suffice: no shared memory in rollback-journal mode.
    g_methods.iVersion = 1;
    // Filling the table on every open writes the same pointers each time, so the repeats do no
    // harm.
    g_methods.xClose = xClose;
    g_methods.xRead = xRead;
    g_methods.xWrite = xWrite;
    g_methods.xTruncate = xTruncate;
    g_methods.xSync = xSync;
    g_methods.xFileSize = xFileSize;
    g_methods.xLock = xLock;
    g_methods.xUnlock = xUnlock;
    g_methods.xCheckReservedLock = xCheckReservedLock;
    g_methods.xFileControl = xFileControl;
    g_methods.xSectorSize = xSectorSize;
    g_methods.xDeviceCharacteristics = xDeviceCharacteristics;
    // Set last, once the real file is open, so SQLite only sees a working file.
    wrapper->base.pMethods = &g_methods;
    return SQLITE_OK;
}
} // namespace

void FaultyVfs::install()
{
    // A second install does nothing, so g_real keeps the true default and not the wrapper.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other fields, such as its path length limit.
    g_faulty = *g_real;
    // Version 1 keeps SQLite from calling the later members, which would reach the real functions
    // with the wrong VFS pointer.
    g_faulty.iVersion = 1;
    g_faulty.zName = "faulty";
    // Room for our header plus the real file object, which is laid out right after it.
    g_faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    g_faulty.xOpen = xOpen;
    // Nulled so no member of the copy reads the real VFS's private data through the wrong VFS.
    g_faulty.pAppData = nullptr;
    // Captureless lambdas convert to plain function pointers. Each one calls the real function
    // with g_real, since the real functions expect their own VFS.
    g_faulty.xDelete = [](sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); };
    g_faulty.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return g_real->xAccess(g_real, n, f, r); };
    g_faulty.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
        return g_real->xFullPathname(g_real, n, size, out);
    };
    g_faulty.xDlOpen = [](sqlite3_vfs*, const char* n) { return g_real->xDlOpen(g_real, n); };
    g_faulty.xDlError = [](sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); };
    g_faulty.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return g_real->xDlSym(g_real, h, s); };
    g_faulty.xDlClose = [](sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); };
    g_faulty.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); };
    g_faulty.xSleep = [](sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); };
    g_faulty.xCurrentTime = [](sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); };
    g_faulty.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); };
    // The 1 makes the wrapper the default VFS.
    sqlite3_vfs_register(&g_faulty, 1);
}

void FaultyVfs::uninstall()
{
    if (!g_real)
        return;
    sqlite3_vfs_unregister(&g_faulty);
    // Registering the real VFS again with 1 makes it the default again.
    sqlite3_vfs_register(g_real, 1);
    // Clearing g_real allows a later install to wrap whatever is the default then.
    g_real = nullptr;
}

void FaultyVfs::arm(Fault fault, int countdown)
{
    // kill is left at its default, false, so the armed call fails with an error instead of ending
    // the process.
    g_state = {fault, countdown, 0, 0, false};
}

void FaultyVfs::armKill(Fault fault, int countdown)
{
    // The same counts reset as arm, but the armed call ends the process.
    g_state = {fault, countdown, 0, 0, false, true};
}

void FaultyVfs::disarm()
{
    // A default State has countdown 0, so no call fails, and every count and flag is cleared.
    g_state = {};
}

int FaultyVfs::calls(Fault fault)
{
    // The counts cover calls since the last arm, armKill or disarm, even while disarmed.
    return fault == Fault::Write ? g_state.writes : g_state.syncs;
}

bool FaultyVfs::fired()
{
    return g_state.fired;
}
