#pragma once

#include "features/fill/inline_fill/template_inline_fill.h"

#include <functional>
#include <memory>

namespace sk {

class AppNotificationService;
class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class TemplateInlineFillSources;

// What a host of the fill view hands it in the running program: the sources' session, preview,
// registry, intent, tracker and field views, the event loop's frames, and the standard blocks (the
// class selector over the session, the statistics of the chosen class, the fields list's card),
// and the store of the custom header's default pictures.
// Everything given must outlive the view; `makeSources` gives each class selector block its own.
TemplateInlineFillSeams templateInlineFillSeams(TemplateInlineFillSources& sources,
                                                AppNotificationService& notifications,
                                                const FieldInputEnvironment& environment,
                                                const ImageAssetStore& headerImages, DesktopSeam& desktop,
                                                FormTitleSplashSequence& splashes,
                                                std::function<std::unique_ptr<ClassSelectorSources>()> makeSources,
                                                const ClassSelectorRecordsCompilerService& compiler,
                                                PostFrameScheduler& frames,
                                                AnimationSeams animation = AnimationSeams::system());

}  // namespace sk
