// Opens a batch file for reading as raw bytes, the same way on every system: a path in
// UTF-8, a folder refused as one, the descriptor not handed to child processes.
#pragma once

#include <string>

// The descriptor, or -1 with the reason in problem ("cannot open PATH: ...").
int OpenInputFile(const std::string& path, std::string& problem);
