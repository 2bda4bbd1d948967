// A stand-in for the desktop outside the program, for tests: message boxes are answered
// at once with OK, the opener and the help viewer are not started, and every call is
// recorded with what the window looked like at that moment.
#pragma once

#include <Desktop.h>

#include <string>
#include <vector>

class RecordingDesktop : public Desktop {
public:
    struct Call {
        std::string kind; // "MessageBox", "OpenUrl" or "LaunchHelp"
        std::string text; // message, address or help file
        std::string caption;
        UINT type = 0;
        DWORD context = 0;
        CWnd* owner = nullptr; // the window a message box is modal over
    };

    // Installs itself for its lifetime.
    RecordingDesktop();
    ~RecordingDesktop() override;

    int MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    bool OpenUrl(const std::string& url) override;
    bool LaunchHelp(const std::string& helpFile, UINT command, DWORD context) override;

    std::vector<Call> calls;
    // Messages shown, in order.
    std::vector<std::string> Messages() const;

private:
    Desktop* m_previous;
};
