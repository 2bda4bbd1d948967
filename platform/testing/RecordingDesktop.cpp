#include "RecordingDesktop.h"

RecordingDesktop::RecordingDesktop() : m_previous(AfxSetDesktop(this)) {}

RecordingDesktop::~RecordingDesktop()
{
    AfxSetDesktop(m_previous);
}

int RecordingDesktop::MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                                 UINT type)
{
    calls.push_back({"MessageBox", text, caption, type, 0, owner});
    return IDOK;
}

bool RecordingDesktop::OpenUrl(const std::string& url)
{
    calls.push_back({"OpenUrl", url, "", 0, 0, nullptr});
    return true;
}

bool RecordingDesktop::LaunchHelp(const std::string& helpFile, UINT command, DWORD context)
{
    calls.push_back({"LaunchHelp", helpFile, "", command, context, nullptr});
    return false;
}

std::vector<std::string> RecordingDesktop::Messages() const
{
    std::vector<std::string> messages;
    for (const Call& call : calls)
        if (call.kind == "MessageBox")
            messages.push_back(call.text);
    return messages;
}
