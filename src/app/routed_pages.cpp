/*
 * Registers, under each page's name, a maker that turns an opened route into a screen. A maker
 * reads its services from the provider container when it runs, takes ids from the route's
 * arguments, builds sources, a controller where the screen has one, and a bundle of seams, and
 * returns the new widget. What must span several openings, such as the field inputs or the starter
 * forms, sits in a shared holder that starts empty and is filled by the first maker that needs it.
 * The container, router and desktop are captured by reference, so they must outlive the factory
 * and its pages.
 */
#include "app/routed_pages.h"

#include "app/account_pages.h"
#include "app/archive_pages.h"
#include "app/list_page_seams.h"
#include "app/app_info_pages.h"
#include "app/program_field_inputs.h"
#include "app/problem_report_page.h"
#include "app/settings_pages.h"
#include "app/sync_settings_page.h"
#include "features/builder/form_builder_screen.h"
#include "features/classes/class_create_screen.h"
#include "features/classes/class_detail_screen.h"
#include "features/classes/class_detail_tabs/history_tab.h"
#include "features/classes/classes_screen.h"
#include "features/fill/inline_fill/save_celebration_player.h"
#include "features/fill/inline_fill/template_inline_fill_seams.h"
#include "features/groups/group_detail_screen.h"
#include "features/groups/group_editor_screen.h"
#include "features/groups/groups_screen.h"
#include "features/home/home_images_screen.h"
#include "features/home/home_notes_screen.h"
#include "features/home/home_screen.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/forms_screen.h"
#include "features/onboarding/onboarding_screen.h"
#include "features/records/edit/saved_record_edit_screen.h"
#include "features/records/records_screen.h"
#include "features/records/reuse/saved_record_reuse_flow.h"
#include "features/records/saved_record_detail_screen.h"
#include "features/records/widgets/record_export_actions.h"
#include "features/shop/form_template_shop_screen.h"
#include "features/students/student_detail_screen.h"
#include "features/transit/create_table_form_screen.h"
#include "features/transit/transit_column_subpage_screen.h"
#include "features/transit/transit_full_form_screen.h"
#include "features/transit/transit_subpage_texts.h"
#include "features/transit/transit_table_editor_screen.h"
#include "features/transit/transit_table_edit_table_page.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/catalog/template_shop_sources.h"
#include "state/classes/class_detail_sources.h"
#include "state/classes/class_history_sources.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/template_inline_fill_sources.h"
#include "state/forms/form_template_detail_sources.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/home/home_dashboard_sources.h"
#include "state/home/home_screen_controller.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/panels/panel_sources.h"
#include "state/providers/example_class_providers.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/import_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/providers/transit_providers.h"
#include "state/records/records_browser_sources.h"
#include "state/records/saved_record_detail_sources.h"
#include "state/records/saved_record_reuse_intent.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/startup/startup_gate_controller.h"
#include "state/students/student_detail_sources.h"
#include "state/students/student_photo_bytes.h"
#include "state/tutorials/guided_tutorial_providers.h"
#include "ui/colour/color_palettes.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/router/app_router.h"
#include "ui/router/navigation_fallback_page.h"
#include "ui/router/router_view.h"
#include "ui/router/startup_gate_page.h"
#include "ui/tags/student_photos.h"
#include "ui/widgets/platform/decorative_animations.h"
#include "ui/widgets/platform/file_picker.h"

#include <QPointer>

namespace sk {
namespace {

// How the transit pages ask for the program's starter forms.
using StarterTemplatesLoader = std::function<Result<TransitStarterTemplates, ArchiveFormatError>()>;

// Keeps a missing argument apart from an empty one: a name the route lacks gives nullopt, a name
// held with an empty text gives that empty text. Some callers add value_or(QString()) and others
// pass the optional on, so the choice at each call decides whether a screen can tell the two
// apart.
std::optional<QString> argument(const RoutePage& page, const QString& name) {
    const auto found = page.arguments.constFind(name);
    if (found == page.arguments.constEnd()) return std::nullopt;
    return *found;
}

// The column a transit column page or its full form names.
TransitColumnRoute transitColumnRoute(const RoutePage& page) {
    // A missing table id, column type or column id becomes an empty string, so the route is still
    // made and whoever looks the ids up has to cope with empty ones. The two topic arguments stay
    // optional, so their absence reaches the controller.
    return {argument(page, QStringLiteral("tableId")).value_or(QString()),
            argument(page, QStringLiteral("columnType")).value_or(QString()),
            argument(page, QStringLiteral("columnId")).value_or(QString()), argument(page, QStringLiteral("topicPageId")),
            argument(page, QStringLiteral("topicPageTitle"))};
}

// The classes branch: "/classes", "/classes/new", "/classes/<id>" and a student of a class.
void addClassPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("ClassesScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        // The last seam drops the container's class stream, so the next read starts it anew
        // instead of returning the state it had. The forms and groups lists get the same kind of
        // callback for their own streams.
        ClassesScreenSeams seams{listViewSeams(container, desktop), listSeams(container, router),
                                 container.read(classGroupServiceProvider), container.read(clockProvider),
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
        // All three stay optional, so a route without them tells the controller of no place to
        // return to.
        ClassCreateReturn from{argument(page, QStringLiteral("returnTo")), argument(page, QStringLiteral("returnTemplateId")),
                               argument(page, QStringLiteral("returnFieldId"))};
        // A new id is drawn each time the page is made, so two openings of it never work under the
        // same id.
        auto controller = std::make_unique<ClassCreateController>(std::move(collaborators),
                                                                  container.read(uuidSourceProvider).next(), std::move(from));
        ClassCreateScreenSeams seams{desktop, container.read(shellAppBarActionsRegistryProvider),
                                     container.read(appNotificationHostControllerProvider), container.read(clockProvider)};
        return new ClassCreateScreen(std::move(controller), seams);
    });
    pages.add(QStringLiteral("ClassDetailScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        const QString classId = argument(page, QStringLiteral("classId")).value_or(QString());
        // The stored photos its avatars draw live as long as the page.
        auto* photoBytes = new StudentPhotoBytes(container);
        // The photo source is needed before the screen exists, as the seams carry it, so it is
        // made without a parent here and handed over once the screen is built.
        auto* photos = new StudentPhotos(*photoBytes, photoBytes);
        StudentsTabSeams tab{desktop,
                             container.read(appNotificationHostControllerProvider),
                             container.read(attachmentProcessingTrackerProvider),
                             {ImageSources{desktop}, artworkCropThrough(desktop)},
                             photos,
                             container.read(clockProvider),
                             [&router](const QString& route) { router.go(route); },
                             AnimationSeams::system(),
                             &container.read(sectionArchiveServiceProvider)};
        // The history tab is made by a callback that is given its parent widget, so its sources
        // are not built until the callback is run. The class id is captured by value because the
        // local it comes from is gone by then; the three references point at objects that outlive
        // the page.
        ClassDetailScreenSeams seams{container.read(classGroupServiceProvider), container.read(studentServiceProvider),
                                     container.read(shellAppBarActionsRegistryProvider), std::move(tab),
                                     [&container, &router, &desktop, classId](QWidget* parent) {
                                         HistoryTabSeams history{desktop, container.read(clockProvider),
                                                                 [&router](const QString& route) { router.go(route); }};
                                         return new HistoryTab(std::make_unique<ClassHistorySources>(container, classId),
                                                               std::move(history), parent);
                                     }};
        auto* screen = new ClassDetailScreen(std::make_unique<ClassDetailSources>(container, classId), std::move(seams));
        // From here Qt owns the photo source and deletes it with the screen. A parent deletes its
        // children after the derived screen's own members are destroyed, so a member that still
        // points at the source does not outlive it. Without this line each opening of the page
        // would leave one behind.
        photoBytes->setParent(screen);
        return screen;
    });
    pages.add(QStringLiteral("StudentDetailScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        // Only the student id picks the data to load; the class id goes to the screen on its own.
        // Either is empty when the route lacks it.
        const QString classId = argument(page, QStringLiteral("classId")).value_or(QString());
        const QString studentId = argument(page, QStringLiteral("studentId")).value_or(QString());
        auto* photoBytes = new StudentPhotoBytes(container);
        StudentDetailScreenSeams seams{container.read(studentServiceProvider),
                                       desktop,
                                       container.read(shellAppBarActionsRegistryProvider),
                                       container.read(appNotificationHostControllerProvider),
                                       container.read(attachmentProcessingTrackerProvider),
                                       {ImageSources{desktop}, artworkCropThrough(desktop)},
                                       new StudentPhotos(*photoBytes, photoBytes),
                                       container.read(clockProvider),
                                       [&router](const QString& route) { router.go(route); }};
        auto* screen = new StudentDetailScreen(std::make_unique<StudentDetailSources>(container, studentId), classId,
                                               std::move(seams));
        // The screen becomes the owner of the photo source only here, as it has to be built from
        // seams that already refer to the photos.
        photoBytes->setParent(screen);
        return screen;
    });
}

// Table forms go through their service, which deletes the sheet with the table and queues both.
class TransitTableFormDeleter final : public TableFormDeleter {
public:
    explicit TransitTableFormDeleter(TransitTableService& tables) : tables_(tables) {}
    // The caller learns only whether the delete succeeded. The reason for a failure is dropped
    // here, so a message that needs it would have to take it from the Result before this point.
    bool deleteTableForm(const QString& tableId) override { return tables_.deleteTable(tableId).isSuccess(); }

private:
    TransitTableService& tables_;
};

// The forms branch: the forms library at "/forms", the form builder of "/forms/new" and
// "/forms/templates/:templateId/edit", and a template's page.
void addFormPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop,
                  std::shared_ptr<std::unique_ptr<ProgramFieldInputs>> fieldInputs) {
    // The outer pointer is copied with the maker, so every copy of the maker reaches the same
    // slot, and the inner one stays null until the first opening fills it. Capturing the
    // unique_ptr itself would make the maker move-only and the pointer const inside the call. The
    // field inputs, the celebration player, the export actions and the starter cache are held the
    // same way.
    auto tableForms = std::make_shared<std::unique_ptr<TransitTableFormDeleter>>();
    pages.add(QStringLiteral("FormsScreen"), [&container, &router, &desktop, tableForms](const RoutePage&) -> QWidget* {
        // The seams refer to the deleter through **tableForms, so it must outlive each page. The
        // maker's share of the slot sees to that, and later openings find the slot filled.
        if (!*tableForms) *tableForms = std::make_unique<TransitTableFormDeleter>(container.read(transitTableServiceProvider));
        FormsScreenSeams seams{listViewSeams(container, desktop),
                               listSeams(container, router),
                               container.read(formTemplateServiceProvider),
                               container.read(formTemplateDependencyServiceProvider),
                               **tableForms,
                               container.read(classSelectorRecordsCompilerServiceProvider),
                               [&container] { container.invalidate(formTemplatesStreamProvider); }};
        return new FormsScreen(std::make_unique<PanelSources>(container), std::move(seams));
    });
    pages.add(QStringLiteral("FormBuilderScreen"), [&container, &router, &desktop, fieldInputs](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        // The first page with fields to be opened makes the inputs, and the `navigate` it passes
        // stays in them for the run. That works because each page's `navigate` does the same
        // thing, go on the one router; one that captured something of its page would still be
        // called after that page is gone.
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
                                                   // Called with a form's id, this drops the kept list
                                                   // and, for that id alone, the single read and its
                                                   // stream, so the next reader loads them again.
                                                   // Leaving one out could let a page that reads
                                                   // through it go on showing the form as it was.
                                                   container.invalidate(formTemplatesProvider);
                                                   container.invalidate(formTemplateProvider(templateId));
                                                   container.invalidate(formTemplateStreamProvider(templateId));
                                               },
                                               container.read(attachmentProcessingServiceProvider),
                                               container.read(formNoteAssetServiceProvider),
                                               container.read(customHeaderAssetServiceProvider),
                                               container.read(uuidSourceProvider)};
        // The template id is passed on as an optional: "/forms/new" has no such argument and gives
        // nullopt, "/forms/templates/t1/edit" gives "t1". Turning the absence into an empty string
        // would make a new form look like an edit of a form with an empty id.
        auto controller = std::make_unique<FormBuilderController>(std::move(collaborators),
                                                                  argument(page, QStringLiteral("templateId")));
        return new FormBuilderScreen(std::move(controller),
                                     {desktop, container.read(shellAppBarActionsRegistryProvider),
                                      (*fieldInputs)->environment(), container.read(formTitleSplashSequenceProvider),
                                      AnimationSeams::system(), artworkCropThrough(desktop)});
    });
    // The celebration of a save outlives the page that saved, so it is the program's.
    auto celebration = std::make_shared<std::unique_ptr<SaveCelebrationPlayer>>();
    pages.add(QStringLiteral("FormTemplateDetailScreen"),
              [&container, &router, &desktop, fieldInputs, celebration](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        // The player is made with the timers alone and is told which widget to play over at each
        // call, so one player serves every opening of the page.
        if (!*celebration) *celebration = std::make_unique<SaveCelebrationPlayer>(container.read(timerSourceProvider));
        const QString templateId = argument(page, QStringLiteral("templateId")).value_or(QString());
        // The seam maker below runs after this function has returned, so it holds the service
        // through a shared pointer instead of referring to a local.
        auto notifications = std::make_shared<AppNotificationService>(container.read(appNotificationHostControllerProvider));
        // The callback that starts the celebration is part of the seams, and the seams are needed
        // to build the screen, so the callback gets an empty slot that is filled once the screen
        // exists. The QPointer inside turns null by itself when the screen is deleted.
        auto shown = std::make_shared<QPointer<QWidget>>();
        FormTemplateDetailScreenSeams seams{
            [&container, &desktop, fieldInputs, notifications](FormTemplateDetailSources& sources) {
                // Class selectors get a maker and not a finished object, so each call gives new
                // sources over the same container and two selectors do not share one.
                return templateInlineFillSeams(
                    sources.fill(), *notifications, (*fieldInputs)->environment(),
                    container.read(customHeaderAssetServiceProvider), desktop,
                    container.read(formTitleSplashSequenceProvider),
                    [&container] { return std::make_unique<ClassSelectorSources>(container); },
                    container.read(classSelectorRecordsCompilerServiceProvider), QueuedPostFrameScheduler::instance());
            },
            container.read(shellAppBarActionsRegistryProvider),
            desktop,
            *notifications,
            container.read(usageStatsServiceProvider),
            container.read(clockProvider),
            navigate,
            [celebration, shown] {
                // If the page is already gone when this is called, the pointer is null and nothing
                // is played.
                if (*shown) (*celebration)->play(**shown);
            },
            container.read(formTemplateServiceProvider),
            container.read(formTemplateDependencyServiceProvider),
            &decorativeAnimationsAllowed,
            &container.read(sectionArchiveServiceProvider)};
        auto* screen = new FormTemplateDetailScreen(
            std::make_unique<FormTemplateDetailSources>(container, templateId), std::move(seams));
        *shown = screen;
        return screen;
    });
}

// "/forms/table/:tableId/edit-table": its Confirm hands the changed columns to the editor below
// through the table's result provider, then goes back to it.
void addTransitEditTablePage(PageFactory& pages, ProviderContainer& container, AppRouter& router,
                             DesktopSeam& desktop) {
    pages.add(QStringLiteral("TransitTableEditTablePage"), [&container, &desktop, &router](const RoutePage& page) -> QWidget* {
        const QString tableId = argument(page, QStringLiteral("tableId")).value_or(QString());
        // Confirm and cancel both return to this address. It is worked out once from the table id,
        // and each callback keeps its own copy, as both run after the maker is done.
        const QString editor = TransitTableEditorScreen::routePath(tableId);
        TransitTableEditTablePageSeams seams{
            desktop, container.read(shellAppBarActionsRegistryProvider),
            [&container, &router, tableId, editor](const QList<TransitTableEditTableColumnDraft>& columns) {
                // The result is stored before the router moves, so the editor finds the columns
                // waiting when it is shown again. The provider is keyed by table, so a result for
                // table "t1" is not the one read for "t2". Cancel skips this step and leaves the
                // stored result as it was.
                container.read(transitEditTableResultProvider(tableId)).set(columns);
                router.goBack(editor);
            },
            [&router, editor] { router.goBack(editor); }};
        return new TransitTableEditTablePage(std::make_unique<TransitEditorSources>(container, tableId),
                                             argument(page, QStringLiteral("pageId")), std::move(seams));
    });
}

// ".../subpage/:columnType/:columnId/full-form": a column filled through its whole starter form
// on the program's fill session; Cancel goes back to the column's page.
void addTransitFullFormPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop,
                            std::shared_ptr<std::unique_ptr<ProgramFieldInputs>> fieldInputs,
                            const StarterTemplatesLoader& loadStarters) {
    // Every full form shows the same starter forms, so they are prepared once for the run.
    auto preparedTemplates = std::make_shared<TransitFullFormPreparedTemplates>();
    // `loadStarters` came in as a reference to a local of the caller. The capture copies it, so
    // the maker can still call it after that local is gone, and the copy reaches the same starter
    // cache as the column page's.
    pages.add(QStringLiteral("TransitFullFormScreen"), [&container, &desktop, &router, fieldInputs, loadStarters,
                                                        preparedTemplates](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        const TransitColumnRoute route = transitColumnRoute(page);
        // Made before the services because they take its fill() session, and moved into the seams
        // further down. The move passes on only the pointer, so the object stays where it is and
        // what the services took from it stays valid.
        auto fillSources = std::make_unique<TemplateInlineFillSources>(container);
        TransitFullFormServices services{
            container.read(transitTableServiceProvider), fillSources->fill(),
            container.read(savedRecordServiceProvider), container.read(attachmentServiceProvider),
            container.read(timerSourceProvider), container.read(clockProvider), QueuedPostFrameScheduler::instance(),
            loadStarters};
        services.pdf = &container.read(savedRecordPdfExporterProvider);
        services.exports = &container.read(exportServiceProvider);
        services.preparedTemplates = preparedTemplates;
        // The route's table id picks the sources, and the whole route goes in beside them for the
        // column and topic. `services` is moved from here, so its remaining members must be set
        // above this line.
        auto controller = std::make_unique<TransitFullFormController>(
            std::make_unique<TransitEditorSources>(container, route.tableId), route, std::move(services),
            TransitSubpageTexts::subtopicLabel());
        // Cuts "/full-form" out of this page's address, so one ending in "/subpage/a/c2/full-form"
        // becomes "/subpage/a/c2", and whatever else the address holds stays. replace() edits the
        // string in place, hence the copy.
        const QString columnPage = QString(page.location.text()).replace(QStringLiteral("/full-form"), QString());
        auto notifications = std::make_shared<AppNotificationService>(container.read(appNotificationHostControllerProvider));
        TransitFullFormScreenSeams seams{
            std::move(fillSources),
            [&container, &desktop, fieldInputs, notifications](TemplateInlineFillSources& sources) {
                return templateInlineFillSeams(
                    sources, *notifications, (*fieldInputs)->environment(),
                    container.read(customHeaderAssetServiceProvider), desktop,
                    container.read(formTitleSplashSequenceProvider),
                    [&container] { return std::make_unique<ClassSelectorSources>(container); },
                    container.read(classSelectorRecordsCompilerServiceProvider), QueuedPostFrameScheduler::instance());
            },
            *notifications,
            (*fieldInputs)->environment(),
            container.read(classSelectorRecordsCompilerServiceProvider),
            [&container] { return std::make_unique<ClassSelectorSources>(container); },
            desktop,
            navigate,
            [&router, columnPage] { router.goBack(columnPage); }};
        // The preview goes through the transit tables' export service, not the general one given
        // to the controller as services.exports.
        seams.previewExports = &container.read(transitTableExportServiceProvider);
        return new TransitFullFormScreen(std::move(controller), std::move(seams));
    });
}

// The transit tables of the forms branch: "/forms/table/new" and a table's editor.
void addTransitPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop,
                     std::shared_ptr<std::unique_ptr<ProgramFieldInputs>> fieldInputs) {
    pages.add(QStringLiteral("CreateTableFormScreen"), [&container, &router](const RoutePage& page) -> QWidget* {
        // Three ways of moving are handed over: go to a route, push one, and go back with a
        // fallback address. The controller chooses among them without being given the router
        // itself.
        CreateTableFormCollaborators collaborators{container.read(transitTableServiceProvider),
                                                   container.read(appNotificationHostControllerProvider),
                                                   [&router](const QString& route) { router.go(route); },
                                                   [&router](const QString& route) { router.push(route); },
                                                   [&router](const QString& fallback) { router.goBack(fallback); }};
        // The controller starts with a random palette colour, passed as a number. rgba() gives an
        // unsigned 32-bit value with the alpha on top: opaque red is 0xFFFF0000, or 4294901760.
        // Widened to 64 bits it stays that number; squeezed into a signed 32-bit integer it would
        // turn into -65536.
        auto controller = std::make_unique<CreateTableFormController>(
            std::move(collaborators), argument(page, QStringLiteral("classId")),
            static_cast<std::int64_t>(randomStandardPaletteColor().rgba()));
        // The class comes in after construction and before the screen is built, so the screen
        // starts over a controller that has already been given it. `newClassId` is a different
        // argument from the `classId` given to the constructor, and is nullopt when the route has
        // none.
        controller->takeReturnedClass(argument(page, QStringLiteral("newClassId")));
        return new CreateTableFormScreen(std::move(controller), std::make_unique<CreateTableFormSources>(container));
    });
    pages.add(QStringLiteral("TransitTableEditorScreen"), [&container, &desktop, &router](const RoutePage& page) -> QWidget* {
        const QString tableId = argument(page, QStringLiteral("tableId")).value_or(QString());
        TransitTableEditorSeams seams{container.read(shellAppBarActionsRegistryProvider),
                                      container.read(appNotificationHostControllerProvider),
                                      container.read(timerSourceProvider),
                                      container.read(formTitleSplashSequenceProvider),
                                      desktop,
                                      AnimationSeams::system()};
        // These four members are set by name after the braces, and must be set before the seams
        // are moved into the screen.
        seams.clock = &container.read(clockProvider);
        seams.go = [&router](const QString& route) { router.go(route); };
        seams.exports = &container.read(transitTableExportServiceProvider);
        seams.ids = &container.read(uuidSourceProvider);
        // Sources and controller are built from the same table id; with different ids the editor
        // would show one table and work on another.
        return new TransitTableEditorScreen(
            std::make_unique<TransitEditorSources>(container, tableId),
            std::make_unique<TransitTableEditorController>(container.read(transitTableServiceProvider), tableId),
            std::move(seams));
    });
    // The column's page and its full form share the starter forms, read once for the run, from a
    // cache the first of them makes: the package service it reads them through is built when a
    // page first asks, not at start.
    auto starters = std::make_shared<std::unique_ptr<TransitStarterTemplateCache>>();
    const StarterTemplatesLoader loadStarters = [&container, starters] {
        // The loader is copied into two makers. Because the slot is a shared pointer, whichever
        // copy runs first fills it for both, and the cache lives as long as either maker.
        if (!*starters)
            *starters = std::make_unique<TransitStarterTemplateCache>(container.read(sectionArchiveServiceProvider));
        return (*starters)->load();
    };
    pages.add(QStringLiteral("TransitColumnSubpageScreen"),
              [&container, &desktop, &router, fieldInputs, loadStarters](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        const TransitColumnRoute route = transitColumnRoute(page);
        TransitColumnSubpageServices services{
            container.read(transitTableServiceProvider), container.read(savedRecordServiceProvider),
            container.read(attachmentServiceProvider), container.read(timerSourceProvider),
            container.read(clockProvider), loadStarters};
        services.pdf = &container.read(savedRecordPdfExporterProvider);
        services.exports = &container.read(exportServiceProvider);
        auto controller = std::make_unique<TransitColumnSubpageController>(
            std::make_unique<TransitEditorSources>(container, route.tableId), route, std::move(services),
            TransitColumnSubpageTexts{TransitSubpageTexts::subtopicLabel(), TransitSubpageTexts::statistics()});
        // The screen itself is given push, while `navigate`, which goes, serves only the shared
        // field inputs on this page.
        TransitColumnSubpageSeams seams{AppNotificationService(container.read(appNotificationHostControllerProvider)),
                                        (*fieldInputs)->environment(),
                                        container.read(classSelectorRecordsCompilerServiceProvider),
                                        [&container] { return std::make_unique<ClassSelectorSources>(container); },
                                        [&router](const QString& location) { router.push(location); }};
        seams.previewExports = &container.read(transitTableExportServiceProvider);
        seams.desktop = &desktop;
        return new TransitColumnSubpageScreen(std::move(controller), std::move(seams));
    });
    addTransitEditTablePage(pages, container, router, desktop);
    // The full form gets the same loader as the column's page, so the starter cache is shared
    // whichever of the two is opened first.
    addTransitFullFormPage(pages, container, router, desktop, fieldInputs, loadStarters);
}

// The groups branch: "/groups", "/groups/new", "/groups/:groupId" and "/groups/:groupId/edit".
void addGroupPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("GroupsScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        GroupsScreenSeams seams{listViewSeams(container, desktop), listSeams(container, router),
                                container.read(groupServiceProvider),
                                [&container] { container.invalidate(groupsStreamProvider); }};
        return new GroupsScreen(std::make_unique<PanelSources>(container), std::move(seams));
    });
    pages.add(QStringLiteral("GroupDetailScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        const QString id = argument(page, QStringLiteral("groupId")).value_or(QString());
        // The fields that use the group are looked up afresh each time its page opens.
        container.invalidate(groupUsageProvider(id));
        // This has to come before the screen is built, as a read of the usage while it is being
        // built would otherwise get the kept answer.
        GroupDetailScreenSeams seams{container.read(groupServiceProvider),
                                     container.read(sectionArchiveServiceProvider), desktop,
                                     container.read(appNotificationHostControllerProvider), router};
        return new GroupDetailScreen(id, std::make_unique<PanelSources>(container), seams);
    });
    pages.add(QStringLiteral("GroupEditorScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        const std::optional<QString> id = argument(page, QStringLiteral("groupId"));
        // "/groups/new" has no group id, so there is nothing to drop. For "/groups/g1/edit" the
        // kept copy of g1 is dropped, so the editor starts from the group as it is stored now
        // rather than from an earlier read.
        if (id) container.invalidate(groupProvider(*id));
        GroupEditorCollaborators collaborators{container.read(groupServiceProvider),
                                               container.read(appNotificationHostControllerProvider),
                                               [&router](const QString& route) { router.go(route); },
                                               [&container](const QString& groupId) {
                                                   // The callback takes its own `groupId` because a new
                                                   // group has no id when the page opens; the outer
                                                   // `id` is nullopt then. Both lists and both forms of
                                                   // the single group are dropped, so neither the plain
                                                   // reads nor the streams keep the group as it was
                                                   // before.
                                                   container.invalidate(groupsProvider);
                                                   container.invalidate(groupsStreamProvider);
                                                   container.invalidate(groupProvider(groupId));
                                                   container.invalidate(groupStreamProvider(groupId));
                                               }};
        GroupEditorScreenSeams seams{desktop, container.read(shellAppBarActionsRegistryProvider),
                                     container.read(appNotificationHostControllerProvider)};
        return new GroupEditorScreen(std::make_unique<GroupEditorController>(std::move(collaborators), id),
                                     std::make_unique<PanelSources>(container), seams);
    });
}

// The records branch: "/records", the folder browser of the kept records, "/records/<id>", one
// record, and "/records/<id>/edit", its values edited in place.
void addRecordPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop,
                    std::shared_ptr<std::unique_ptr<ProgramFieldInputs>> fieldInputs) {
    pages.add(QStringLiteral("RecordsScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        RecordsScreenSeams seams{listViewSeams(container, desktop),
                                 container.read(appNotificationHostControllerProvider),
                                 router,
                                 container.read(timerSourceProvider),
                                 container.read(savedRecordServiceProvider),
                                 container.read(clockProvider)};
        seams.imports = &container.read(importServiceProvider);
        return new RecordsScreen(std::make_unique<RecordsBrowserSources>(container), std::move(seams));
    });
    // Filled by the first record page opened. The seams of that page and later ones refer to
    // **exports, so the object has to outlive them, which the maker's share of the slot ensures.
    auto exports = std::make_shared<std::unique_ptr<ExportServiceActions>>();
    pages.add(QStringLiteral("SavedRecordDetailScreen"),
              [&container, &router, &desktop, fieldInputs, exports](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        if (!*exports) *exports = std::make_unique<ExportServiceActions>(container.read(exportServiceProvider));
        const QString recordId = argument(page, QStringLiteral("recordId")).value_or(QString());
        // `exporter` is a reference to the container's object, so capturing it with & below binds
        // that object and not this scope. Were it declared as a value, the callback would refer to
        // a local that is gone once the maker returns.
        const SavedRecordPdfExporter& exporter = container.read(savedRecordPdfExporterProvider);
        SavedRecordFormBodySeams form{(*fieldInputs)->environment(), container.read(customHeaderAssetServiceProvider),
                                      [&container] { return std::make_unique<ClassSelectorSources>(container); },
                                      container.read(classSelectorRecordsCompilerServiceProvider)};
        SavedRecordDetailContentSeams content{
            form,
            container.read(shellAppBarActionsRegistryProvider),
            desktop,
            [&exporter](SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) {
                // The arguments come in by value and are moved on, so the record and its options
                // are not copied once more for the export.
                return exporter.exportSingle(std::move(record), std::move(options), std::move(isCancelled));
            },
            **exports,
            container.read(formNoteAssetServiceProvider),
            container.read(savedRecordServiceProvider),
            container.read(savedRecordReconstructionServiceProvider),
            AppNotificationService(container.read(appNotificationHostControllerProvider)),
            container.read(createdClassNotificationProvider),
            [&container, &router, &desktop](QPointer<QWidget> host, SavedRecord record) {
                // The seams are put together at each run and not when the page opens, so they hold
                // what the container gives at that moment. The page is passed as a QPointer, which
                // turns null if the page is deleted, so the flow can tell whether its host is
                // still there.
                SavedRecordReuseSeams reuse{container.read(savedRecordReconstructionServiceProvider),
                                            container.read(savedRecordReuseIntentProvider), router, desktop,
                                            container.read(appNotificationHostControllerProvider)};
                runSavedRecordReuseFlow(std::move(host), reuse, std::move(record));
            }};
        return new SavedRecordDetailScreen(std::make_unique<SavedRecordDetailSources>(container, recordId),
                                           {std::move(content), navigate});
    });
    pages.add(QStringLiteral("SavedRecordEditScreen"),
              [&container, &router, &desktop, fieldInputs](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        const QString recordId = argument(page, QStringLiteral("recordId")).value_or(QString());
        // The values follow the order of the struct's members. The empty braces leave that member
        // at its default and cannot be dropped, as `navigate` would slide into its place.
        SavedRecordEditServices edit{container.read(savedRecordServiceProvider),
                                     container.read(attachmentServiceProvider),
                                     container.read(attachmentProcessingTrackerProvider),
                                     AppNotificationService(container.read(appNotificationHostControllerProvider)),
                                     container.read(clockProvider),
                                     {},
                                     navigate};
        SavedRecordFormBodySeams form{(*fieldInputs)->environment(), container.read(customHeaderAssetServiceProvider),
                                      [&container] { return std::make_unique<ClassSelectorSources>(container); },
                                      container.read(classSelectorRecordsCompilerServiceProvider)};
        // The editor uses the same kind of sources as the record's own page but has its own
        // instance, so neither page depends on the other still being open.
        return new SavedRecordEditScreen(std::make_unique<SavedRecordDetailSources>(container, recordId),
                                         {std::move(edit), std::move(form), desktop});
    });
}

// The shop branch's page, "/shop/professional" (with "focus=<entry id>" from the shop panel).
void addShopPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop,
                  std::shared_ptr<std::unique_ptr<ProgramFieldInputs>> fieldInputs) {
    pages.add(QStringLiteral("FormTemplateShopScreen"),
              [&container, &router, &desktop, fieldInputs](const RoutePage& page) -> QWidget* {
        const auto navigate = [&router](const QString& location) { router.go(location); };
        if (!*fieldInputs) *fieldInputs = std::make_unique<ProgramFieldInputs>(container, desktop, navigate);
        FormTemplateShopScreenSeams seams{listViewSeams(container, desktop),
                                          container.read(clockProvider),
                                          container.read(timerSourceProvider),
                                          AppNotificationService(container.read(appNotificationHostControllerProvider)),
                                          (*fieldInputs)->environment(),
                                          container.read(classSelectorRecordsCompilerServiceProvider),
                                          navigate,
                                          [&router] {
                                              // Takes the router's address of the moment, not the
                                              // one the page was made with, and drops only the
                                              // focus item: "/shop/professional?focus=a1" becomes
                                              // "/shop/professional", and other query items stay.
                                              // Without this the address would go on naming the
                                              // entry, and a page made from it again would be
                                              // given the same focus.
                                              router.go(router.state().location.withoutQueryItem(QStringLiteral("focus")).text());
                                          }};
        return new FormTemplateShopScreen(std::make_unique<TemplateShopSources>(container), std::move(seams),
                                          page.location.queryValue(QStringLiteral("focus")));
    });
}

// Where the home pages read the dashboard's pictures, and the viewer they open them in.
HomeImagePictureSeams homeImagePictures(ProviderContainer& container) {
    // Each call reads the providers again, so a caller gets what they hold at that moment, and
    // asking later can give a picture that was not there the first time. Previews are keyed by the
    // whole image entry and full pictures by their hash, so two entries with the same hash share
    // one full picture.
    return {{[&container](const HomeDashboardImage& image) {
                 return container.read(homeDashboardImagePreviewBytesProvider(image)).value();
             },
             [&container](const QString& sha256) { return container.read(homeDashboardImageBytesProvider(sha256)).value(); }},
            [](QWidget* parent, const QByteArray& bytes, const QString& title) {
                AppImageViewerDialog::showMemory(parent, bytes, title);
            }};
}

// The home branch's start page, "/home".
void addHomePages(PageFactory& pages, ProviderContainer& container, AppRouter& router) {
    pages.add(QStringLiteral("HomeScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        auto sources = std::make_unique<HomeScreenSources>(container);
        auto controller = std::make_unique<HomeScreenController>(std::move(sources), container.read(clockProvider),
                                                                 container.read(timerSourceProvider));
        // The wallpaper is read by hash in the same way as the dashboard's pictures, though from a
        // provider of its own. The container's timer source goes both to the controller and, as a
        // pointer, to the screen, so replacing it in the container changes both.
        return new HomeScreen(std::move(controller), {[&router](const QString& route) { router.go(route); },
                                                       AnimationSeams::system(),
                                                       {homeImagePictures(container), [&container](const QString& sha256) {
                                                            return container.read(secondaryPanelWallpaperImageBytesProvider(sha256)).value();
                                                        }},
                                                       &container.read(timerSourceProvider)});
    });
}

// The home notes page, "/home/notes", opening the note its "edit" names.
void addHomeNotesPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("HomeNotesScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        AppNotificationService notifications(container.read(appNotificationHostControllerProvider));
        // The service is captured by value, as the local is gone when a message comes. A captured
        // copy is const inside a lambda unless the lambda is `mutable`, and showError is called on
        // that copy.
        HomeNotesScreenSeams seams{[&router](const QString& route) { router.go(route); },
                                   [notifications](const QString& message) mutable { notifications.showError(message); },
                                   desktop, container.read(clockProvider)};
        // A missing "edit" stays nullopt, so the page can be opened without naming a note.
        return new HomeNotesScreen(std::make_unique<HomeDashboardSources>(container), std::move(seams),
                                   argument(page, QStringLiteral("edit")));
    });
}

// The home images page, "/home/images".
void addHomeImagesPage(PageFactory& pages, ProviderContainer& container, DesktopSeam& desktop) {
    // One picker serves every opening of the page. Unlike the holders that wait for a first
    // opening, it is made at once, because it needs only the desktop and nothing from the
    // container.
    auto picker = std::make_shared<DesktopFilePicker>(desktop);
    pages.add(QStringLiteral("HomeImagesScreen"), [&container, picker](const RoutePage&) -> QWidget* {
        AppNotificationService notifications(container.read(appNotificationHostControllerProvider));
        HomeImagesScreenSeams seams{{*picker, [notifications](const QString& message) mutable { notifications.showSuccess(message); },
                                     [notifications](const QString& message) mutable { notifications.showError(message); }},
                                    homeImagePictures(container),
                                    container.read(clockProvider)};
        return new HomeImagesScreen(std::make_unique<HomeDashboardSources>(container), std::move(seams));
    });
}

}  // namespace

// Returns the filled factory by value, and with it the shared holders, which live on in the makers
// after this function ends. The field input holder has to be made before the four calls that pass
// it on; forms, transit tables, records and the shop then share one set of field inputs.
PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    PageFactory pages;
    pages.add(QStringLiteral("StartupGateScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        OnboardingStateNotifier& onboarding = container.read(onboardingStateProvider);
        // The tutorial controller is given as a callback, so the container is asked for it only
        // when the gate needs it, and it is not built merely because the start page opened.
        auto controller = std::make_unique<StartupGateController>(
            onboarding, container.read(startupPreferencesProvider),
            [&container]() -> GuidedTutorialController& { return container.read(guidedTutorialControllerProvider); },
            [&router](const QString& route) { router.go(route); });
        // Onboarding is built by a second callback, when the gate page asks for it. The page
        // passes its gate controller in, so the callback need not refer to the unique_ptr, which
        // has been moved away by then.
        return new StartupGatePage(std::move(controller), [&container](StartupGateController& gate) -> QWidget* {
            AppNotificationHostController& notifications = container.read(appNotificationHostControllerProvider);
            OnboardingCollaborators collaborators{
                .onboarding = container.read(onboardingStateProvider),
                .locale = container.read(localeProvider),
                .theme = container.read(appThemeSettingsProvider),
                .wallpaper = container.read(secondaryPanelWallpaperProvider),
                .notifications = notifications,
                .installExampleClass = [&container] { return restoreBundledExampleClass(container); },
            };
            // Onboarding leaves through the gate rather than by calling the router itself. The
            // gate is captured by reference, so it must outlive the onboarding controller.
            auto flow = std::make_unique<OnboardingController>(
                collaborators, [&gate](const QString& location) { gate.leaveTo(location); });
            return new OnboardingScreen(std::move(flow), notifications);
        });
    });
    addClassPages(pages, container, router, desktop);
    // The field inputs' environment is made once, by the first page that shows fields.
    auto fieldInputs = std::make_shared<std::unique_ptr<ProgramFieldInputs>>();
    addFormPages(pages, container, router, desktop, fieldInputs);
    addTransitPages(pages, container, router, desktop, fieldInputs);
    addGroupPages(pages, container, router, desktop);
    addRecordPages(pages, container, router, desktop, fieldInputs);
    addHomePages(pages, container, router);
    addShopPages(pages, container, router, desktop, fieldInputs);
    addHomeNotesPage(pages, container, router, desktop);
    addHomeImagesPage(pages, container, desktop);
    addSettingsPages(pages, container, router, desktop);
    addSyncSettingsPage(pages, container, router, desktop);
    addArchivePages(pages, container, router, desktop);
    addAppInfoPages(pages, container, router, desktop);
    addAccountPages(pages, container, router, desktop);
    addProblemReportPage(pages, container, router, desktop);
    // Registered under RouterView's own constant, so the name here and the one the view declares
    // cannot drift apart. The target is worked out when the page asks for it, from the startup
    // preferences of that moment, so a change made since the page was opened counts.
    pages.add(RouterView::kFallbackPage, [&container, &router](const RoutePage&) -> QWidget* {
        return new NavigationFallbackPage(router, [&container] {
            return startupRouteForPreferences(container.read(startupPreferencesProvider).state());
        });
    });
    return pages;
}

// The returned function runs when a route fails, after this one has returned, so it keeps the
// container by reference and reads the error log from it only then. It passes on only the address
// of the failure, as text; anything else the failure carries is not logged here.
AppRouter::FailureLog navigationFailureLog(ProviderContainer& container) {
    return [&container](const RouteFailure& failure) {
        container.read(navigationErrorProvider).logError(failure.location.text());
    };
}

}  // namespace sk
