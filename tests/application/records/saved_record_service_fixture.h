/*
 * Builds the saved-record service and what it needs on a real data layer, so that tests save,
 * attach and measure as the program does. buildServices() makes the objects in the order they need
 * each other, from the reference check up to the service, and reopen() takes them down in reverse
 * before building them again. The sizer stands between the composer and the exporter, so a test
 * can make measuring fail. The free functions supply small students, classes, fields and fills.
 */
#pragma once

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/data_layer_fixture.h"
#include "application/export/vasorec_exporter.h"
#include "application/records/saved_record_composition.h"
#include "application/records/saved_record_service.h"
#include "application/records/saved_record_sync_payload.h"

#include <QString>

#include <memory>

namespace sk::test {

// Measures as the program does until told to fail, as a package writer does on a full disk.
class SwitchablePackageSizer final : public RecordPackageSizer {
public:
    // When failing, the same error is answered once for each record, so the answers still match
    // the records by place.
    std::vector<Result<std::int64_t, ExportError>> packageSizesBytes(const QList<SavedRecord>& records) const override {
        if (!failing) return measured->packageSizesBytes(records);
        return std::vector<Result<std::int64_t, ExportError>>(std::size_t(records.size()),
                                                              Failure{ExportError::fileCreation("disk full")});
    }
    // The qualified call takes the base class's way of starting, past the exporter, which would
    // really measure.
    PendingSizes startPackageSizes(const QList<SavedRecord>& records) const override {
        return failing ? RecordPackageSizer::startPackageSizes(records) : measured->startPackageSizes(records);
    }
    bool failing = false;
    std::unique_ptr<VasoRecExporter> measured;  // over the fixture's attachment store
};

// The saved-record service as the program builds it, over the data layer of DataLayerFixture in
// its temporary folder, with the attachment store beside the store files. reopen() stands for a
// restart of the program: everything is built again over the same folder.
class SavedRecordServiceFixture : public DataLayerFixture {
protected:
    SavedRecordServiceFixture() { buildServices(); }

    void reopen() {
        // Users go before what they were built from: the service first, the layer and its store
        // last. The sizer itself stays, so its failing flag outlives a reopening.
        service.reset();
        composer.reset();
        sizer.measured.reset();
        attachments.reset();
        references.reset();
        activity.reset();
        usage.reset();
        outbox.reset();
        layer.reset();
        store.reset();
        store = std::make_unique<borv::BorvImpl>(files);
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, outboxIds, clock);
        usage = std::make_unique<UsageStatsService>(layer->usageStats(), outboxIds, clock);
        activity = std::make_unique<ActivityLogService>(layer->activityLog(), *outbox, outboxIds, clock);
        // storedPayloads is not rebuilt here, so it has to be handed the new objects, the old ones
        // being destroyed; buildServices() does the same for the record service.
        storedPayloads.add(ActivityLogService::kDocumentKind, *activity);
        buildServices();
    }

    QString attachmentFolder() const { return QString::fromStdString((home.path() / "data").string()); }

    // Uses EXPECT because ASSERT cannot return from a function with a result. After a failed save
    // the test goes on with an empty record.
    SavedRecord saved(const SavedRecordFill& fill) {
        auto result = service->createSavedRecord(fill);
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : SavedRecord{};
    }

    // Reads past the service, so a test can see a deleted record too; the id has to be in the
    // store.
    SavedRecord stored(const QString& id) { return layer->savedRecords().getByIdIncludingDeleted(id).value(); }

    SwitchablePackageSizer sizer;
    // Declared in building order, because members are destroyed in reverse: the service goes
    // before the composer, and the attachments before the reference check.
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<SavedRecordComposer> composer;
    std::unique_ptr<SavedRecordService> service;

private:
    void buildServices() {
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                          *references, attachmentFolder(), outboxIds, clock);
        sizer.measured = std::make_unique<VasoRecExporter>(*attachments, clock);
        composer = std::make_unique<SavedRecordComposer>(layer->groups(), *attachments, sizer, clock, ids);
        service = std::make_unique<SavedRecordService>(layer->savedRecords(), *composer, *outbox, clock, usage.get());
        storedPayloads.add(kSavedRecordEntityKind, *service);
    }
};

inline Student studentNamed(const QString& id, const QString& name) {
    Student student;
    student.id = id;
    student.classGroupId = "c1";
    student.displayName = name;
    student.studentCode = "A-" + id;
    student.color = 0xFF112233;
    student.defaultColorValue = 0xFF445566;
    return student;
}

inline ClassGroup recordClassNamed(const QString& name) {
    ClassGroup classGroup;
    classGroup.id = "c1";
    classGroup.name = name;
    return classGroup;
}

inline FormField fieldOf(const QString& id, FormFieldType type, std::optional<QString> label = std::nullopt,
                         Json options = Json::object()) {
    FormField field;
    field.id = id;
    field.type = type;
    field.label = std::move(label);
    field.options = std::move(options);
    return field;
}

// A fill of the template for class "5A" with two students, each with a value of "f1".
inline SavedRecordFill fillOf(FormTemplate formTemplate) {
    SavedRecordFill fill;
    fill.formTemplate = std::move(formTemplate);
    fill.classGroup = recordClassNamed("5A");
    // The ids are the keys of the values below, and the template needs a field f1 for those values
    // to belong to.
    fill.students = {studentNamed("s1", "Ali"), studentNamed("s2", "Siti")};
    fill.values.valuesByStudentId = Json::parse(R"({"s1":{"f1":"yes"},"s2":{"f1":"no"}})");
    return fill;
}

}  // namespace sk::test
