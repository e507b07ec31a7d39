// opciones - the sanitizers' run-time options, built into every program of the sanitizer build
//
// The environment's ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override these.

// Full stacks at every allocation: the leak suppressions name SDL's functions, which the
// frame-pointer unwinder cannot see past libSDL2. A huge allocation returns null as it
// would without the sanitizer, so a bitmap header that claims an enormous picture takes
// the loader's own failure path.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0:allocator_may_return_null=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1";
}

// The program's output is checked line by line: the list of suppressions used stays out.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" SANDBOX_LSAN_SUPP ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
