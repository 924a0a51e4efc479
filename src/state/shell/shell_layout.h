#pragma once

#include <optional>

namespace sk {

// The three arrangements of the shell, chosen by the width it is laid out in.
enum class ShellLayout { mobile, tablet, desktop };

// Below 600 mobile, from 600 to below 900 tablet, 900 and wider desktop; no width (unbounded or
// unknown) is desktop as well.
ShellLayout shellLayoutForWidth(std::optional<double> width);

}  // namespace sk
