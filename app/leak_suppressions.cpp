// Built into the sanitized game only: LeakSanitizer's list of leaks that are not ours. The
// system's D-Bus library, which SDL's window start-up loads, keeps about 1 KB for the life
// of the process on purpose; without this line every windowed sanitized run fails at exit.

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
