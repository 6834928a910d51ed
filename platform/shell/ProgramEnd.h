#pragma once

namespace platform::shell {

// Ends the program at once, from wherever it is asked: the event loop (and
// any modal loop inside it) stops and main returns exitCode. The caller
// must return at once and touch nothing more. Called before the event loop
// runs, it only records the request; main checks programEnded() before exec().
void endProgram(int exitCode = 0);

bool programEnded();
int programExitCode();

// Forgets an ended run, so one test process can run the start-up many times.
void resetProgramEnd();

}  // namespace platform::shell
