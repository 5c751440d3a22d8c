// Sanitizer builds: SDL keeps its D-Bus connection (and D-Bus its buffers) until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
