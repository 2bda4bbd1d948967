#include "AppState.h"

#include <filesystem>

namespace {

CWinThread* Current = nullptr;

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
    const std::filesystem::path path(programPath);
    if (app->m_pszAppName.empty())
        app->m_pszAppName = path.stem().string();
    app->m_pszHelpFilePath = std::filesystem::path(path).replace_extension(".HLP").string();
}
