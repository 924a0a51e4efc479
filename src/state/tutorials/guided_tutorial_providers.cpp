/*
 * Builds the tour's controller on the settings box watched through `ref` and gives its ownership
 * to the provider.
 */
#include "state/tutorials/guided_tutorial_providers.h"

#include "state/providers/infrastructure_providers.h"

namespace sk {

const NotifierProvider<GuidedTutorialController> guidedTutorialControllerProvider(
    "guidedTutorialControllerProvider",
    [](Ref& ref) { return std::make_unique<GuidedTutorialController>(ref.watch(appSettingsBoxProvider)); });

}  // namespace sk
