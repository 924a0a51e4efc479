#pragma once

#include "application/export/scripted_export_platform.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/switchable_attachment_links.h"
#include "state/fill/fill_templates.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/service_providers.h"
#include "support/fake_platform_directories.h"
#include "support/fixed_uuid_source.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace sk::test {

// The drafts of the store, counting writes, with failures and a hook inside a write on demand.
class WatchedDrafts final : public FormDraftRepository {
public:
    explicit WatchedDrafts(FormDraftRepository& real) : real_(real) {}

    int saves = 0;
    int deletes = 0;
    bool failReads = false;
    bool failDeletes = false;
    std::function<void()> duringSave;  // runs inside the write, before it is stored

    Result<std::optional<FormDraft>, RepositoryError> getByTemplateId(const QString& templateId) override {
        if (failReads) return Failure(RepositoryError(RepositoryError::storageError, "damaged frame"));
        return real_.getByTemplateId(templateId);
    }
    Result<FormDraft, RepositoryError> save(FormDraft draft) override {
        ++saves;
        if (duringSave) std::exchange(duringSave, nullptr)();
        return real_.save(std::move(draft));
    }
    Result<Unit, RepositoryError> deleteByTemplateId(const QString& templateId) override {
        ++deletes;
        if (failDeletes) return Failure(RepositoryError(RepositoryError::storageError, "disk full"));
        return real_.deleteByTemplateId(templateId);
    }
    Result<std::vector<FormDraft>, RepositoryError> getAll() override { return real_.getAll(); }

private:
    FormDraftRepository& real_;
};

// The fill session over a data layer in a fresh home folder, on manual time, with the store's
// drafts and links watched.
class InlineFillFixture : public ::testing::Test {
protected:
    InlineFillFixture() { open(); }
    ~InlineFillFixture() override { close(); }

    void open() {
        store = std::make_unique<borv::BorvImpl>();
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
        drafts.emplace(layer->formDrafts());
        links.emplace(layer->attachmentLinks());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            formDraftRepositoryProvider.overrideWith(*drafts),
            attachmentLinkRepositoryProvider.overrideWith(*links), statisticsChartCaptureProvider.overrideWith(charts)});
    }
    void close() {
        container.reset();
        links.reset();
        drafts.reset();
        layer.reset();
        store.reset();
    }
    // The program closed and started again over the same folder.
    void reopen() {
        close();
        open();
    }

    InlineFillController& fill() { return container->read(inlineFillControllerProvider); }
    const InlineFillState& state() { return fill().state(); }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }

    // Runs the queued steps, and waits for background work while `done` does not hold yet.
    template <class Done>
    static bool settleUntil(Done done) {
        const QDeadlineTimer deadline(10'000);
        QCoreApplication::processEvents();
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return done();
    }
    // The session's loading finished.
    bool settle() {
        return settleUntil(
            [this] { return state().hasDraftLoaded && state().hasAttachmentDraftInitialized; });
    }
    // The attachment draft was matched again (after a cleared draft or an intent).
    bool settleAttachments() {
        return settleUntil([this] { return state().hasAttachmentDraftInitialized; });
    }

    // The draft record's links of the field, in link order.
    QStringList draftLinkNames(const QString& fieldId) {
        QStringList names;
        const auto stored = attachments().getAttachmentsForField(fieldId, state().attachmentDraftRecordId());
        EXPECT_TRUE(stored.isSuccess());
        if (stored.isSuccess()) {
            for (const AttachmentWithBlob& attachment : stored.value())
                names << attachment.link.originalFilename.value_or(QString());
        }
        return names;
    }

    // The session filling the template, loaded.
    void start(const FormTemplate& formTemplate) {
        fill().setTemplate(formTemplate);
        ASSERT_TRUE(settle());
    }

    // Stores a draft of the template as a fill of it left it.
    void storeDraft(const QString& templateId, Json commonValues, std::optional<QString> classId = std::nullopt,
                    Json valuesByStudentId = Json::object()) {
        FormDraft draft;
        draft.templateId = templateId;
        draft.selectedClassId = std::move(classId);
        draft.commonValues = std::move(commonValues);
        draft.valuesByStudentId = std::move(valuesByStudentId);
        draft.updatedAt = clock.now();
        ASSERT_TRUE(layer->formDrafts().save(draft).isSuccess());
    }

    // Stores a class and its students, the last `inactive` of them inactive; answers their ids.
    QStringList storeClass(const QString& classId, int count, int inactive = 0) {
        const auto created =
            container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = classId});
        EXPECT_TRUE(created.isSuccess());
        QStringList studentIds;
        for (int index = 0; index < count; ++index) {
            const auto student = container->read(studentServiceProvider)
                                     .createStudent({.classGroupId = classId,
                                                     .displayName = QStringLiteral("Student %1").arg(index),
                                                     .isActive = index < count - inactive});
            EXPECT_TRUE(student.isSuccess());
            if (student.isSuccess()) studentIds << student.value().id;
        }
        return studentIds;
    }

    TempDir home;
    FakePlatformDirectories platform = FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    ManualClock clock;
    ManualTimerSource timers{clock};
    FixedUuidSource ids;
    test::ScriptedChartCapture charts;  // the PDF preview's charts
    std::unique_ptr<borv::BorvImpl> store;
    std::unique_ptr<DataLayer> layer;
    std::optional<WatchedDrafts> drafts;
    std::optional<SwitchableLinks> links;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace sk::test
