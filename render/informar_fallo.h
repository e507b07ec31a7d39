// informar_fallo - the one error line of a start-up step that failed
#pragma once

/// Prints "sandbox: STEP: SDL's error" on stderr, for a start-up step that failed.
void informar_fallo(const char* paso);
