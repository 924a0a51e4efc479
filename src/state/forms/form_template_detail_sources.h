#pragma once

#include "domain/entities/form_template.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace sk {

class PendingFieldAttachmentsController;
class ProviderContainer;
class TemplateInlineFillSources;

// What the template page reads of the program: the template as its stream delivers it (archived
// ones too; none once it is missing or deleted), the placeholders of attachments still being
// prepared, the template's Link IDs, and what its fill view reads. Followed for as long as this object lives; made by the
// program's wiring over the provider container, so that the page never sees the container. Main
// thread only; the container must outlive this object.
class FormTemplateDetailSources final : public QObject {
    Q_OBJECT
public:
    FormTemplateDetailSources(ProviderContainer& providers, QString templateId, QObject* parent = nullptr);
    ~FormTemplateDetailSources() override;

    const QString& templateId() const { return templateId_; }
    // Loading until the stream's first result; then the template or none, or the stream's error.
    AsyncValue<std::optional<FormTemplate>> formTemplate() const;
    PendingFieldAttachmentsController& pendingAttachments();
    // The template's Link IDs, sorted; empty while they load or when it has none.
    QStringList linkIds() const;
    TemplateInlineFillSources& fill();

signals:
    void templateChanged();
    void linkIdsChanged();

private:
    struct Followed;
    QString templateId_;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
