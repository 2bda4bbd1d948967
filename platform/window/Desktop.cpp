#include "Desktop.h"

#include <AppState.h>
#include <Backend.h>

#include "Wnd.h"

int AfxMessageBox(const std::string& text, UINT type, UINT)
{
    if (type == 0)
        type = MB_ICONEXCLAMATION;
    Backend& backend = AfxBackend();
    HWND owner = backend.GetActiveWindow();
    if (!owner && AfxGetMainWnd())
        owner = AfxGetMainWnd()->GetSafeHwnd();
    return backend.MessageBox(owner, text, AfxGetAppName(), type);
}

INT_PTR ShellExecuteW(HWND, const char* verb, const char* file, const char*, const char*, int)
{
    // Only opening is asked for, and only through the desktop's opener.
    if (!verb || std::string(verb) != "open" || !file)
        return 0;
    return AfxBackend().OpenUrl(file) ? 42 : 2;
}

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD context)
{
    return AfxBackend().LaunchHelp(helpFile ? helpFile : "", command, context) ? TRUE : FALSE;
}
