/*
 * Carries out the drawer's actions on the record handed in. Creating a form or class first looks
 * for matches, then asks, then calls the service; archiving, restoring and deleting start with the
 * question. A refused question ends the action with nothing changed, and a service failure shows
 * an error and stays on the page. Navigation is the last step wherever it happens, since leaving
 * the page may delete this object.
 */
#include "features/records/saved_record_details_actions.h"

#include "application/records/record_template_reconstruction_service.h"
#include "application/records/saved_record_service.h"
#include "core/logging/log.h"
#include "domain/text/title_format.h"
#include "features/records/saved_record_detail_texts.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>

namespace sk {
namespace {
const QString kReuseLog = QStringLiteral("SavedRecordReuse");
}  // namespace

SavedRecordDetailsActions::SavedRecordDetailsActions(Collaborators collaborators, QObject* parent)
    : QObject(parent), services_(std::move(collaborators)) {}

// Asks nothing and changes nothing itself: a record with id 42 leads to "/records/42/edit".
void SavedRecordDetailsActions::editRecord(const SavedRecord& record) {
    log(QStringLiteral("Edit Record tapped for record ") + record.id + QStringLiteral(" (template=") +
            formatTemplateSnapshotTitle(record.templateSnapshot) + QStringLiteral(") using direct saved-record edit"),
        kReuseLog);
    services_.navigate(QStringLiteral("/records/") + record.id + QStringLiteral("/edit"));
}

void SavedRecordDetailsActions::logReuseTapped(const SavedRecord& record) {
    log(QStringLiteral("Reuse Data in Form tapped for record ") + record.id + QStringLiteral(" (template=") +
            formatTemplateSnapshotTitle(record.templateSnapshot) + QLatin1Char(')'),
        kReuseLog);
}

// The record is taken by value because the coroutine can outlast the caller's copy; its own copy
// stays in the coroutine frame across the wait.
QCoro::Task<> SavedRecordDetailsActions::createForm(SavedRecord record) {
    using Texts = SavedRecordDetailTexts;
    // Turns null if this object is deleted during the question or the wait. It must be tested
    // before services_ is touched again, as that is a member.
    QPointer<SavedRecordDetailsActions> self(this);
    const auto matches = services_.reconstruction.findTemplateMatches(record);
    if (matches.isFailure()) {
        services_.notifications.showError(Texts::createFormFailed());
        co_return;
    }
    // One flag picks the message and the button label and then tells the service that a copy is
    // wanted, so what was asked and what is done agree.
    const bool duplicate = !matches.value().empty();
    const bool confirmed = services_.questions.confirm(
        Texts::createFormTitle(),
        duplicate ? Texts::matchingFormMessage(formatTemplateSnapshotTitle(record.templateSnapshot))
                  : Texts::createFormMessage(),
        duplicate ? Texts::duplicate() : Texts::createForm(), false);
    if (!self || !confirmed) co_return;
    // The record is moved away here, so it must not be read below this line.
    const auto created = co_await services_.reconstruction.createFormFromRecord(std::move(record), duplicate);
    // The page may have closed during the wait; the form may then exist already, but nothing is
    // announced or opened.
    if (!self) co_return;
    if (created.isFailure()) {
        services_.notifications.showError(Texts::createFormFailed());
        co_return;
    }
    services_.navigate(QStringLiteral("/forms/templates/") + created.value().id);
}

void SavedRecordDetailsActions::createClass(const SavedRecord& record) {
    using Texts = SavedRecordDetailTexts;
    QPointer<SavedRecordDetailsActions> self(this);
    const auto matches = services_.reconstruction.findClassMatches(record);
    if (matches.isFailure()) {
        services_.notifications.showError(Texts::createClassFailed());
        return;
    }
    const bool duplicate = !matches.value().empty();
    // A record without a class snapshot gives an empty name, used only in the question about a
    // matching class.
    const QString className = record.classSnapshot ? record.classSnapshot->name : QString();
    const bool confirmed = services_.questions.confirm(
        Texts::createClassTitle(), duplicate ? Texts::matchingClassMessage(className) : Texts::createClassMessage(),
        duplicate ? Texts::duplicate() : Texts::createClass(), false);
    if (!self || !confirmed) return;
    // The result comes back directly, without a wait, so a reference to the record is enough here,
    // unlike in createForm.
    const auto created = services_.reconstruction.createClassFromRecord(record, duplicate);
    if (created.isFailure()) {
        services_.notifications.showError(Texts::createClassFailed());
        return;
    }
    const QString classId = created.value().classGroup.id;
    // Kept until the class page has read it, so the new class is announced once when it opens.
    services_.createdClassNotice.set(classId);
    // Comes after the notice is set, so the id is already there when the class page opens.
    services_.navigate(QStringLiteral("/classes/") + classId);
}

void SavedRecordDetailsActions::toggleArchived(const SavedRecord& record) {
    using Texts = SavedRecordDetailTexts;
    QPointer<SavedRecordDetailsActions> self(this);
    // Decided once, before the question, so the wording, the service call, the notice and the
    // route all follow the same direction. An archived record gives false: the restore question,
    // unarchiveSavedRecord, "Record restored." and "/records". Any other status counts as not
    // archived.
    const bool archive = record.status != RecordStatus::archived;
    const bool confirmed =
        services_.questions.confirm(archive ? Texts::archiveTitle() : Texts::restoreTitle(),
                                    archive ? Texts::archiveMessage() : Texts::restoreMessage(),
                                    archive ? Texts::archive() : Texts::restore(), false);
    if (!self || !confirmed) return;
    const auto updated = archive ? services_.records.archiveSavedRecord(record.id)
                                 : services_.records.unarchiveSavedRecord(record.id);
    if (updated.isFailure()) {
        services_.notifications.showError(Texts::updateFailed());
        return;
    }
    services_.notifications.showSuccess(archive ? Texts::recordArchived() : Texts::recordRestored());
    services_.navigate(archive ? QStringLiteral("/records/archives") : QStringLiteral("/records"));
}

void SavedRecordDetailsActions::remove(const SavedRecord& record) {
    using Texts = SavedRecordDetailTexts;
    QPointer<SavedRecordDetailsActions> self(this);
    const bool confirmed =
        services_.questions.confirm(Texts::deleteTitle(), Texts::deleteMessage(), Texts::deleteLabel(), true);
    if (!self || !confirmed) return;
    // On failure the page stays open, so the user can try again from the same drawer.
    if (services_.records.deleteSavedRecord(record.id).isFailure()) {
        services_.notifications.showError(Texts::deleteFailed());
        return;
    }
    services_.notifications.showSuccess(Texts::recordDeleted());
    services_.navigate(QStringLiteral("/records"));
}

}  // namespace sk
