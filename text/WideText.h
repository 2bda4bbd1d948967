// Text between the program, which works in UTF-8 throughout, and the Windows API, whose
// wide functions take UTF-16. Windows only.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);
