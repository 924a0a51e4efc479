#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/root/root_view.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// Sets the window's two account gates to work over the program's services: the session gate
// follows every change of the signed-in account (the pending-deletion question, the login data
// collision dialog over the window, the restore banner, the first sync for the new user) and the
// user-id gate claims a public user id for an account without one. The container, the window and
// the desktop must outlive the gates' work.
void watchAccountGates(RootView& window, ProviderContainer& container, DesktopSeam& desktop);

}  // namespace sk
