#pragma once

#include "application/records/saved_record_reuse_payload.h"
#include "domain/entities/class_group.h"
#include "state/providers/kit/value_notifier.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace sk {

class AttachmentProcessingTracker;
class FormSubpagePanelRegistryNotifier;
class InlineFillCommonFieldViewNotifier;
class InlineFillController;
class InlineFillPdfPreviewController;
class ProviderContainer;
class TimerSource;

// What the paged fill of a form reads of the program: the one fill session, its PDF preview (kept
// while the sources live), the outline registry, the saved-record intent, the image and file work
// in progress, each common field's view and the students of the chosen class. Made by the
// program's wiring (or a test host) over the provider container, so that the view never sees the
// container. The references stay valid while the sources live. Main thread only.
class TemplateInlineFillSources final : public QObject {
    Q_OBJECT
public:
    // `providers` must outlive the sources.
    explicit TemplateInlineFillSources(ProviderContainer& providers, QObject* parent = nullptr);
    ~TemplateInlineFillSources() override;

    InlineFillController& fill();
    InlineFillPdfPreviewController& preview();
    FormSubpagePanelRegistryNotifier& outline();
    ValueNotifier<std::optional<SavedRecordReusePayload>>& reuseIntent();
    const AttachmentProcessingTracker& processing();
    TimerSource& timers();
    InlineFillCommonFieldViewNotifier& commonFieldView(const QString& fieldId);
    // The chosen class's students as far as they are loaded (none without a class); followed from
    // the first call, `studentsChanged` after each change.
    QList<Student> studentsOfChosenClass();

signals:
    void studentsChanged();

private:
    class Follows;
    ProviderContainer& providers_;
    std::unique_ptr<Follows> follows_;
};

}  // namespace sk
