// The desktop outside the program: message boxes, opening an address with the desktop's
// opener, and the help viewer. All of it goes through one replaceable interface, so tests
// can answer message boxes without blocking and record every call; the program itself
// always runs with the real desktop.
#pragma once

#include "Afx.h"

#include <string>

class CWnd;

class Desktop {
public:
    virtual ~Desktop() = default;
    // A modal message box over its owner with one OK button; returns the button pressed.
    virtual int MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    // Opens an address with the desktop's opener; false when that failed.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts the help viewer on a help file; false when it could not be started.
    virtual bool LaunchHelp(const std::string& helpFile, UINT command, DWORD context) = 0;
};

// The desktop in use; the real one unless a test installed another.
Desktop& AfxDesktop();
// Installs a desktop (nullptr restores the real one); returns the one it replaces.
Desktop* AfxSetDesktop(Desktop* desktop);

// A message box owned by the main window, captioned with the application title; type 0
// adds the exclamation icon.
int AfxMessageBox(const std::string& text, UINT type = 0, UINT helpId = 0);

INT_PTR ShellExecuteW(HWND owner, const char* verb, const char* file, const char* parameters,
                      const char* directory, int show);

BOOL WinHelp(HWND wnd, const char* helpFile, UINT command, DWORD context);
