// tramvel-cli as a function: arguments in, text on two streams and an exit status out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tramvel {

// Exit statuses of the command line.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRejected = 1; // the design validation rejected the input
inline constexpr int ExitUsage = 2;    // usage error, a field that is not a number, a file not written

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes one message on its own line as the user reads it: with a full stop at the end and
// with the control characters of text from files and arguments escaped (EscapeControls).
void PrintMessage(std::ostream& err, const std::string& message);

} // namespace tramvel
