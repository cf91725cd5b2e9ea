// Compiled with the include directories and libraries of one library target, to show which of the program's
// headers that target can reach.
#include PROBE_HEADER
