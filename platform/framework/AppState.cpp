#include "AppState.h"

#include <filesystem>

namespace {

CWinThread* Current = nullptr;

// Paths are UTF-8 text here, whatever the system's own encoding of file names.
std::filesystem::path PathOf(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

CWinThread::CWinThread() : m_previous(Current)
{
    Current = this;
}

CWinThread::~CWinThread()
{
    if (Current == this)
        Current = m_previous;
}

CWinThread* AfxGetThread()
{
    return Current;
}

CWnd* AfxGetMainWnd()
{
    return Current ? Current->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    return Current ? Current->m_pszAppName.c_str() : "";
}

void AfxDeriveAppSettings(CWinThread* app, const std::string& programPath)
{
    const std::filesystem::path path = PathOf(programPath);
    if (app->m_pszAppName.empty())
        app->m_pszAppName = TextOf(path.stem());
    app->m_pszHelpFilePath = TextOf(std::filesystem::path(path).replace_extension(".HLP"));
}
