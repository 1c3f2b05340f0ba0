// Linked into the setgid copy of the game only.  A setgid process may not
// read its own environment through /proc, where the sanitizers look for
// their options, nor be inspected the way the leak checker stops it: its
// options are given here instead, as the harness gives them to every other
// program.  Without the sanitizers nothing calls these.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() {
  return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}
