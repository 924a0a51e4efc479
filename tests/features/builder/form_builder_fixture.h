/*
 * Gives builder tests a real controller and real services in which the outside world is scripted.
 * Time and frames move only when a test moves them, prompts answer from plain fields and note what
 * was asked, and routes, saved ids and notifications end up in string lists. One repository
 * wrapper can make template listings fail, but it is handed only to the dependency lookup, so the
 * template service goes on working while that lookup fails. Builders hold callbacks into the
 * fixture and must not outlive it.
 */
#pragma once

#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_service.h"
#include "features/builder/form_builder_controller.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/frame/manual_post_frame_scheduler.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/manual_timer_source.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace sk::test {

// The template store as the dependency lookup sees it: the real one, whose listing fails while
// `failListing` is set.
class ListingFailingTemplates final : public FormTemplateRepository {
public:
    // Keeps a reference and does not own the repository, which has to outlive this object.
    explicit ListingFailingTemplates(FormTemplateRepository& real) : real_(real) {}
    // Looked at on each listing call, so a test can switch it on and off while a builder is open.
    bool failListing = false;

    Result<FormTemplate, RepositoryError> create(const FormTemplate& t) override { return real_.create(t); }
    Result<FormTemplate, RepositoryError> update(const FormTemplate& t) override { return real_.update(t); }
    Result<FormTemplate, RepositoryError> getById(const QString& id) override { return real_.getById(id); }
    Result<FormTemplate, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        return real_.getByIdIncludingDeleted(id);
    }
    // The three listings go through listed() and so obey the flag; lookups by id, writes and
    // watches reach the real store whatever it says.
    Result<Templates, RepositoryError> getAll() override { return listed(real_.getAll()); }
    Result<Templates, RepositoryError> getAllIncludingArchived() override {
        return listed(real_.getAllIncludingArchived());
    }
    Result<Templates, RepositoryError> getAllIncludingDeleted() override {
        return listed(real_.getAllIncludingDeleted());
    }
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return real_.deleteById(id); }
    Result<FormTemplate, RepositoryError> archive(const QString& id) override { return real_.archive(id); }
    Result<FormTemplate, RepositoryError> unarchive(const QString& id) override { return real_.unarchive(id); }
    WatchStream<Templates> watchAll() override { return real_.watchAll(); }
    WatchStream<Templates> watchAllIncludingArchived() override { return real_.watchAllIncludingArchived(); }
    WatchStream<std::optional<FormTemplate>> watchById(const QString& id) override { return real_.watchById(id); }
    Result<Unit, RepositoryError> clearAll() override { return real_.clearAll(); }

private:
    // The real listing has already run when this is called; with the flag set, its result is
    // dropped and a storage error is returned in its place.
    Result<Templates, RepositoryError> listed(Result<Templates, RepositoryError> real) const {
        if (failListing) return Failure(RepositoryError(RepositoryError::storageError, "listing"));
        return real;
    }
    FormTemplateRepository& real_;
};

// What the screen would answer, as a test sets it, with every question noted in order.
struct RecordedPrompts final : FormBuilderPrompts {
    // The question is noted before the callback runs, so anything the callback causes to be asked
    // comes after "commit" in the list.
    void commitPendingFieldEdits() override {
        asked << "commit";
        // The callback is optional, and calling an empty std::function would throw.
        if (onCommit) onCommit();
    }
    void showInputProblems() override { asked << "inputProblems"; }
    bool confirmDiscardChanges() override {
        asked << "unsavedChanges";
        return discard;
    }
    bool confirmDeleteField() override {
        asked << "deleteField";
        return deleteAnswer;
    }
    void showSaveBlocked(const std::vector<FormTemplateDependencyUsage>& usages) override {
        asked << "saveBlocked";
        // A copy, so a test can read the usages after the call that reported them has returned.
        blocked = usages;
    }
    void showLinkLimit() override { asked << "linkLimit"; }

    std::function<void()> onCommit;  // what the field cards still had to hand over
    // The two defaults differ: leaving with unsaved changes is refused until a test allows it,
    // while deleting a field is agreed to.
    bool discard = false;
    bool deleteAnswer = true;
    QStringList asked;
    std::vector<FormTemplateDependencyUsage> blocked;
};

// A form builder controller over the real services of a fresh data layer, with time, frames,
// routes and the notifications shown recorded.
class FormBuilderFixture : public ProviderGraphFixture {
protected:
    FormBuilderFixture() {
        // Each active notification is noted and dismissed at once, so that it does not stay in the
        // way of the next. A message equal to the last one noted is not added again, as the host
        // may report a change more than once for the same notification; after shown.clear() the
        // same text is noted anew.
        QObject::connect(&notifications(), &AppNotificationHostController::changed, &notifications(), [this] {
            const auto& active = notifications().state().active;
            if (active && (shown.isEmpty() || shown.last() != active->request.message)) {
                shown << active->request.message;
                notifications().dismiss(active->id);
            }
        });
    }

    // Started, unless a screen starts it.
    std::unique_ptr<FormBuilderController> makeController(std::optional<QString> templateId = std::nullopt,
                                                          bool start = true) {
        // The values are given by position, so their order has to follow the members of the
        // struct. The two lambdas capture the fixture, one noting routes and the other the ids of
        // saved templates.
        FormBuilderCollaborators collaborators{templates(),
                                               dependencies,
                                               container->read(classSelectorRecordsCompilerServiceProvider),
                                               container->read(formTemplatesStreamProvider),
                                               tracker(),
                                               outline(),
                                               notifications(),
                                               timers,
                                               clock,
                                               frames,
                                               [this](const QString& route) { routes << route; },
                                               [this](const QString& id) { saved << id; },
                                               container->read(attachmentProcessingServiceProvider),
                                               container->read(formNoteAssetServiceProvider),
                                               container->read(customHeaderAssetServiceProvider),
                                               ids};
        auto made = std::make_unique<FormBuilderController>(std::move(collaborators), std::move(templateId));
        // With start false the controller is returned untouched, for a screen that will start it
        // itself.
        if (start) made->start();
        return made;
    }
    // A stored form, loaded: its splash over.
    std::unique_ptr<FormBuilderController> openStored(const QString& id) {
        auto made = makeController(id);
        // Frames and time stand still by themselves here, so the end of a frame and then the
        // splash's minimum time are both played by hand.
        frames.endFrame();
        timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
        return made;
    }

    FormTemplateService& templates() { return container->read(formTemplateServiceProvider); }
    AttachmentProcessingTracker& tracker() { return container->read(attachmentProcessingTrackerProvider); }
    FormSubpagePanelRegistryNotifier& outline() { return container->read(formSubpagePanelRegistryProvider); }
    AppNotificationHostController& notifications() { return container->read(appNotificationHostControllerProvider); }
    // Reads the store anew on each call and returns a list of its own, so an earlier result does
    // not change with a later save.
    std::vector<FormTemplate> storedTemplates() { return templates().getAllFormTemplates().value(); }

    // A stored form of the title with text fields of these labels.
    FormTemplate storeForm(const QString& title, const QStringList& labels = {"Name"}) {
        // Goes through the template service and not straight to the repository, so it counts as an
        // ordinary save of another form.
        CreateFormTemplateInput input;
        input.title = title;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            FormField field;
            // Ids count from 1 and orders from 0: the labels Name and Class give f1 with order 0
            // and f2 with order 1.
            field.id = QStringLiteral("f%1").arg(i + 1);
            field.label = labels[i];
            field.order = i;
            input.fields << field;
        }
        const auto created = templates().createFormTemplate(input);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(created.isSuccess());
        return created.value();
    }

    // Members are built in the order they are declared, so listing has to stay above dependencies,
    // which takes it by reference. The container and the clock belong to the base class and are
    // ready before either.
    ListingFailingTemplates listing{container->read(formTemplateRepositoryProvider)};
    FormTemplateDependencyService dependencies{listing, container->read(classSelectorRecordsCompilerServiceProvider)};
    // Built on the same clock that the builder is given, so timers and timestamps share one time.
    ManualTimerSource timers{clock};
    ManualPostFrameScheduler frames;
    RecordedPrompts prompts;
    // These lists only grow during a test; one that checks several cases in a loop clears the list
    // it compares.
    QStringList routes;
    QStringList saved;
    QStringList shown;
};

}  // namespace sk::test
