#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/tutorials/guided_tutorial_controller.h"

namespace sk {

// The guided tour's controller for the run; reading it first stores the inactive state.
extern const NotifierProvider<GuidedTutorialController> guidedTutorialControllerProvider;

}  // namespace sk
