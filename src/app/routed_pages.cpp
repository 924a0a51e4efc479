#include "app/routed_pages.h"

#include "app/program_field_inputs.h"
#include "features/builder/form_builder_screen.h"
#include "features/builder/form_builder_texts.h"
#include "features/classes/class_create_screen.h"
#include "features/classes/classes_screen.h"
#include "features/onboarding/onboarding_screen.h"
#include "state/panels/panel_sources.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/template_service_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/startup/startup_gate_controller.h"
#include "state/tutorials/guided_tutorial_providers.h"
#include "ui/router/app_router.h"
#include "ui/router/navigation_fallback_page.h"
#include "ui/router/placeholder_page.h"
#include "ui/router/router_view.h"
#include "ui/router/startup_gate_page.h"

namespace sk {
namespace {

std::optional<QString> argument(const RoutePage& page, const QString& name) {
    const auto found = page.arguments.constFind(name);
    if (found == page.arguments.constEnd()) return std::nullopt;
    return *found;
}

// The classes branch: "/classes" and "/classes/new".
void addClassPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("ClassesScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        ModularViewSeams view{container.read(pageViewSettingsNotifierProvider), container.read(listEditModeProvider),
                              container.read(bulkSelectionProvider),          container.read(listOrderProvider),
                              container.read(itemOverridesProvider),          desktop};
        ModularListSeams list{container.read(listEditModeProvider), container.read(bulkSelectionProvider),
                              container.read(appNotificationHostControllerProvider), router,
                              container.read(timerSourceProvider)};
        ClassesScreenSeams seams{view, list, container.read(classGroupServiceProvider), container.read(clockProvider),
                                 [&container] { container.invalidate(classGroupsStreamProvider); }};
        return new ClassesScreen(std::make_unique<PanelSources>(container), std::move(seams));
    });
    pages.add(QStringLiteral("ClassCreateScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        ClassCreateCollaborators collaborators{container.read(classGroupServiceProvider),
                                               container.read(studentServiceProvider),
                                               container.read(classSelectorCreatedClassSelectionProvider),
                                               container.read(createdClassNotificationProvider),
                                               container.read(appNotificationHostControllerProvider),
                                               router.table(),
                                               [&router](const QString& route) { router.go(route); }};
        ClassCreateReturn from{argument(page, QStringLiteral("returnTo")), argument(page, QStringLiteral("returnTemplateId")),
                               argument(page, QStringLiteral("returnFieldId"))};
        auto controller = std::make_unique<ClassCreateController>(std::move(collaborators),
                                                                  container.read(uuidSourceProvider).next(), std::move(from));
        ClassCreateScreenSeams seams{desktop, container.read(shellAppBarActionsRegistryProvider),
                                     container.read(appNotificationHostControllerProvider), container.read(clockProvider)};
        return new ClassCreateScreen(std::move(controller), seams);
    });
}

// The forms branch: the form builder of "/forms/new" and "/forms/templates/:templateId/edit", and
// until the forms library comes, its placeholder with a way into the builder.
void addFormPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("FormsScreen"), [&router](const RoutePage& page) -> QWidget* {
        auto* placeholder = new PlaceholderPage(page);
        placeholder->addStandInAction([] { return FormBuilderTexts::createNewForm(); },
                                      [&router] { router.go(QStringLiteral("/forms/new")); });
        return placeholder;
    });
    auto fieldInputs = std::make_shared<std::unique_ptr<ProgramFieldInputs>>();
    pages.add(QStringLiteral("FormBuilderScreen"), [&container, &router, &desktop, fieldInputs](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        FormBuilderCollaborators collaborators{container.read(formTemplateServiceProvider),
                                               container.read(formTemplateDependencyServiceProvider),
                                               container.read(classSelectorRecordsCompilerServiceProvider),
                                               container.read(formTemplatesStreamProvider),
                                               container.read(attachmentProcessingTrackerProvider),
                                               container.read(formSubpagePanelRegistryProvider),
                                               container.read(appNotificationHostControllerProvider),
                                               container.read(timerSourceProvider),
                                               container.read(clockProvider),
                                               QueuedPostFrameScheduler::instance(),
                                               navigate,
                                               [&container](const QString& templateId) {
                                                   container.invalidate(formTemplatesProvider);
                                                   container.invalidate(formTemplateProvider(templateId));
                                                   container.invalidate(formTemplateStreamProvider(templateId));
                                               }};
        auto controller = std::make_unique<FormBuilderController>(std::move(collaborators),
                                                                  argument(page, QStringLiteral("templateId")));
        return new FormBuilderScreen(std::move(controller),
                                     {desktop, container.read(shellAppBarActionsRegistryProvider),
                                      (*fieldInputs)->environment(), container.read(formTitleSplashSequenceProvider)});
    });
}

}  // namespace

PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    PageFactory pages;
    pages.add(QStringLiteral("StartupGateScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        OnboardingStateNotifier& onboarding = container.read(onboardingStateProvider);
        auto controller = std::make_unique<StartupGateController>(
            onboarding, container.read(startupPreferencesProvider),
            [&container]() -> GuidedTutorialController& { return container.read(guidedTutorialControllerProvider); },
            [&router](const QString& route) { router.go(route); });
        return new StartupGatePage(std::move(controller), [&container](StartupGateController& gate) -> QWidget* {
            AppNotificationHostController& notifications = container.read(appNotificationHostControllerProvider);
            OnboardingCollaborators collaborators{
                .onboarding = container.read(onboardingStateProvider),
                .locale = container.read(localeProvider),
                .theme = container.read(appThemeSettingsProvider),
                .wallpaper = container.read(secondaryPanelWallpaperProvider),
                .notifications = notifications,
            };
            auto flow = std::make_unique<OnboardingController>(
                collaborators, [&gate](const QString& location) { gate.leaveTo(location); });
            return new OnboardingScreen(std::move(flow), notifications);
        });
    });
    addClassPages(pages, container, router, desktop);
    addFormPages(pages, container, router, desktop);
    pages.add(RouterView::kFallbackPage, [&container, &router](const RoutePage&) -> QWidget* {
        return new NavigationFallbackPage(router, [&container] {
            return startupRouteForPreferences(container.read(startupPreferencesProvider).state());
        });
    });
    return pages;
}

AppRouter::FailureLog navigationFailureLog(ProviderContainer& container) {
    return [&container](const RouteFailure& failure) {
        container.read(navigationErrorProvider).logError(failure.location.text());
    };
}

}  // namespace sk
