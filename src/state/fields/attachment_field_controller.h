#pragma once

#include "data/common/watch_stream.h"
#include "domain/entities/attachment.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fields/attachment_field_batch.h"
#include "state/fields/attachment_field_config.h"
#include "state/fields/attachment_field_prompts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

// The decisions of one attachment input (image, file or file-and-images field) over one field of
// one record entry: the attachments as stored, in order, with the placeholders of those still
// being prepared; what may be added, removed, reordered or captioned; the steps of adding picked
// files as one tracked batch; and the field's value, the SHA-256 of each attachment's link in
// display order, reported after every load and every change of the list.
//
// The list follows the store: it is loaded once the event loop turns after construction (from
// the store's watch of the field's links), and again whenever the field's links change in number
// or order (a change of captions alone is not a change of the list). Dialogs are the prompts' (which outlive the controller). Main thread
// only. Work that outlives the controller (a batch of files being prepared) still stores what it
// prepares, but tells nothing and changes no state.
class AttachmentFieldController final : public QObject {
    Q_OBJECT
public:
    struct State {
        std::vector<AttachmentWithBlob> attachments;
        QList<PendingFieldAttachment> placeholders;  // of this field and record entry, in order
        bool busy = false;                            // a batch of picked files is being added

        bool operator==(const State&) const = default;
    };

    // `hostValue` is the field's value as the host holds it.
    AttachmentFieldController(AttachmentFieldServices services, AttachmentFieldPrompts& prompts,
                              AttachmentFieldConfig config, QStringList hostValue, QObject* parent = nullptr);
    // Clears the placeholders of the field and record entry.
    ~AttachmentFieldController() override;

    const State& state() const { return state_; }
    const AttachmentFieldConfig& config() const { return config_; }

    // The field's value: each attachment's link SHA-256, in order.
    QStringList value() const;
    // Stored attachments and placeholders.
    int usedSlots() const;
    // The add control: editable, with room left.
    bool offersAdd() const;
    // The stored list has loaded (its attachments count), nothing is being added and there is
    // room: an add may start now.
    bool mayAddNow() const;
    bool isLoaded() const { return loaded_; }
    // The used/maximum counter.
    bool showsCount() const;
    // The text that says nothing is attached: not editable, nothing stored.
    bool showsEmptyText() const;
    // The blob is one of the field's default attachments (whether or not they may be edited).
    bool isDefault(const AttachmentWithBlob& attachment) const;
    // A default while default edits are not allowed: it cannot be removed, captioned or moved.
    bool isLockedDefault(const AttachmentWithBlob& attachment) const;
    bool hasLockedDefault() const;
    // Editable, no locked default, no placeholder and more than one attachment.
    bool canReorder() const;

    // The host's new configuration and value. The same owner (record entry and field) with the
    // value given before, or with the value this controller reported last, only takes the new
    // settings; otherwise the placeholders of the previous owner are cleared, a new owner is
    // followed, and the list is loaded again.
    void reconfigure(AttachmentFieldConfig config, const QStringList& hostValue);
    // Reads the list from the store and reports the value; a failed read changes nothing.
    void reload();

    // Moves the attachment at `from` to `to` (an index of the list without it) at once, reports
    // the value and stores the order; when storing fails, the stored list comes back with
    // `reorderFailed`. With `reportsMovesOnceStored` the value is reported only once the order is
    // stored, and a refused move reports none. Nothing unless editable; refused with
    // `lockedReorder` while a locked default stands in the list; nothing for an index out of
    // range or a move onto its own place. Answers whether the new order was stored.
    bool reorder(int from, int to);
    // Moves the attachment one place back (`step` -1) or on (+1), when the list can be reordered.
    bool moveAttachment(const QString& linkId, int step);
    // Removes the link after the prompts' confirmation; its blob stays. Nothing unless editable;
    // `lockedRemove` for a locked default.
    void remove(const QString& linkId);
    // A tap on an attachment: a PDF or other file shows its details; an image edits its caption
    // when captions are on and the input is editable (a locked default refused with `lockedEdit`;
    // an emptied caption clears the stored one, a cancelled dialog keeps it), and is viewed
    // otherwise. Nothing when its bytes cannot be read.
    void open(const QString& linkId);
    // The add control: picks files, then (image fields) crops them, limits them to the free
    // slots, asks their captions, and adds them one after another as one tracked batch with a
    // placeholder each; a failed file is told and the rest go on. Ends when the batch has ended.
    QCoro::Task<> pick();

signals:
    // The state took a different value.
    void changed();
    // The value was reported: after each load and each change of the list.
    void valueChanged(const QStringList& value);
    void notice(const AttachmentFieldNotice& notice);

private:
    void follow();
    void onStoredLinks();
    void setState(State next);
    void setAttachments(std::vector<AttachmentWithBlob> attachments);
    void refreshPlaceholders();
    void reportValue();
    void tell(AttachmentFieldNoticeKind kind, const QString& name = {}, const QString& detail = {});
    const AttachmentWithBlob* find(const QString& linkId) const;
    int freeSlots() const;
    std::optional<QString> askCaption(const QByteArray& bytes, bool isNew, const std::optional<QString>& initial);
    void editCaption(const AttachmentWithBlob& attachment, const QByteArray& bytes);
    void showDetails(const AttachmentWithBlob& attachment, const QByteArray& bytes);

    QCoro::Task<> pickImages(std::vector<PickedAttachmentFile> picked);
    QCoro::Task<> pickOthers(std::vector<PickedAttachmentFile> picked);
    // Keeps the first items up to the free slots; `maxReached` when some are dropped or none fit.
    template <class T>
    std::vector<T> limited(std::vector<T> items);
    QCoro::Task<> addBatch(std::vector<AttachmentBatchItem> items);

    AttachmentFieldServices services_;
    AttachmentFieldPrompts& prompts_;
    AttachmentFieldConfig config_;
    QStringList hostValue_;
    State state_;
    WatchSubscription links_;
    bool loaded_ = false;  // the watch of the current owner has delivered its first list
};

}  // namespace sk
