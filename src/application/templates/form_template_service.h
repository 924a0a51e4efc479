#pragma once

#include "application/assets/custom_header_asset_service.h"
#include "application/assets/form_note_asset_service.h"
#include "application/errors/follow_up_steps.h"
#include "application/links/connection_link_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/templates/form_template_error.h"
#include "application/templates/form_template_inputs.h"
#include "application/templates/template_asset_cleanup.h"
#include "application/templates/template_field_preparation.h"
#include "application/usage/usage_stats_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/common/watch_stream.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "domain/common/result.h"
#include "domain/entities/form_note.h"
#include "domain/entities/form_template.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// What the template service works without: each step that needs one is skipped when it is absent.
// Whatever is given must outlive the service.
struct FormTemplateServiceCollaborators {
    ConnectionLinkService* links = nullptr;                   // Link-ID capacity and synchronisation
    const CustomHeaderAssetService* headerImages = nullptr;  // clean-up of custom header images
    const FormNoteAssetService* noteImages = nullptr;        // clean-up of form note images
    UsageStatsService* usage = nullptr;                      // usage counting
    SavedRecordRepository* records = nullptr;                // their snapshots keep images from the clean-ups
};

// The one writer of form templates. Every save checks and normalises its input first and writes
// nothing when a check fails: the title is trimmed and 1 to 200 UTF-16 code units; a code is
// trimmed, upper-cased and at most 3 of "A"-"Z", "0"-"9" and "-", and a blank one is made from the
// title (generateFormCode); the header and footer images are at most 2,097,152 bytes; paddings
// are limited to 5..50 px, divider lengths to 35..100 % and the one-line export height to
// 35.0..55.0 pt; fields that draw on a group are frozen with a snapshot of the live group
// (TemplateFieldPreparation); the template must pass its own checks; and a save that would need a
// 261st Link ID is refused with `connectionLinkLimitReached`.
//
// After every write the store took, in this order: the template is queued in the outbox (kind
// "form_template", the payload of formTemplateSyncPayload of the template as stored), the Link IDs
// are synchronised, orphaned header and note images are removed (creates, updates and deletes)
// and the usage statistics count the action. The write decides the answer: once the store has
// the template the call succeeds, and a step after it that fails (the outbox, the Link IDs, a
// clean-up) leaves a warning in the log while the later steps still run (see FollowUpSteps), so
// that a caller that retries on an error never makes a second template.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class FormTemplateService {
public:
    static constexpr qsizetype kMaxTitleLength = 200;

    FormTemplateService(FormTemplateRepository& templates, GroupRepository& groups, OnlineSyncOutboxService& outbox,
                        UuidSource& ids, const Clock& clock, FormTemplateServiceCollaborators optional = {});

    // Stores a new template: a new id, version 1, not archived, no author device, the author
    // "Anonymous" when none is given, the description trimmed (blank stays an empty text), the
    // header (footer) enabled when any of its three flags is, one `created` revision "Created
    // form", created and updated now (UTC).
    Result<FormTemplate, FormTemplateError> createFormTemplate(const CreateFormTemplateInput& input);

    // Stores the builder's changes over the live template (see UpdateFormTemplateInput): the
    // version rises by one and an `edited` revision "Saved changes" is appended to the effective
    // history (a template stored without history first gains its synthesised created revision);
    // its author is the given, else the stored author name, "Anonymous" when none or cleared.
    // The input checks run before the lookup, so a bad title is reported even for an unknown id;
    // a failed lookup is always `notFound`. Archived templates can be updated.
    Result<FormTemplate, FormTemplateError> updateFormTemplate(const UpdateFormTemplateInput& input);

    // Stores a copy of the live template under a new id, titled "<title> (Copy)" (the source title
    // cut so that the copy's title stays within 200), with the source's code, fields and field
    // ids, version 1, unpinned, unarchived, image picking switched off, and one `created` revision
    // "Duplicated from <source title>". No image clean-up.
    Result<FormTemplate, FormTemplateError> duplicateFormTemplate(const QString& templateId);

    // Flips the pinned flag of the live template; the version stays, the store stamps the update
    // time. No Link-ID synchronisation, clean-up or count.
    Result<FormTemplate, FormTemplateError> togglePinned(const QString& templateId);

    // Sets or clears the archived flag; archived templates keep their Link IDs.
    Result<FormTemplate, FormTemplateError> archiveFormTemplate(const QString& templateId);
    Result<FormTemplate, FormTemplateError> unarchiveFormTemplate(const QString& templateId);

    // Soft-deletes the live template and queues its deletion; `notFound` for a missing or deleted
    // one. Dependencies are not looked at (FormTemplateDependencyService answers those), and saved
    // records keep their own snapshots.
    Result<Unit, FormTemplateError> deleteFormTemplate(const QString& templateId);

    // The live template, archived or not.
    Result<FormTemplate, FormTemplateError> getFormTemplate(const QString& templateId);
    // The live templates that are not archived: pinned first, then by title ignoring case.
    Result<std::vector<FormTemplate>, FormTemplateError> getAllFormTemplates();
    // The live templates (with the archived ones when asked), again after every change.
    WatchStream<std::vector<FormTemplate>> watchAllFormTemplates(bool includeArchived = false);
    // The live template, or none, again after every change of it.
    WatchStream<std::optional<FormTemplate>> watchFormTemplate(const QString& templateId);

    // Remove the header or note image files that no template (deleted ones included) and no saved
    // record's snapshot names any more; nothing happens
    // without the image service or when the templates cannot be read. The form builder also calls
    // them when it discards unsaved images. `storageError` when files cannot be removed.
    Result<Unit, FormTemplateError> cleanupOrphanedCustomHeaderAssets();
    Result<Unit, FormTemplateError> cleanupOrphanedFormNoteAssets();

    // The Form Note images of a working copy that is open but not saved (a form builder's, under
    // a key of its own): every clean-up spares them until the holder releases them, so a save of
    // another form never deletes what an open builder has picked. A new hold replaces the
    // holder's last one.
    void holdFormNoteImages(const QString& holder, const FormNote& note);
    // The same for the custom header images of a working copy; released with its Form Note images.
    void holdCustomHeaderImages(const QString& holder, const CustomHeaderSettings& header);
    void releaseFormNoteImages(const QString& holder);

    // The code a template without one shows: see generateShortCode, with the fallback "FRM". A
    // generated code always passes the code check.
    static QString generateFormCode(const QString& title);

private:
    Result<QString, FormTemplateError> checkedTitle(const QString& title) const;
    // The given code normalised and checked, or the one made from the checked title.
    Result<QString, FormTemplateError> checkedCode(const std::optional<QString>& code, const QString& title) const;
    FormTemplateRevision revision(const std::optional<QString>& authorDeviceId, const QString& authorName,
                                  FormTemplateRevisionKind kind, const Timestamp& time, std::int64_t version,
                                  const std::optional<QString>& summary = std::nullopt) const;

    Result<Unit, FormTemplateError> ensureLinkCapacity(const QList<FormField>& fields, const QString& templateId);

    // The steps after a write; each is skipped without its collaborator, and a failure is a
    // warning of `steps`.
    FollowUpSteps followUps(const char* operation, const QString& templateId) const;
    void queueUpsert(const FollowUpSteps& steps, const FormTemplate& stored);
    void syncLinks(const FollowUpSteps& steps, const QList<FormField>& fields, const QString& templateId);
    void syncAllLinks(const FollowUpSteps& steps);
    void cleanupOrphanedAssets(const FollowUpSteps& steps);
    TemplateImageOwners imageOwners() const;
    TemplateImageNames heldFormNoteImages() const;
    TemplateImageNames heldCustomHeaderImages() const;
    // The follow-ups of a create or an update: queue, Link IDs of the fields, image clean-ups.
    void afterSave(const FollowUpSteps& steps, const FormTemplate& stored);
    // Queues the archived or restored template, synchronises every Link ID and counts it.
    Result<FormTemplate, FormTemplateError> afterArchiveChange(const char* operation,
                                                               const Result<FormTemplate, RepositoryError>& written,
                                                               bool archived);

    FormTemplateRepository& templates_;
    TemplateFieldPreparation fieldPreparation_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    FormTemplateServiceCollaborators optional_;
    QHash<QString, FormNote> heldNotes_;
    QHash<QString, CustomHeaderSettings> heldHeaders_;
};

}  // namespace sk
