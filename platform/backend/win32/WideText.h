// The layer speaks UTF-8; the Windows API's wide functions speak UTF-16.
#pragma once

#include <string>

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);
