// Table rows print as their names, so a failing row names itself.
#pragma once

#include <ostream>
#include <string>

template <typename Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Names the instantiated cases after their rows.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Rows are declared in the test files' unnamed namespace, where GoogleTest looks for their
// PrintTo; this brings it there.
namespace {
using ::PrintTo;
} // namespace
