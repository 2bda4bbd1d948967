// Text as the dialog code handles it: UTF-8 in a std::string, loadable from the program's
// string table.
#pragma once

#include <Afx.h>

#include <string>

class CString {
public:
    // Loads a string of the program's string table; false when there is none.
    BOOL LoadString(UINT id);
    BOOL IsEmpty() const { return m_text.empty(); }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};
