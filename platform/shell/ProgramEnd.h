#pragma once

namespace platform::shell {

// The program's exit statuses, so that a script or the desktop session can
// tell its ends apart: an ordinary end; the start-up refused to go on (run
// from another folder, another instance running, an update waiting for a
// restart, a test installation used for real); a failure that stopped it (a
// database or component it cannot use).
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitRefused = 2;

// Ends the program at once, from wherever it is asked: the event loop (and
// any modal loop inside it) stops and main returns exitCode. The caller
// must return at once and touch nothing more. Called before the event loop
// runs, it only records the request; main checks programEnded() before exec().
void endProgram(int exitCode = kExitNormal);

bool programEnded();
int programExitCode();

// Forgets an ended run, so one test process can run the start-up many times.
void resetProgramEnd();

}  // namespace platform::shell
