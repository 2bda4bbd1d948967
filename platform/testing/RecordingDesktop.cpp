#include "RecordingDesktop.h"

#include <Wnd.h>

RecordingDesktop::RecordingDesktop() : m_real(AfxBackend()), m_previous(AfxSetBackend(this)) {}

RecordingDesktop::~RecordingDesktop()
{
    AfxSetBackend(m_previous);
}

int RecordingDesktop::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                                 UINT type)
{
    calls.push_back({"MessageBox", text, caption, type, 0, CWnd::FromHandlePermanent(owner)});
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
