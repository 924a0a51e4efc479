/*
 * Looks up each service in the provider container at the moment it is asked for, and keeps no
 * pointers of its own to them. What it does hold are subscriptions: one on the preview from
 * construction on, and one on the students of a single class, begun on demand and replaced when
 * another class is chosen.
 */
#include "state/fill/template_inline_fill_sources.h"

#include "state/attachments/attachment_processing_tracker.h"
#include "state/fill/inline_fill_common_field_view.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/records/saved_record_reuse_intent.h"

namespace sk {

// The subscriptions that keep the preview and the students followed.
class TemplateInlineFillSources::Follows {
public:
    ProviderSubscription preview;
    // Names the class that `students` listens to; the two are set together.
    std::optional<QString> studentsClassId;
    std::optional<ProviderSubscription> students;
};

TemplateInlineFillSources::TemplateInlineFillSources(ProviderContainer& providers, QObject* parent)
    : QObject(parent), providers_(providers), follows_(std::make_unique<Follows>()) {
    // The callback is empty because only the subscription matters: it keeps the preview in use
    // between calls of preview().
    follows_->preview = providers_.listen(inlineFillPdfPreviewProvider, [] {});
}

// Defined here, where Follows is complete, because unique_ptr needs the full type to delete it.
TemplateInlineFillSources::~TemplateInlineFillSources() = default;

InlineFillController& TemplateInlineFillSources::fill() { return providers_.read(inlineFillControllerProvider); }

InlineFillPdfPreviewController& TemplateInlineFillSources::preview() {
    return providers_.read(inlineFillPdfPreviewProvider);
}

FormSubpagePanelRegistryNotifier& TemplateInlineFillSources::outline() {
    return providers_.read(formSubpagePanelRegistryProvider);
}

ValueNotifier<std::optional<SavedRecordReusePayload>>& TemplateInlineFillSources::reuseIntent() {
    return providers_.read(savedRecordReuseIntentProvider);
}

const AttachmentProcessingTracker& TemplateInlineFillSources::processing() {
    return providers_.read(attachmentProcessingTrackerProvider);
}

TimerSource& TemplateInlineFillSources::timers() { return providers_.read(timerSourceProvider); }

InlineFillCommonFieldViewNotifier& TemplateInlineFillSources::commonFieldView(const QString& fieldId) {
    return providers_.read(inlineFillCommonFieldViewProvider(fieldId));
}

QList<Student> TemplateInlineFillSources::studentsOfChosenClass() {
    const std::optional<QString> classId = fill().state().selectedClassId;
    if (!classId) return {};
    const auto& provider = studentsStreamProvider(*classId);
    // The stored id starts out empty, so the first chosen class always differs and starts the
    // listening. Later calls for the same class keep the subscription, and a different class
    // replaces it.
    if (follows_->studentsClassId != classId) {
        follows_->students = providers_.listen(provider, [this] { Q_EMIT studentsChanged(); });
        follows_->studentsClassId = classId;
    }
    const AsyncValue<std::vector<Student>>& students = providers_.read(provider).value();
    // Students not loaded yet give the same empty list as no chosen class.
    if (!students.hasData()) return {};
    return QList<Student>(students.data().begin(), students.data().end());
}

}  // namespace sk
