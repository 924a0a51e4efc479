/*
 * Lets the user frame part of a picture and returns that part as PNG bytes. The constructor builds
 * the controls and starts decode, whose result reaches showPicture; that creates the frame and the
 * view over it. Confirming sends copies to a worker, then either stores the bytes and accepts or
 * shows the error. Both coroutines resume after the dialog may have been closed or destroyed, so
 * they check for that before going on. The buttons follow frame_ and processing_ through
 * showControls, which must run after either changes.
 */
#include "ui/dialogs/artwork_crop_dialog.h"

#include "application/images/background_work.h"
#include "application/images/picture_reader.h"
#include "ui/dialogs/artwork_crop_view.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QBuffer>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kConfirmIconSize = 18;
constexpr int kProcessingRingSize = 16;

// The dialog's size on a screen of that size: 94 % of its width clamped to 360..980, and at
// least 320 but at most 72 % of its height for the content.
QSize cropDialogContentSize(const QSize& screen) {
    // A 1920 by 1080 screen gives 980 * 0.94 = 921 by 777. The clamp comes before the factor, so
    // the width stays within 338 to 921.
    const int width = int(std::clamp(screen.width(), 360, 980) * 0.94);
    return {width, std::max(320, int(screen.height() * 0.72))};
}

// The framed part of the picture as PNG bytes; none when nothing could be cut or encoded. Reads
// only its arguments: runs in a worker.
std::optional<QByteArray> croppedPng(const QImage& picture, const ArtworkCropFrame& frame, int limit) {
    const QImage cropped = frame.crop(picture, limit);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The order matters: the buffer has to be open for writing before save can encode into it.
    if (cropped.isNull() || !buffer.open(QIODevice::WriteOnly) || !cropped.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

ArtworkCropDialog::ArtworkCropDialog(const QByteArray& picture, int maxOutputDimension, const QString& title,
                                     double aspectRatio, const QString& hintText, QWidget* parent)
    : QDialog(parent), maxOutputDimension_(maxOutputDimension), title_(title), aspectRatio_(aspectRatio),
      hintText_(hintText) {
    setModal(true);
    auto* layout = dialogColumn(*this, 12);
    heading_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(heading_);
    hint_ = dialogText({}, DialogTextStyle::small, this);
    layout->addWidget(hint_);
    auto* stage = new QWidget(this);
    stage_ = new QStackedLayout(stage);
    auto* waiting = new QWidget(stage);
    auto* waitingLayout = new QHBoxLayout(waiting);
    decodingIndicator_ = new QProgressBar(waiting);
    // An empty range makes the bar show busy movement instead of a percentage.
    decodingIndicator_->setRange(0, 0);
    decodingIndicator_->setTextVisible(false);
    decodingIndicator_->setFixedWidth(160);
    waitingLayout->addWidget(decodingIndicator_, 0, Qt::AlignCenter);
    stage_->addWidget(waiting);
    layout->addWidget(stage, 1);

    auto* rotations = new QHBoxLayout;
    rotations->setSpacing(12);
    rotateLeft_ = new QPushButton(this);
    rotateRight_ = new QPushButton(this);
    for (QPushButton* rotate : {rotateLeft_, rotateRight_}) {
        applyButtonRole(*rotate, ButtonRole::outlined);
        // Push buttons in a QDialog are auto-default, so Enter on a focused rotate button would
        // otherwise press it.
        rotate->setAutoDefault(false);
        rotations->addWidget(rotate);
    }
    rotations->addStretch(1);
    connect(rotateLeft_, &QPushButton::clicked, this, [this] {
        // The comma keeps both calls under the condition. Testing frame_ also covers view_, since
        // showPicture creates them together.
        if (frame_ && !processing_) frame_->turnLeft(), view_->showTurn();
    });
    connect(rotateRight_, &QPushButton::clicked, this, [this] {
        if (frame_ && !processing_) frame_->turnRight(), view_->showTurn();
    });
    layout->addLayout(rotations);
    error_ = dialogText({}, DialogTextStyle::error, this);
    error_->hide();
    layout->addWidget(error_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    confirm_->setIconSize({kConfirmIconSize, kConfirmIconSize});
    connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
    layout->addLayout(foot.row);

    // Without a parent the primary screen counts, and without any screen a size of 1280 by 800 is
    // assumed.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    resize(cropDialogContentSize(screen ? screen->availableSize() : QSize(1280, 800)));
    retranslate();
    showControls();
    // Comes last, because showPicture works on the stage, the busy bar and the buttons built
    // above.
    decode(picture);
}

ArtworkCropDialog::~ArtworkCropDialog() = default;

// Takes the bytes by value: the coroutine outlives the constructor call, and a reference to the
// caller's array could dangle.
QCoro::Task<> ArtworkCropDialog::decode(QByteArray bytes) {
    // QPointer becomes null when the dialog is destroyed, so it can be tested after the wait
    // without touching a member.
    const QPointer<ArtworkCropDialog> self(this);
    auto reading = runInBackground<QImage>("Reading a picture to crop failed",
                                           [bytes = std::move(bytes)] { return readPicture(bytes); });
    const std::optional<QImage> picture = co_await std::move(reading);
    if (!self) co_return;
    // A failed read becomes a null image and takes the same path as an unreadable picture.
    showPicture(picture.value_or(QImage()));
}

void ArtworkCropDialog::showPicture(QImage picture) {
    picture_ = std::move(picture);
    decoding_ = false;
    // The frame divides by the ratio, so zero or less is handled like an unreadable picture.
    if (!picture_.isNull() && aspectRatio_ > 0) {
        // The frame must exist before the view, which is handed a reference to it.
        frame_ = std::make_unique<ArtworkCropFrame>(picture_.size(), aspectRatio_);
        view_ = new ArtworkCropView(picture_, *frame_, stage_->parentWidget());
        stage_->addWidget(view_);
        stage_->setCurrentWidget(view_);
        // The arrow keys move the frame at once; Enter still uses the crop.
        view_->setFocus(Qt::OtherFocusReason);
    } else {
        // With no frame the rotate buttons stay disabled, but confirming is still possible and
        // leads to the error text.
        decodingIndicator_->hide();
    }
    showControls();
    // Emitted last, so that listeners find frame() and the buttons already up to date.
    Q_EMIT pictureDecoded();
}

QCoro::Task<> ArtworkCropDialog::confirm() {
    if (processing_) co_return;
    const QPointer<ArtworkCropDialog> self(this);
    setProcessing(true);
    error_->hide();
    std::optional<QByteArray> bytes;
    // Without a frame no worker starts, and bytes stays empty, which counts as a failure below.
    if (frame_) {
        // The worker gets its own copies of the picture, frame and limit, so it does not depend on
        // the dialog still existing.
        auto cropping = runInBackground<QByteArray>(
            "Cropping a picture failed",
            [picture = picture_, frame = *frame_, limit = maxOutputDimension_] {
                return croppedPng(picture, frame, limit);
            });
        bytes = co_await std::move(cropping);
    }
    // The dialog is gone, so no member may be touched from here on.
    if (!self) co_return;
    setProcessing(false);
    // Closed meanwhile: the teacher no longer waits for this crop.
    if (closed_) co_return;
    if (bytes) {
        // Stored before accept, because that ends the modal loop and the caller then reads
        // croppedPicture().
        cropped_ = std::move(bytes);
        accept();
        co_return;
    }
    error_->show();
    Q_EMIT cropFailed();
}

// QDialog's accept and reject both end here, so this one place records every such closing. Escape
// can still close the dialog during a crop although "Cancel" is disabled; confirm then finds
// closed_ set and drops the result.
void ArtworkCropDialog::done(int result) {
    closed_ = true;
    QDialog::done(result);
}

void ArtworkCropDialog::setProcessing(bool processing) {
    processing_ = processing;
    showControls();
}

void ArtworkCropDialog::showControls() {
    const bool turnable = frame_ && !processing_;
    rotateLeft_->setEnabled(turnable);
    rotateRight_->setEnabled(turnable);
    cancel_->setEnabled(!processing_);
    confirm_->setEnabled(!processing_);
    const QColor onPrimary = installedColorScheme().onPrimary;
    if (processing_) {
        // The ring is drawn at 16 and the crop icon at 18, so the icon size is switched along with
        // the icon.
        confirm_->setIconSize({kProcessingRingSize, kProcessingRingSize});
        confirm_->setIcon(progressRingIcon(onPrimary));
    } else {
        confirm_->setIconSize({kConfirmIconSize, kConfirmIconSize});
        confirm_->setIcon(materialIcon(u"crop", onPrimary));
    }
}

void ArtworkCropDialog::retranslate() {
    setWindowTitle(tr("Crop Image") + QStringLiteral(": ") + title_);
    // Reads back the window title, which therefore has to be set first.
    heading_->setText(windowTitle());
    hint_->setText(hintText_.isEmpty() ? tr("Adjust the frame to fit the banner area before saving.") : hintText_);
    rotateLeft_->setText(tr("Rotate Left"));
    rotateRight_->setText(tr("Rotate Right"));
    error_->setText(tr("Failed to crop image. Please try a different file."));
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Use Cropped Image"));
    // Redraws the confirm icon, whose colour comes from the installed scheme and may have changed
    // with the palette.
    showControls();
}

void ArtworkCropDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QDialog::changeEvent(event);
}

std::optional<QByteArray> showTemplateArtworkCropDialog(QWidget* parent, const QByteArray& picture,
                                                        int maxOutputDimension, const QString& title,
                                                        double aspectRatio, const QString& hintText) {
    ArtworkCropDialog dialog(picture, maxOutputDimension, title, aspectRatio, hintText, parent);
    dialog.exec();
    // The result is copied out before the local dialog is destroyed. It is empty after a cancel,
    // because cropped_ is set only just before accept.
    return dialog.croppedPicture();
}

ArtworkCrop artworkCropThrough(DesktopSeam& desktop) {
    return [&desktop](QWidget* parent, const QByteArray& picture, int maxOutputDimension, const QString& title,
                      double aspectRatio, const QString& hintText) {
        ArtworkCropDialog dialog(picture, maxOutputDimension, title, aspectRatio, hintText, parent);
        desktop.runModal(dialog);
        return dialog.croppedPicture();
    };
}

}  // namespace sk
