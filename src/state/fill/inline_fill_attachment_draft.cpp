// The attachment draft of the fill session: the values of its attachment fields matched with the
// links stored under the draft record, and the default attachments copied into a fresh fill.

#include "application/errors/any_error.h"
#include "application/images/background_work.h"
#include "application/images/image_codec.h"
#include "application/records/saved_record_reuse_targets.h"
#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/schema/default_attachments.h"
#include "state/fill/inline_fill_controller.h"
#include "state/fill/seeded_header_image.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

const QString kAttachmentDraftLog = QStringLiteral("InlineFillController");

// The shape an attachment field's value has in the common values: the hashes of its files, in the
// order of the links.
Json sha256ListOf(const std::vector<AttachmentWithBlob>& attachments) {
    Json list = Json::array();
    for (const AttachmentWithBlob& attachment : attachments)
        list.push_back(attachment.link.sha256.toStdString());
    return list;
}

// How many default attachments a field takes: its "maxCount", one when it has none.
int defaultAttachmentCount(const FormField& field) {
    // A negative maxCount is taken as zero, which seeds nothing; one that is not a number counts
    // as absent.
    const Json& maxCount = field.option("maxCount");
    return maxCount.is_number() ? std::max(0, maxCount.get<int>()) : 1;
}

// An asset that cannot be parsed counts as none, so that a damaged header block costs its own
// picture and does not end the pass over the remaining fields with an exception.
std::optional<HeaderImageAsset> headerBlockAsset(const HeaderContentBlock& block) {
    try {
        return headerImageAssetFromJson(jsonMember(block.field.options, "asset"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Brings the attachment fields in line with the links stored under the draft record. The links
// win: a value [x] with the links [x, y] becomes [x, y], and a value without links becomes an
// empty list. A field with neither gets its default attachments, or an empty list when
// `seedDefaults` is off. As a coroutine it can be overtaken during a wait by another session, and
// a pass whose epoch is no longer current ends without touching the state.
QCoro::Task<> InlineFillController::initializeAttachmentDraft(std::uint64_t epoch, bool seedDefaults,
                                                              AttachmentDraftPass pass) {
    QPointer<InlineFillController> self(this);
    const QString templateId = state_.formTemplate.id;
    const QString draftRecordId = state_.attachmentDraftRecordId();
    // Field id -> new value, put onto the state as it is once every field was looked at, so that
    // edits made meanwhile stay.
    QList<std::pair<QString, Json>> values;
    try {
        for (const FormField& field : state_.commonDataFields()) {
            if (!isAttachmentFieldType(field.type)) continue;
            const auto stored = services_.attachments.getAttachmentsForField(field.id, draftRecordId);
            // A failed read says nothing about the links, so the field keeps the value it has.
            if (stored.isFailure()) continue;
            const Json storedList = sha256ListOf(stored.value());
            const std::string key = field.id.toStdString();
            const bool hasValue = state_.commonValues.contains(key);
            const Json& current = jsonMember(state_.commonValues, key.c_str());
            if (!storedList.empty() || hasValue) {
                if (!jsonContentEquals(current, storedList)) values.append({field.id, storedList});
                continue;
            }
            if (!seedDefaults) {
                values.append({field.id, Json::array()});
                continue;
            }
            auto seeding = seedDefaultAttachments(epoch, field);
            Json seeded = co_await seeding;
            // `self` has to be tested first: once the controller is gone, asking for the current
            // epoch would read a destroyed object.
            if (!self || !isCurrentHydrationEpoch(epoch)) co_return;
            // A field for which nothing was stored gets no key, so a later pass still finds it
            // untouched and tries its defaults again.
            if (!seeded.empty()) values.append({field.id, std::move(seeded)});
        }
    } catch (...) {
        // A failure does not undo the pass: the values gathered so far are still put on below and
        // the draft counts as initialized.
        if (!self) co_return;
        const QString error = AnyError(std::current_exception()).textForm();
        log((pass == AttachmentDraftPass::rehydration
                 ? QStringLiteral("InlineFill: attachment rehydrate failed: ")
                 : QStringLiteral("InlineFill: attachment init failed: ")) +
                error,
            kAttachmentDraftLog, LogLevel::warning, error);
    }
    if (!self || !isCurrentHydrationEpoch(epoch)) co_return;
    InlineFillState next = state_;
    for (auto& [fieldId, value] : values) next.commonValues[fieldId.toStdString()] = std::move(value);
    // Set after a failure too. As long as this is off, setTemplate starts another pass whenever
    // the same template is set again.
    next.hasAttachmentDraftInitialized = true;
    setState(std::move(next));
    if (pass == AttachmentDraftPass::firstHydration)
        log(QStringLiteral("InlineFill: attachments initialized for ") + templateId, kAttachmentDraftLog);
    // `hasChanges` is left as it is here, so matched links and seeded defaults do not count as an
    // edit by themselves. The autosave started here writes the session's draft if it is already
    // marked as changed.
    if (pass == AttachmentDraftPass::savedRecordIntent) scheduleAutoSave();
}

// Stores the field's default files under the draft record and returns the hashes of those that
// were stored. A file that cannot be decoded, is too large or is refused by the store is left out
// and the next one is tried. The field is taken by value because a coroutine keeps its parameters
// across a wait, but not what a reference points to.
QCoro::Task<Json> InlineFillController::seedDefaultAttachments(std::uint64_t epoch, FormField field) {
    QPointer<InlineFillController> self(this);
    const QList<FormFieldDefaultAttachment> defaults = defaultAttachmentsForField(field);
    if (defaults.isEmpty())
        co_return state_.formTemplate.customHeaderEnabled ? seedCustomHeaderImage(field) : Json::array();

    const QString draftRecordId = state_.attachmentDraftRecordId();
    Json added = Json::array();
    // With a maxCount of 3 and two defaults both are tried; with a maxCount of 1 just the first.
    // The count bounds the index and not the files added, so a skipped file is not made up for by
    // a later one.
    const int count = std::min<int>(defaultAttachmentCount(field), static_cast<int>(defaults.size()));
    for (int index = 0; index < count; ++index) {
        const FormFieldDefaultAttachment& attachment = defaults[index];
        const auto bytes = attachment.decodeBytes();
        if (!bytes) continue;
        const QString skipped = QStringLiteral("InlineFill: default attachment skipped | fieldId=") +
                                field.id + QStringLiteral(", index=") + QString::number(index);
        if (attachment.mimeType.startsWith(QLatin1String("image/"))) {
            // Tested before the picture is decoded, so that an oversized one never reaches the
            // background work.
            if (bytes->size() > kMaxDefaultImageBytes) {
                log(skipped + QStringLiteral(", reason=tooLarge"), kAttachmentDraftLog, LogLevel::warning);
                continue;
            }
            // Decoding serves as proof that the bytes are a picture; the size it yields is not
            // used. The lambda holds its own copy of the bytes and so depends on nothing in this
            // coroutine.
            auto decoding = runInBackground<ImagePixelSize>(
                "Default image check failed", [copy = *bytes] { return decodeUprightSize(copy); });
            const auto decoded = co_await decoding;
            // Nothing more is stored for a session that was replaced during the wait. The empty
            // list goes unused, as the caller makes the same test.
            if (!self || !isCurrentHydrationEpoch(epoch)) co_return Json::array();
            if (!decoded) {
                log(skipped + QStringLiteral(", reason=notAnImage"), kAttachmentDraftLog, LogLevel::warning);
                continue;
            }
        }
        const auto stored = services_.attachments.addAttachment(NewAttachment{
            .recordEntryId = draftRecordId,
            .fieldId = field.id,
            .bytes = *bytes,
            .mimeType = attachment.mimeType,
            .originalFilename = attachment.filename,
            .thumbnailBytes = attachment.decodeThumbnailBytes(),
            .caption = std::nullopt,
        });
        if (stored.isFailure()) {
            log(skipped + QStringLiteral(", reason=notStored"), kAttachmentDraftLog, LogLevel::warning,
                toText(stored.error()));
            continue;
        }
        added.push_back(stored.value().sha256.toStdString());
    }
    co_return added;
}

// Copies the picture of the visible header block with this field's id into the draft as an
// ordinary attachment. A missing block, a block of another type, or an asset or picture that
// cannot be read gives an empty list. There is no wait in here, so no epoch has to be tested.
Json InlineFillController::seedCustomHeaderImage(const FormField& field) {
    const auto block = findVisibleHeaderBlockByFieldId(state_.formTemplate.customHeaderSettings, field.id);
    if (!block || block->field.type != HeaderContentFieldType::image) return Json::array();
    const auto asset = headerBlockAsset(*block);
    if (!asset) return Json::array();
    const auto bytes = services_.headerImages.readDisplayBytes(asset->sha256);
    if (bytes.isFailure()) return Json::array();
    // The picture does not depend on its thumbnail: when that is missing or unreadable, the
    // attachment is stored without one.
    std::optional<QByteArray> thumbnail;
    if (asset->thumbnailSha256 && !asset->thumbnailSha256->isEmpty()) {
        const auto read = services_.headerImages.readThumbnailBytes(*asset->thumbnailSha256);
        if (read.isSuccess()) thumbnail = read.value();
    }
    const auto stored = services_.attachments.addAttachment(NewAttachment{
        .recordEntryId = state_.attachmentDraftRecordId(),
        .fieldId = field.id,
        .bytes = bytes.value(),
        .mimeType = asset->mimeType,
        .originalFilename = seededHeaderImageFileName(*block, asset->mimeType),
        .thumbnailBytes = thumbnail,
        .caption = std::nullopt,
    });
    if (stored.isFailure()) return Json::array();
    return Json::array({stored.value().sha256.toStdString()});
}

}  // namespace sk
