#pragma once

namespace sk {

// How in-app notifications are presented: the program's own banner, or a bar sliding in at the
// top. This program always uses the banner.
enum class AppNotificationBackend { customBanner, topSnackbar };

}  // namespace sk
