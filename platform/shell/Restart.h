#pragma once

namespace platform::shell {

// Restarts the computer at once, closing running programs, by starting the
// restart command of the settings ("systemctl reboot" unless configured
// otherwise). The command is split into a program and its arguments and run
// without a shell. False when it could not be started.
bool restartComputer();

}  // namespace platform::shell
