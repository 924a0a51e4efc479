/*
 * Maps a width to an arrangement by testing rising upper bounds, so 899.5 is tablet.
 */
#include "state/shell/shell_layout.h"

namespace sk {

ShellLayout shellLayoutForWidth(std::optional<double> width) {
    if (!width) return ShellLayout::desktop;
    if (*width < 600) return ShellLayout::mobile;
    if (*width < 900) return ShellLayout::tablet;
    return ShellLayout::desktop;
}

}  // namespace sk
