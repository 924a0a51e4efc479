/*
 * Edits the default attachments of a field: shows them as tiles, adds files through a picker, and
 * removes or reorders them. An edit does not touch `attachments_`; it is sent through
 * `onOptionsChanged_` as a function that changes the options' JSON. The tiles follow only when
 * `setAttachments` is called with the new list, which rebuilds them all. Picking is a coroutine
 * that may outlast the widget, so it checks a `QPointer` after each wait, and `picking_` keeps a
 * second pick from starting meanwhile.
 */
#include "ui/field_settings/attachments/attachment_default_picker.h"

#include "state/fields/attachment_field_config.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/attachments/attachment_option_edits.h"
#include "ui/field_settings/attachments/attachment_settings_texts.h"
#include "ui/field_settings/attachments/default_attachment_preparation.h"
#include "ui/field_settings/attachments/default_attachment_tile.h"
#include "ui/fields/attachments/attachment_field_dialogs.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Used both as the layout's spacing and in `dropTile`, which must agree on it.
constexpr int kTileGap = 8;

QStringView pickIcon(FormFieldType type) {
    switch (type) {
    case FormFieldType::file: return u"attach_file";
    case FormFieldType::fileAndImages: return u"perm_media";
    default: return u"add_photo_alternate";
    }
}

}  // namespace

AttachmentDefaultPicker::AttachmentDefaultPicker(FormFieldType type, int previewSize,
                                                 FieldOptionsUpdate onOptionsChanged,
                                                 const FieldInputEnvironment* environment, QWidget* parent)
    : QWidget(parent),
      type_(type),
      previewSize_(previewSize),
      onOptionsChanged_(std::move(onOptionsChanged)),
      environment_(environment),
      hint_(dialogText({}, DialogTextStyle::small, this)),
      list_(new QWidget(this)),
      listColumn_(new QVBoxLayout(list_)),
      empty_(dialogText({}, DialogTextStyle::small, this)),
      pick_(new QPushButton(this)) {
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listColumn_->setSpacing(kTileGap);
    applyButtonRole(*pick_, ButtonRole::tonal);
    pick_->setFocusPolicy(Qt::StrongFocus);
    // The returned task is dropped; the coroutine starts at once and runs on without it.
    connect(pick_, &QPushButton::clicked, this, [this] { pickAttachments(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(hint_);
    column->addWidget(list_);
    column->addWidget(empty_);
    column->addWidget(pick_, 0, Qt::AlignLeft);
    retranslate();
    rebuildTiles();
}

void AttachmentDefaultPicker::setAttachments(QList<FormFieldDefaultAttachment> attachments, int maxCount) {
    attachments_ = std::move(attachments);
    // A list longer than the limit is still shown in full. It only blocks adding, and the next
    // `write` cuts it.
    maxCount_ = std::clamp(maxCount, kMinAttachmentCount, kMaxAttachmentCount);
    rebuildTiles();
}

void AttachmentDefaultPicker::setMaxCount(int maxCount) {
    maxCount_ = std::clamp(maxCount, kMinAttachmentCount, kMaxAttachmentCount);
    showButton();
}

bool AttachmentDefaultPicker::canPick() const {
    // Without an environment, or one without attachment support, the button stays disabled.
    // `pickAttachments` relies on this check before it dereferences both pointers.
    return environment_ && environment_->attachments && attachments_.size() < maxCount_;
}

QCoro::Task<> AttachmentDefaultPicker::pickAttachments() {
    if (picking_ || !canPick()) co_return;
    // With a limit of 5 and 3 attachments there is room for 2, so the picker allows several files;
    // with room for 1 it asks for a single file.
    const int room = maxCount_ - int(attachments_.size());
    const FieldInputEnvironment& environment = *environment_;
    const AttachmentInputEnvironment& work = *environment.attachments;
    const QPointer<AttachmentDefaultPicker> self(this);
    picking_ = true;
    showButton();
    // Dereferenced in the next step, so `type_` must be one of the attachment types.
    const std::optional<AttachmentFieldKind> kind = attachmentFieldKindOf(type_);
    std::vector<PickedFile> files = work.picker.pickFiles(window(), attachmentPickRequest(*kind, room > 1));
    if (!self) co_return;
    if (files.empty()) {
        picking_ = false;
        showButton();
        co_return;
    }
    // Warnings are shown only while the picker exists. The environment is held by reference and
    // must outlive the preparation.
    auto preparing = prepareDefaultAttachments(work.services.processing, type_, std::move(files), room,
                                               [self, &environment](const QString& message) {
                                                   if (self) environment.notifications.showWarning(message);
                                               });
    QList<FormFieldDefaultAttachment> added = co_await preparing;
    if (!self) co_return;
    // Added to the defaults the options hold now, which may have changed while the files were
    // prepared; written also when nothing could be added.
    const FormFieldType type = type_;
    const std::string key = *defaultAttachmentsOptionKey(type);
    // Copied out of the widget, as are type and key, so the call does not depend on members should
    // the widget be deleted during it.
    const FieldOptionsUpdate update = onOptionsChanged_;
    update(
        [type, key, added = std::move(added)](Json& options) {
            // The limit is read from the same options: with 4 stored, 3 added and a maximum of 5,
            // the 4 stay and only the first new one is kept.
            QList<FormFieldDefaultAttachment> kept = parseDefaultAttachments(options.value(key, Json()), type);
            kept.append(added);
            options[key] = serializeDefaultAttachments(kept.mid(0, attachmentMaxCount(options)));
        },
        true);
    if (!self) co_return;
    // Cleared only after the update, so a rebuild during it still shows the button as busy.
    picking_ = false;
    showButton();
}

void AttachmentDefaultPicker::removeAttachment(int index) {
    if (index < 0 || index >= attachments_.size()) return;
    QList<FormFieldDefaultAttachment> next = attachments_;
    next.removeAt(index);
    write(std::move(next));
}

// `to` is an insertion place counted before the tile is taken out, hence the step back when moving
// down: in A B C D, moving 0 to 2 becomes 1 and gives B A C D. Places past either end are clamped,
// so moving the last tile down changes nothing.
void AttachmentDefaultPicker::reorderAttachments(int from, int to) {
    if (from < 0 || from >= attachments_.size()) return;
    if (from < to) --to;
    to = std::clamp(to, 0, int(attachments_.size()) - 1);
    if (from == to) return;
    QList<FormFieldDefaultAttachment> next = attachments_;
    next.move(from, to);
    // The moved tile's handle keeps the focus when the tiles are made anew.
    focusHandleAfterRebuild_ = to;
    write(std::move(next));
    // Reset in case the write caused no rebuild; otherwise a later, unrelated one would take the
    // focus.
    focusHandleAfterRebuild_ = -1;
}

// Replaces the whole stored list, unlike a pick, which merges into it. The function captures the
// serialized value and not the widget.
void AttachmentDefaultPicker::write(QList<FormFieldDefaultAttachment> attachments) {
    const std::string key = *defaultAttachmentsOptionKey(type_);
    attachments = attachments.mid(0, maxCount_);
    onOptionsChanged_([key, written = serializeDefaultAttachments(attachments)](Json& options) { options[key] = written; },
                      true);
}

void AttachmentDefaultPicker::dropTile(int index, QPoint feedbackTopLeft) {
    std::vector<std::optional<QRect>> rows;
    for (DefaultAttachmentTile* tile : tiles_) {
        // Rows are in global coordinates, and so must the drop position be. Each is extended by
        // the gap, so a tile 60 high counts as 68 and no dead strip is left between tiles.
        QRect row(tile->mapToGlobal(QPoint(0, 0)), tile->size());
        row.setHeight(row.height() + kTileGap);
        rows.push_back(row);
    }
    const std::optional<int> target = findClosestDropTarget(index, feedbackTopLeft, rows);
    if (!target) return;
    // The result is passed on as an insertion place counted with the dragged tile still in the
    // list.
    reorderAttachments(index, resolveDropInsertionIndex(*target, feedbackTopLeft, rows[std::size_t(*target)]));
}

void AttachmentDefaultPicker::rebuildTiles() {
    // Deleted later because a rebuild can be triggered by a signal from one of these tiles; hidden
    // now so that they take no room in the layout.
    for (DefaultAttachmentTile* tile : tiles_) tile->deleteLater();
    for (DefaultAttachmentTile* tile : tiles_) tile->hide();
    tiles_.clear();
    for (int index = 0; index < attachments_.size(); ++index) {
        auto* tile = new DefaultAttachmentTile(attachments_[index], previewSize_, list_);
        // Capturing the index works because the tiles are all made anew whenever the list changes.
        connect(tile->removeButton(), &QAbstractButton::clicked, this, [this, index] { removeAttachment(index); });
        connect(tile->handle(), &DragReorderHandle::dragEnded, this,
                [this, index](QPoint topLeft) { dropTile(index, topLeft); });
        // Down is index + 2, since the insertion place counts the tile itself: tile 1 asks for 3
        // and ends at 2.
        connect(tile->handle(), &DragReorderHandle::moveRequested, this,
                [this, index](int step) { reorderAttachments(index, step < 0 ? index - 1 : index + 2); });
        listColumn_->addWidget(tile);
        // Shown at once rather than after the event loop turns, so it can take the focus now.
        tile->show();
        tiles_.push_back(tile);
    }
    list_->setVisible(!tiles_.empty());
    empty_->setVisible(tiles_.empty());
    if (focusHandleAfterRebuild_ >= 0 && focusHandleAfterRebuild_ < int(tiles_.size()))
        tiles_[std::size_t(focusHandleAfterRebuild_)]->handle()->setFocus();
    focusHandleAfterRebuild_ = -1;
    showButton();
}

// Must follow every change of `attachments_`, `maxCount_`, `picking_` or the language, as caption,
// icon and enabled state are derived from them.
void AttachmentDefaultPicker::showButton() {
    pick_->setText(AttachmentSettingsTexts::pickButton(type_, !attachments_.isEmpty()));
    const QColor color = buttonRoleForeground(ButtonRole::tonal);
    pick_->setIcon(picking_ ? progressRingIcon(color) : materialIcon(pickIcon(type_), color));
    pick_->setIconSize(picking_ ? QSize(16, 16) : QSize(18, 18));
    pick_->setEnabled(!picking_ && canPick());
}

void AttachmentDefaultPicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Existing tiles are left as they are; only the texts of this widget are set again.
void AttachmentDefaultPicker::retranslate() {
    hint_->setText(AttachmentSettingsTexts::pickerHint(type_));
    empty_->setText(AttachmentSettingsTexts::noDefaults(type_));
    showButton();
}

}  // namespace sk
