/*
 * Gathers what a fill view needs from one sources object and the services passed beside it: the
 * fill controller with its companions, a lookup of common field views, and three block builders
 * over the same controller. The lambdas hold the sources by reference and ask them at the moment
 * of use.
 */
#include "features/fill/inline_fill/template_inline_fill_seams.h"

#include "features/fill/class_selector/class_selector_fill_host.h"
#include "features/fill/fields_list/fields_list_host_views.h"
#include "features/fill/statistics/fill_statistics_builder.h"
#include "state/fill/template_inline_fill_sources.h"

namespace sk {

TemplateInlineFillSeams templateInlineFillSeams(TemplateInlineFillSources& sources,
                                                AppNotificationService& notifications,
                                                const FieldInputEnvironment& environment,
                                                const ImageAssetStore& headerImages, DesktopSeam& desktop,
                                                FormTitleSplashSequence& splashes,
                                                std::function<std::unique_ptr<ClassSelectorSources>()> makeSources,
                                                const ClassSelectorRecordsCompilerService& compiler,
                                                PostFrameScheduler& frames, AnimationSeams animation) {
    InlineFillController& fill = sources.fill();
    SharedFormFieldHostViews blocks;
    blocks.classSelectorBuilder = fillClassSelectorBuilder(fill, std::move(makeSources), environment, compiler);
    // The students are asked for at each count, so a block made before a class is chosen can count
    // that class later.
    blocks.statisticsBuilder = fillStatisticsBuilder(
        fill, [&sources] { return sources.studentsOfChosenClass(); },
        [&sources](QObject* context, std::function<void()> recount) {
            // The block is the connection's context, so the connection ends with the block.
            QObject::connect(&sources, &TemplateInlineFillSources::studentsChanged, context, std::move(recount));
        });
    blocks.fieldsListBuilder = fillFieldsListBuilder(fill, environment);
    // The values are matched by position, so their order must follow the receiving type.
    return {{fill, sources.preview(), sources.outline(), sources.reuseIntent(), sources.processing(), notifications,
             sources.timers(), frames},
            [&sources](const QString& fieldId) -> InlineFillCommonFieldViewNotifier& {
                // The return type is spelled out because a deduced one would return the notifier
                // by value.
                return sources.commonFieldView(fieldId);
            },
            environment,
            headerImages,
            desktop,
            splashes,
            std::move(blocks),
            std::move(animation)};
}

}  // namespace sk
