/*
 * Serves one template's page by subscribing to what it shows and passing each notice on as a
 * signal that carries no data. The page answers a signal by calling the matching getter, which
 * reads the container afresh.
 */
#include "state/forms/form_template_detail_sources.h"

#include "state/attachments/pending_field_attachments.h"
#include "state/fill/template_inline_fill_sources.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

struct FormTemplateDetailSources::Followed {
    explicit Followed(ProviderContainer& container) : providers(container), fill(container) {}
    ProviderContainer& providers;
    TemplateInlineFillSources fill;
    // Held only for their lifetime: the callbacks capture the outer object, so these must not
    // outlive it.
    ProviderSubscription formTemplate;
    ProviderSubscription linkIds;
};

FormTemplateDetailSources::FormTemplateDetailSources(ProviderContainer& providers, QString templateId, QObject* parent)
    : QObject(parent), templateId_(std::move(templateId)),
      followed_(std::make_unique<Followed>(providers)) {
    // Uses the member, since the parameter `templateId` has already been moved from.
    followed_->formTemplate =
        providers.listen(formTemplateStreamProvider(templateId_), [this] { Q_EMIT templateChanged(); });
    // This provider isn't keyed by template, so the signal can also come for another template's
    // links.
    followed_->linkIds = providers.listen(formConnectionLinkIdsProvider, [this] { Q_EMIT linkIdsChanged(); });
}

// Defined here because unique_ptr needs the complete Followed to delete it.
FormTemplateDetailSources::~FormTemplateDetailSources() = default;

AsyncValue<std::optional<FormTemplate>> FormTemplateDetailSources::formTemplate() const {
    return followed_->providers.read(formTemplateStreamProvider(templateId_)).value();
}

PendingFieldAttachmentsController& FormTemplateDetailSources::pendingAttachments() {
    return followed_->providers.read(pendingFieldAttachmentsControllerProvider);
}

QStringList FormTemplateDetailSources::linkIds() const {
    return followed_->providers.read(formConnectionLinkIdsProvider).value(templateId_);
}

TemplateInlineFillSources& FormTemplateDetailSources::fill() { return followed_->fill; }

}  // namespace sk
