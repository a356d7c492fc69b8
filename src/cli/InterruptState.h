#pragma once

#include <cstddef>

namespace korvo::cli::interrupt {

// What the platform's handler (a POSIX signal handler, or Windows' console
// control handler) does on an interrupt, `sig` the signal it stands for:
// during an InterruptGuard in Refuse mode a note that the operation goes on;
// otherwise the first signal is recorded (with a note when an erase has to
// finish first), and the cancel flag is set. `endLine`: end the terminal's
// current line before any note. Lock-free atomic stores and `say` are all it
// does, which is safe in a signal handler.
void record(int sig, void (*say)(const char* text, std::size_t length), bool endLine);

} // namespace korvo::cli::interrupt
