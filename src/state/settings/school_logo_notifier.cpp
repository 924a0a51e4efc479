/*
 * Replaces or removes the school logo in fixed steps: remember the current one, show loading,
 * write the repository, queue the sync entry, hand the old image's hash to releaseReplacedBlob(),
 * publish the result. A failed repository write ends early and puts the remembered logo back.
 * selectImage() builds on update(): it checks the bytes, stores them as a blob, and afterwards
 * reads the state to learn whether the logo was kept.
 */
#include "state/settings/school_logo_notifier.h"

#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"
#include "domain/common/json_fields.h"
#include "state/settings/picture_check.h"
#include "state/settings/secondary_panel_wallpaper_notifier.h"

namespace sk {
namespace {

const QString kSchoolLogoNotifierLog = QStringLiteral("SchoolLogoProviders");
const QString kSchoolLogoDocumentKind = QStringLiteral("school_logo");

Json schoolLogoSyncPayload(const SchoolLogo& logo) {
    Json value = Json::object();
    value["imageSha256"] = logo.imageSha256 ? toJson(*logo.imageSha256) : Json();
    value["createdAt"] = timeToJson(logo.createdAt);
    value["updatedAt"] = timeToJson(logo.updatedAt);
    return Json{{"updatedAt", timeToJson(logo.updatedAt)}, {"value", value}};
}

// A queueing failure is only logged; the logo already written to the repository stays and the
// change goes on.
void logQueueFailure(const Result<Unit, RepositoryError>& queued) {
    if (queued.isFailure())
        log("Failed to queue school_logo for sync: " + toText(queued.error()), kSchoolLogoNotifierLog, LogLevel::severe);
}

}  // namespace

SchoolLogoNotifier::SchoolLogoNotifier(AsyncValue<std::optional<SchoolLogo>> current, SchoolLogoRepository& logos,
                                       OnlineSyncOutboxService& outbox, AttachmentService& attachments,
                                       const Clock& clock)
    : logos_(logos), outbox_(outbox), attachments_(attachments), clock_(clock), state_(std::move(current)) {
    log(QStringLiteral("SchoolLogoNotifier.build()"), kSchoolLogoNotifierLog);
}

// Asks the repository when the state is loading, failed or holds no logo. A failed read gives
// none, the same answer as having no logo.
std::optional<SchoolLogo> SchoolLogoNotifier::readCurrentLogo() const {
    if (state_.hasData() && state_.data()) return state_.data();
    auto stored = logos_.get();
    return stored.isSuccess() ? stored.value() : std::nullopt;
}

void SchoolLogoNotifier::update(const SchoolLogo& logo) {
    log(QStringLiteral("SchoolLogoNotifier.update()"), kSchoolLogoNotifierLog);
    // Must come before the loading state is set, since that replaces the logo the state holds.
    const std::optional<SchoolLogo> previous = readCurrentLogo();
    setState(AsyncValue<std::optional<SchoolLogo>>::loading());
    const auto stored = logos_.update(logo);
    // Returns before anything is queued or released, so the previous logo still has its image.
    if (stored.isFailure()) return setState(AsyncValue<std::optional<SchoolLogo>>::data(previous));
    logQueueFailure(outbox_.enqueueUpsert(kSettingsDocumentEntityId, kSchoolLogoDocumentKind, schoolLogoSyncPayload(logo)));
    // Comes after the repository write, so the stored logo no longer names the old image when its
    // hash is handed over.
    releaseReplacedBlob(attachments_, previous ? previous->imageSha256 : std::nullopt, logo.imageSha256, kSchoolLogoNotifierLog);
    setState(AsyncValue<std::optional<SchoolLogo>>::data(logo));
}

void SchoolLogoNotifier::clear() {
    log(QStringLiteral("SchoolLogoNotifier.clear()"), kSchoolLogoNotifierLog);
    const std::optional<SchoolLogo> previous = readCurrentLogo();
    setState(AsyncValue<std::optional<SchoolLogo>>::loading());
    if (logos_.clear().isFailure()) return setState(AsyncValue<std::optional<SchoolLogo>>::data(previous));
    logQueueFailure(outbox_.enqueueDelete(kSettingsDocumentEntityId, kSchoolLogoDocumentKind));
    releaseReplacedBlob(attachments_, previous ? previous->imageSha256 : std::nullopt, std::nullopt, kSchoolLogoNotifierLog);
    setState(AsyncValue<std::optional<SchoolLogo>>::data(std::nullopt));
}

Result<Unit, SettingsChangeError> SchoolLogoNotifier::selectImage(const QByteArray& bytes) {
    const std::optional<QString> mimeType = decodedPictureMimeType(bytes);
    // Checked before storing, so bytes that are not a picture leave no blob behind.
    if (!mimeType) return Failure(SettingsChangeError{kNotAPicture});
    const auto blob = attachments_.storeBlob(bytes, *mimeType);
    if (blob.isFailure()) return Failure(SettingsChangeError{kNotStored});
    const Timestamp now = clock_.now().toUtc();
    const std::optional<SchoolLogo> previous = readCurrentLogo();
    // A replacement keeps the first logo's creation time; a first logo gets the same time for both
    // fields.
    update(SchoolLogo{blob.value().sha256, previous ? previous->createdAt : now, now});
    // update() returns nothing, so the outcome is read from the state. If replacing image A with B
    // fails, the state is back at A, which differs from B, and B's new blob is handed over for
    // release.
    if (!state_.hasData() || !state_.data() || state_.data()->imageSha256 != blob.value().sha256) {
        releaseReplacedBlob(attachments_, blob.value().sha256, std::nullopt, kSchoolLogoNotifierLog);
        return Failure(SettingsChangeError{kNotStored});
    }
    return Success(Unit{});
}

void SchoolLogoNotifier::setState(AsyncValue<std::optional<SchoolLogo>> next) {
    // Equal states send no signal. An update that starts from a loaded logo signals twice, for
    // loading and for the result, even when it ends with the previous logo.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
