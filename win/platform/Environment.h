#pragma once
// Environment references (%NAME%) in paths from shortcuts and the registry,
// and the variables through which a test run sets the program's seams.
#include <string>

namespace kelvo::win {

// Text without a "%" comes back as it is; a failed expansion leaves it unchanged.
std::wstring expandEnvironment(const std::wstring& text);
// The variable's value; empty when it is not set.
std::wstring environmentValue(const wchar_t* name);

} // namespace kelvo::win
