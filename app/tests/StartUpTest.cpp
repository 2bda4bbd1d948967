#include <CAboutDlg.h>
#include <CQuorvelDlg.h>
#include <RecordingDesktop.h>
#include <WinApp.h>
#include <WindowDriver.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path ProgramFile()
{
#if defined(_WIN32)
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path);
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

// A path as the framework's UTF-8 text.
std::string Text(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Runs the program's entry as the process would, with the given arguments.
int RunProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), ProgramFile().string());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return AfxWinMain(static_cast<int>(args.size()), argv.data());
}

TEST(StartUp, RunsTheCalculatorModallyAndEndsWithIt)
{
    RecordingDesktop desktop;
    bool shown = false;
    OnNextModal([&](WindowDriver& w) {
        shown = true;
        EXPECT_EQ(w.Caption(), "Ostralin");
        EXPECT_EQ(AfxGetMainWnd(), &w.Dialog());
        w.Press(Key::Escape);
    });
    // Arguments change nothing.
    EXPECT_EQ(RunProgram({"--help", "stackup.csv"}), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(std::string(AfxGetAppName()), Text(ProgramFile().stem()));
    EXPECT_TRUE(desktop.calls.empty());
}

// The toolkit hears the program's name and nothing else: its own options on the command
// line would give the window another platform or display, or abort the program. Here the
// program is told to use a display that does not exist; it shows its window offscreen as
// the environment says and runs until it is stopped.
TEST(StartUp, ToolkitOptionsOnTheCommandLineChangeNothing)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the Windows API takes no options from a program's command line";
#else
    const int status = std::system(
        ("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 '" +
         std::string(OSTRALIN_QUORVEL) + "' -platform xcb -display :99 -reverse >/dev/null 2>&1")
            .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124) << "the window did not keep running";
#endif
}

struct HelpCase {
    const char* name;
    bool inAboutBox;
    DWORD context;
};

const HelpCase HelpCases[] = {
    {"calculator_window", false, 0x20066},
    {"about_box", true, 0x20064},
};

// F1 asks the help viewer for the file beside the program, with the context of the dialog
// in use; there is no help viewer here, which the user is told about.
TEST(Help, F1AsksForTheHelpFileBesideTheProgramAndReportsTheFailure)
{
    for (const HelpCase& c : HelpCases) {
        SCOPED_TRACE(c.name);
        RecordingDesktop desktop;
        OnNextModal([&](WindowDriver& w) {
            if (c.inAboutBox) {
                OnNextModal([](WindowDriver& about) {
                    about.Press(Key::F1);
                    about.Press(Key::Escape);
                });
                w.Dialog().SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            } else {
                w.Press(Key::F1);
            }
            w.Press(Key::Escape);
        });
        RunProgram({});
        ASSERT_EQ(desktop.calls.size(), 2u);
        fs::path helpFile = ProgramFile();
        helpFile.replace_extension(".HLP");
        EXPECT_EQ(desktop.calls[0].kind, "LaunchHelp");
        EXPECT_EQ(desktop.calls[0].text, Text(helpFile));
        EXPECT_EQ(desktop.calls[0].type, HELP_CONTEXT);
        EXPECT_EQ(desktop.calls[0].context, c.context);
        EXPECT_EQ(desktop.calls[1].kind, "MessageBox");
        EXPECT_EQ(desktop.calls[1].text, "Failed to launch help.");
        EXPECT_EQ(desktop.calls[1].caption, Text(ProgramFile().stem()));
        // What a renamed copy of the program reports, for the test below.
        std::cout << "caption=" << desktop.calls[1].caption << "\nhelp=" << desktop.calls[0].text
                  << "\n";
    }
}

struct Derived {
    const char* name;
    const char* path;
    const char* title;
    const char* helpFile;
};

const Derived DerivedSettings[] = {
    {"linux_program", "/usr/bin/Quorvel", "Quorvel", "/usr/bin/Quorvel.HLP"},
    {"windows_style_name", "/opt/q/Quorvel.exe", "Quorvel", "/opt/q/Quorvel.HLP"},
    {"renamed", "/home/u/Kalkulator", "Kalkulator", "/home/u/Kalkulator.HLP"},
    {"korean_name", "/opt/도구/계산기", "계산기", "/opt/도구/계산기.HLP"},
#if defined(_WIN32)
    {"windows_folders", "C:\\Program Files\\Ostralin\\Quorvel.exe", "Quorvel",
     "C:\\Program Files\\Ostralin\\Quorvel.HLP"},
    {"korean_windows_folder", "C:\\도구\\계산기.exe", "계산기", "C:\\도구\\계산기.HLP"},
#endif
};

TEST(StartUp, TitleAndHelpFileComeFromTheProgramFile)
{
    for (const Derived& d : DerivedSettings) {
        SCOPED_TRACE(d.name);
        CWinApp* app = AfxGetApp();
        const std::string keptTitle = app->m_pszAppName;
        app->m_pszAppName.clear();
        AfxDeriveAppSettings(app, d.path);
        EXPECT_EQ(app->m_pszAppName, d.title);
        EXPECT_EQ(app->m_pszHelpFilePath, d.helpFile);
        app->m_pszAppName = keptTitle;
    }
}

#if !defined(_WIN32)
std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}
#endif

// A renamed copy of the program captions its message boxes with its new name, asks for a
// help file of that name, and leaves an empty home folder empty.
TEST(StartUp, RenamedProgramInAnEmptyHomeFolder)
{
#if defined(_WIN32)
    GTEST_SKIP() << "runs a renamed copy through a POSIX shell";
#else
    const fs::path folder =
        fs::temp_directory_path() / ("ostralin-renamed-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    const fs::path renamed = folder / "Kalkulator";
    fs::copy_file(ProgramFile(), renamed);

    const std::string output =
        Output("env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME='" +
               (folder / "home").string() + "' QT_QPA_PLATFORM=offscreen '" + renamed.string() +
               "' --gtest_filter=Help.* 2>&1");
    EXPECT_NE(output.find("caption=Kalkulator\n"), std::string::npos) << output;
    EXPECT_NE(output.find("help=" + (folder / "Kalkulator.HLP").string() + "\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(folder / "home"));
    for (const auto& entry : fs::recursive_directory_iterator(folder / "home"))
        ADD_FAILURE() << "written: " << entry.path();
    fs::remove_all(folder);
#endif
}

} // namespace
