#include "Command.h"

#ifdef _WIN32
#include <WideText.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

// Windows hands the arguments over in UTF-16; the command works in UTF-8 throughout, and
// reads and writes its streams as bytes (line ends stay the batch reader's business).
int wmain(int argc, wchar_t** wargv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Narrow(wargv[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    return RunCommand(argc, argv.data());
}
#else
int main(int argc, char** argv)
{
    return RunCommand(argc, argv);
}
#endif
