// The desktop outside the program as the window code calls it: message boxes, the shell's
// opener and the help viewer, each through the backend.
#pragma once

#include <Afx.h>

#include <string>

// A message box over the window in use, or the main window, captioned with the application
// title; every alert carries the exclamation icon.
int AfxMessageBox(const std::string& text, UINT type = 0, UINT helpId = 0);

INT_PTR ShellExecuteW(HWND owner, const char* verb, const char* file, const char* parameters,
                      const char* directory, int show);

BOOL WinHelp(HWND wnd, const char* helpFile, UINT command, DWORD context);
