// Sanitizer builds: the software OpenGL driver and SDL's D-Bus link keep a few hundred bytes until
// the process ends, from modules already unloaded by then, so no suppression can name them. Leak
// checking stays on in every test program that opens no window.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
