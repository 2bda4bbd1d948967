#include "RunProgram.h"

#include <WideText.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// One argument quoted as the C runtime's command-line parser reads it back: backslashes
// are literal except before a quote, where they and the quote are escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// The program sits one folder above the test, as the build lays them out.
std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    path.resize(path.find_last_of(L"\\/"));
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"ostralin.exe";
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"ostralin-test-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + name;
}

HANDLE OpenInherited(const std::wstring& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ProgramRun RunOstralin(const std::vector<std::string>& arguments, const std::string& input,
                       const std::string& output)
{
    const std::wstring in = TempPath(L"in"), out = TempPath(L"out"), err = TempPath(L"err");
    std::ofstream(in.c_str(), std::ios::binary) << input;

    const std::wstring program = ProgramPath();
    std::wstring line;
    AppendQuoted(line, program);
    for (const std::string& argument : arguments) {
        line += L' ';
        AppendQuoted(line, Wide(argument));
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OpenInherited(in, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput =
        OpenInherited(output.empty() ? out : Wide(output), GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = OpenInherited(err, GENERIC_WRITE, CREATE_ALWAYS);

    ProgramRun run;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (output.empty())
        run.out = ReadAll(out);
    run.err = ReadAll(err);
    DeleteFileW(in.c_str());
    DeleteFileW(out.c_str());
    DeleteFileW(err.c_str());
    return run;
}

// Windows has no pseudo-terminal to type into; the tests that need one skip themselves.
ProgramRun RunOstralinOnTerminal(const std::vector<std::string>&, const std::string&)
{
    return {};
}
