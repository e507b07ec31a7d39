// informar_fallo - the one error line of a start-up step that failed
#pragma once

/// Prints "PROGRAM: STEP: SDL's error" on stderr, for a start-up step that failed, PROGRAM
/// being the name the running program was started by (sandbox, sandbox-replay).
void informar_fallo(const char* paso);
