#pragma once

#include "application/account/hosted_backend_client.h"
#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/locations/app_directories.h"
#include "state/providers/kit/provider_container.h"
#include "state/startup/startup_sequence.h"
#include "ui/root/root_view.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <functional>

namespace sk {

// How the program starts, in the pieces main() runs in turn and the start-up test runs the same
// way over a temporary home folder.

// The names the program goes by: the plain file-system name (which names the data folder), the
// build's version and build number ("2.1.0+212"), the display name of its windows, its icon and
// its desktop entry. Needs the QApplication.
void nameProgram();

// The start-up steps of this build: the bundled configuration, the build's worker addresses and
// hosted backend, the sign-in redirect of the running program, and the data opened in `store`
// under the directories. All must outlive the steps.
StartupSteps programStartupSteps(borv::BorvImpl& store, const AppDirectories& directories, const Clock& clock,
                                 HostedBackendClient& backend);

// The program's window while it shows: the main window and the router of its pages.
struct ProgramWindow {
    RootView& window;
    AppRouter& router;
};
// What runs while the window shows: the event loop in the program, a scripted teacher in tests.
using ProgramSession = std::function<int(ProgramWindow& shown)>;

// Shows the main window over the started program, in the stored language and theme, with the
// router at "/startup" and the window's size and place kept, runs `session` and answers what it
// answers. The window and the router are gone when it returns; `desktop` (what the screens ask of
// the desktop) must outlive them.
int showProgramWindow(ProviderContainer& container, DesktopSeam& desktop, bool desktopIsDark,
                      const ProgramSession& session);

}  // namespace sk
