#pragma once

#include <sys/prctl.h>
#include <sys/resource.h>

// Passwords pass through the memory of the program and of the password command. Like password managers, both
// turn off core dumps and keep other processes of the same user from attaching to them, before anything is read.
namespace SecretProtection {
inline bool apply()
{
    const rlimit noCore{0, 0};
    const bool noDumps = ::setrlimit(RLIMIT_CORE, &noCore) == 0;
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && noDumps;
}
} // namespace SecretProtection
