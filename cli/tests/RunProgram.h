// Runs the real ostralin program as a user's shell would: arguments, standard input, and
// what it writes to standard output and standard error, with its exit status.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1; // exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Standard output goes to output when it names a file (such as /dev/full), and is then not
// read back.
ProgramRun RunOstralin(const std::vector<std::string>& arguments, const std::string& input = {},
                       const std::string& output = {});
