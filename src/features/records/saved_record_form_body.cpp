/*
 * Builds the locked form of a saved record entirely in the constructor. The record is copied into
 * a few callbacks, which a SharedFormBody uses to fill the fields taken from that record. The
 * custom header, when shown, and the form read plain values through one common lookup, while class
 * selectors, statistics and fields lists come from their own builders. The header is added to the
 * layout before the form, so it stands on top.
 */
#include "features/records/saved_record_form_body.h"

#include "domain/entities/record_common_value.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/fields_list/fields_list_host_views.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/records/saved_record_detail_texts.h"
#include "state/fill/class_selector_sources.h"
#include "state/records/saved_record_readiness.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/tutorials/guided_tutorial_target.h"

#include <QVBoxLayout>

namespace sk {
namespace {

// A JSON null becomes no value at all, so the header and the form meet one kind of missing answer
// instead of two.
std::optional<Json> recordValue(const SavedRecord& record, const FormField& field) {
    Json value = resolveCommonFieldValueFromRecord(record, field.id);
    if (value.is_null()) return std::nullopt;
    return value;
}

}  // namespace

SavedRecordFormBody::SavedRecordFormBody(const SavedRecord& record, SavedRecordFormBodySeams seams, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    // Captures the record by copy, because the callbacks made from it are kept after the
    // constructor returns, when the caller's reference may be gone.
    const auto lookup = [record](const FormField& field) { return recordValue(record, field); };
    // Both switches count: with headerEnabled on and customHeaderEnabled off, no header is made
    // and the form comes first.
    if (snapshot.headerEnabled && snapshot.customHeaderEnabled) {
        auto* header = new CustomHeaderSection(seams.environment, seams.headerImages, this);
        CustomHeaderSectionArgs args;
        args.settings = snapshot.customHeaderSettings;
        args.mode = FieldDisplayMode::locked;
        args.recordId = record.id;
        args.valueResolver = lookup;
        header->showHeader(std::move(args));
        layout->addWidget(header);
    }

    // Worked out once and captured below, so each class selector lists the same students. The
    // statistics builder counts over record.students instead.
    const QList<Student> students = lockedStudentsFromRecord(record);
    SharedFormFieldHostViews views;
    views.classSelectorBuilder = [record, students, seams](const FormField& field, int ordinal) -> QWidget* {
        ClassSelectorBlockArgs args;
        args.field = field;
        args.label = field.label.value_or(QString());
        args.className = record.classSnapshot ? std::optional(record.classSnapshot->name) : std::nullopt;
        args.students = students;
        args.studentValues = record.valuesByStudentId;
        args.studentNotes = record.notesByStudentId;
        args.commonValues = record.commonValues;
        args.attachmentRecordId = record.id;
        args.ordinal = ordinal;
        // The sources factory is called for each block, so no two class selectors are handed the
        // result of the same call.
        return new ClassSelectorBlock(std::move(args), seams.classSelectorSources(), seams.environment, seams.compiler);
    };
    views.statisticsBuilder = [record](const FormField& field, int ordinal) -> QWidget* {
        return new StatisticsFieldBlock(field, StatisticsFieldBlock::inputsOfRecord(record, record.students), ordinal);
    };
    views.fieldsListBuilder = lockedFieldsListBuilder(lookup, record.id, seams.environment);

    SharedFormBodyArgs args;
    args.fields = savedRecordFormFields(record);
    args.mode = FieldDisplayMode::locked;
    args.templateId = record.templateRefId;
    args.recordEntryId = record.id;
    args.valueForField = lookup;
    // All three builders must be set before this move; changing views afterwards would not reach
    // the form.
    args.hostViews = std::move(views);
    args.animateEntrance = true;
    body_ = new SharedFormBody(std::move(args), seams.environment, this, seams.animation);
    body_->setObjectName(QStringLiteral("SavedRecordFields"));
    // Where the guided tour would show the record's fields.
    layout->addWidget(new GuidedTutorialTarget(body_, SavedRecordDetailTexts::recordDetails()));
}

}  // namespace sk
