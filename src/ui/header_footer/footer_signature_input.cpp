/*
 * Lets the user draw a signature, stores it as a field attachment and shows the stored one, in a
 * stack of a busy page, a pad and a picture. showInputs() loads the drawing for a record, field
 * and value; edit() opens an empty pad; save() runs storeDrawing() under the processing tracker;
 * clear() deletes the field's attachments. Saving and clearing report the new value through
 * onChanged_. busy_ and editing_ decide, in refresh(), which page shows and which buttons work,
 * and busy_ keeps a second action from starting while one runs.
 */
#include "ui/header_footer/footer_signature_input.h"

#include "application/attachments/attachment_service.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/picture_reader.h"
#include "core/logging/log.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/fields/attachment_field_batch.h"
#include "state/notifications/app_notification_service.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_environment.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/header_footer/footer_outlined_box.h"
#include "ui/header_footer/signature_pad.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kIndicatorSize = 32;
constexpr int kBoxInset = 2;
const QString kLogComponent = QStringLiteral("FooterSignatureInput");

QPushButton* padButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Otherwise Enter in a surrounding dialog could press one of these buttons.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

FooterSignatureInput::FooterSignatureInput(const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), environment_(environment) {
    setObjectName(QStringLiteral("FooterSignatureInput"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    box_ = new FooterOutlinedBox(kBoxHeight, this);
    // A stacked layout gives its pages its whole rectangle: the inset that keeps the outline in
    // sight is the frame's around it.
    auto* frame = new QVBoxLayout(box_);
    frame->setContentsMargins(kBoxInset, kBoxInset, kBoxInset, kBoxInset);
    stack_ = new QStackedLayout;
    frame->addLayout(stack_);
    // The attachment work's animation seams, so a test steps the indicator's wave.
    busyIndicator_ = new MediaProcessingLoadingIndicator(
        kIndicatorSize, installedColorScheme().primary, CustomHeaderTexts::processing(), box_,
        environment.attachments ? environment.attachments->animation : AnimationSeams::system());
    auto* busyHolder = new QWidget(box_);
    auto* busyLayout = new QVBoxLayout(busyHolder);
    busyLayout->addWidget(busyIndicator_, 0, Qt::AlignCenter);
    pad_ = new SignaturePad(box_);
    drawing_ = new QLabel(box_);
    drawing_->setObjectName(QStringLiteral("footer-stored-drawing"));
    drawing_->setAlignment(Qt::AlignCenter);
    // The busy page has to be added first, since refresh() selects it by index 0.
    stack_->addWidget(busyHolder);
    stack_->addWidget(pad_);
    stack_->addWidget(drawing_);
    column->addWidget(box_);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    save_ = padButton(ButtonRole::filled, buttons);
    edit_ = padButton(ButtonRole::outlined, buttons);
    clear_ = padButton(ButtonRole::text, buttons);
    flow->addWidget(save_);
    flow->addWidget(edit_);
    flow->addWidget(clear_);
    column->addWidget(buttons);
    // The returned task is dropped here; a QCoro task starts at once and runs on without its
    // handle.
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(edit_, &QPushButton::clicked, this, &FooterSignatureInput::edit);
    connect(clear_, &QPushButton::clicked, this, [this] { clear(); });
    retranslate();
    refresh();
}

void FooterSignatureInput::showInputs(const QString& recordId, const QString& fieldId, const QStringList& value,
                                      std::function<void(const QStringList&)> onChanged) {
    // Replaced even when the rest is unchanged, so that later reports go to the latest caller's
    // callback.
    onChanged_ = std::move(onChanged);
    const QString valueKey = value.join(QLatin1Char(','));
    // An unchanged call returns before the pad is cleared, so a refresh from the host does not
    // wipe strokes not yet saved. The list is compared in joined form: ["a", "b"] becomes "a,b".
    if (shown_ && recordId == recordId_ && fieldId == fieldId_ && valueKey == valueKey_) return;
    shown_ = true;
    recordId_ = recordId;
    fieldId_ = fieldId;
    valueKey_ = valueKey;
    pad_->clear();
    load();
}

void FooterSignatureInput::load() {
    setBusy(true);
    QImage stored;
    if (environment_.attachments) {
        const AttachmentService& attachments = environment_.attachments->services.attachments;
        const auto links = attachments.getAttachmentsForField(fieldId_, recordId_);
        if (links.isSuccess() && !links.value().empty()) {
            // The drawing the value names; an earlier one may linger when its removal failed.
            const QString named = valueKey_.section(QLatin1Char(','), 0, 0);
            const auto& all = links.value();
            const auto shown = std::find_if(all.begin(), all.end(), [&named](const AttachmentWithBlob& link) {
                return link.blob.sha256 == named;
            });
            // If no link carries the named hash, the first link is shown instead.
            const auto bytes = attachments.readBlobBytes((shown == all.end() ? all.front() : *shown).blob.sha256);
            if (bytes.isSuccess()) stored = readPicture(bytes.value());
        }
    }
    stored_ = stored;
    // A missing attachment environment, no link, a failed read and an unreadable picture all
    // arrive here with a null image, and so open the pad.
    editing_ = stored_.isNull();
    setBusy(false);
}

// Only the view changes: the stored attachment and the reported value stay until a new drawing is
// saved.
void FooterSignatureInput::edit() {
    if (busy_) return;
    editing_ = true;
    pad_->clear();
    refresh();
}

QCoro::Task<> FooterSignatureInput::save() {
    // An empty pad is refused here, since refresh() enables the save button while editing whatever
    // the pad holds.
    if (busy_ || !editing_ || pad_->isEmpty() || !environment_.attachments) co_return;
    const QByteArray png = pad_->toPng();
    if (png.isEmpty()) co_return;
    // The widget may be deleted during the wait, so its members are touched afterwards only if
    // this pointer is still set.
    const QPointer<FooterSignatureInput> alive(this);
    setBusy(true);
    AttachmentProcessingTracker& tracker = environment_.attachments->services.tracker;
    const QString label = QStringLiteral("signature:") + recordId_ + QLatin1Char(':') + fieldId_;
    try {
        auto tracked = tracker.track([this, png] { return storeDrawing(png); }, label,
                                     AttachmentProcessingScope::recordFill(recordId_));
        co_await tracked;
    } catch (...) {
        // Without this a thrown error would leave the input busy, with all three buttons disabled.
        if (alive) setBusy(false);
        throw;
    }
    if (alive) setBusy(false);
}

QCoro::Task<> FooterSignatureInput::storeDrawing(QByteArray png) {
    const QPointer<FooterSignatureInput> alive(this);
    const AttachmentFieldServices& services = environment_.attachments->services;
    // Copied before the wait, so the attachment is filed under the ids the save began with.
    const QString recordId = recordId_;
    const QString fieldId = fieldId_;
    auto preparing = services.processing.prepareImage(std::move(png), AttachmentImageProfile::standard);
    const auto prepared = co_await std::move(preparing);
    if (!alive) co_return;
    if (prepared.isFailure()) {
        log(QStringLiteral("Footer drawing not prepared (fieldId=%1)").arg(fieldId), kLogComponent, LogLevel::warning,
            toText(prepared.error()));
        notifyFailure();
        co_return;
    }
    NewAttachment drawing;
    drawing.recordEntryId = recordId;
    drawing.fieldId = fieldId;
    drawing.bytes = prepared.value().bytes;
    drawing.mimeType = prepared.value().mimeType;
    drawing.originalFilename = QStringLiteral("signature-") + fieldId + QStringLiteral(".jpg");
    drawing.thumbnailBytes = prepared.value().thumbnailBytes;
    // The new drawing is stored before the earlier one goes, so a failure keeps that one.
    const auto added = services.attachments.addAttachment(drawing);
    if (added.isFailure()) {
        notifyFailure();
        co_return;
    }
    const auto links = services.attachments.getAttachmentsForField(fieldId, recordId);
    bool removed = links.isSuccess();
    if (links.isSuccess()) {
        for (const AttachmentWithBlob& earlier : links.value()) {
            // deleteLink() is the left operand, so it runs for each earlier link even after a
            // failure: if the first of two fails, the second is still tried and removed ends
            // false.
            if (earlier.link.id != added.value().id)
                removed = services.attachments.deleteLink(earlier.link.id).isSuccess() && removed;
        }
    }
    if (!alive) co_return;
    // The new drawing is stored by now, so a failed removal is only reported and the value still
    // moves on to the new one.
    if (!removed) notifyFailure();
    const QStringList value{added.value().sha256};
    // Set before the callback: if the host answers with showInputs() and this same value, the key
    // is found unchanged and the call returns early, leaving the reload to the end of this method.
    valueKey_ = value.join(QLatin1Char(','));
    if (onChanged_) onChanged_(value);
    // The callback may have led the host to delete this widget.
    if (!alive) co_return;
    pad_->clear();
    load();
}

// Nothing is awaited here, so the method runs to its end within the click. If the deletion fails,
// the pad, the shown drawing and the value key stay as they were.
QCoro::Task<> FooterSignatureInput::clear() {
    if (busy_ || !environment_.attachments) co_return;
    setBusy(true);
    const auto deleted = environment_.attachments->services.attachments.deleteFieldAttachments(fieldId_, recordId_);
    if (deleted.isFailure()) {
        notifyFailure();
        setBusy(false);
        co_return;
    }
    // Emptied before the callback for the same reason as in storeDrawing().
    valueKey_.clear();
    const QPointer<FooterSignatureInput> alive(this);
    if (onChanged_) onChanged_({});
    if (!alive) co_return;
    pad_->clear();
    stored_ = QImage();
    editing_ = true;
    setBusy(false);
}

void FooterSignatureInput::notifyFailure() { environment_.notifications.showError(CustomFooterTexts::saveDrawingFailed()); }

void FooterSignatureInput::setBusy(bool busy) {
    busy_ = busy;
    refresh();
}

void FooterSignatureInput::refresh() {
    if (busy_) {
        stack_->setCurrentIndex(0);
    } else if (editing_) {
        stack_->setCurrentWidget(pad_);
    } else {
        stack_->setCurrentWidget(drawing_);
        // The picture is fitted to the box less the 2 px inset on each side, so a 400 px wide box
        // leaves 396; while the box has no usable size, a square of kBoxHeight is taken.
        const QSize room = box_->size() - QSize(2 * kBoxInset, 2 * kBoxInset);
        drawing_->setPixmap(QPixmap::fromImage(
            stored_.scaled(room.isValid() && !room.isEmpty() ? room : QSize(kBoxHeight, kBoxHeight), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation)));
    }
    save_->setEnabled(editing_ && !busy_);
    edit_->setEnabled(!busy_);
    clear_->setEnabled(!busy_);
}

void FooterSignatureInput::retranslate() {
    save_->setText(CustomFooterTexts::saveDrawing());
    edit_->setText(CustomFooterTexts::editDrawing());
    clear_->setText(CustomFooterTexts::clearDrawing());
    save_->setIcon(materialIcon(u"draw", buttonRoleForeground(ButtonRole::filled)));
    edit_->setIcon(materialIcon(u"edit", buttonRoleForeground(ButtonRole::outlined)));
    clear_->setIcon(materialIcon(u"clear", buttonRoleForeground(ButtonRole::text)));
}

void FooterSignatureInput::changeEvent(QEvent* event) {
    // The icons are made in the colour of their button role, so a palette change needs them made
    // again as well.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
