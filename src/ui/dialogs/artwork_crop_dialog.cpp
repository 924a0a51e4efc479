#include "ui/dialogs/artwork_crop_dialog.h"

#include "application/images/picture_reader.h"
#include "ui/dialogs/artwork_crop_view.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QBuffer>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace sk {
namespace {

// The dialog's size on a screen of that size: 94 % of its width clamped to 360..980, and at
// least 320 but at most 72 % of its height for the content.
QSize cropDialogContentSize(const QSize& screen) {
    const int width = int(std::clamp(screen.width(), 360, 980) * 0.94);
    return {width, std::max(320, int(screen.height() * 0.72))};
}

std::optional<QByteArray> pngBytesOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

ArtworkCropDialog::ArtworkCropDialog(const QByteArray& picture, int maxOutputDimension, const QString& title,
                                     double aspectRatio, const QString& hintText, QWidget* parent)
    : QDialog(parent), picture_(readPicture(picture)), maxOutputDimension_(maxOutputDimension), title_(title),
      hintText_(hintText) {
    setModal(true);
    if (!picture_.isNull() && aspectRatio > 0)
        frame_ = std::make_unique<ArtworkCropFrame>(picture_.size(), aspectRatio);
    auto* layout = dialogColumn(*this, 12);
    heading_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(heading_);
    hint_ = dialogText({}, DialogTextStyle::small, this);
    layout->addWidget(hint_);
    if (frame_) {
        view_ = new ArtworkCropView(picture_, *frame_, this);
        layout->addWidget(view_, 1);
    } else {
        layout->addStretch(1);
    }
    auto* rotations = new QHBoxLayout;
    rotations->setSpacing(12);
    rotateLeft_ = new QPushButton(this);
    rotateRight_ = new QPushButton(this);
    for (QPushButton* rotate : {rotateLeft_, rotateRight_}) {
        applyButtonRole(*rotate, ButtonRole::outlined);
        rotate->setAutoDefault(false);
        rotate->setEnabled(frame_ != nullptr);
        rotations->addWidget(rotate);
    }
    rotations->addStretch(1);
    connect(rotateLeft_, &QPushButton::clicked, this, [this] { frame_->turnLeft(), view_->showTurn(); });
    connect(rotateRight_, &QPushButton::clicked, this, [this] { frame_->turnRight(), view_->showTurn(); });
    layout->addLayout(rotations);
    error_ = dialogText({}, DialogTextStyle::error, this);
    error_->hide();
    layout->addWidget(error_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    connect(confirm_, &QPushButton::clicked, this, &ArtworkCropDialog::confirm);
    layout->addLayout(foot.row);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    resize(cropDialogContentSize(screen ? screen->availableSize() : QSize(1280, 800)));
    retranslate();
}

ArtworkCropDialog::~ArtworkCropDialog() = default;

void ArtworkCropDialog::confirm() {
    std::optional<QByteArray> bytes = frame_ ? pngBytesOf(frame_->crop(picture_, maxOutputDimension_)) : std::nullopt;
    if (!bytes) return error_->show();
    cropped_ = std::move(bytes);
    accept();
}

void ArtworkCropDialog::retranslate() {
    setWindowTitle(tr("Crop Image") + QStringLiteral(": ") + title_);
    heading_->setText(windowTitle());
    hint_->setText(hintText_.isEmpty() ? tr("Adjust the frame to fit the banner area before saving.") : hintText_);
    rotateLeft_->setText(tr("Rotate Left"));
    rotateRight_->setText(tr("Rotate Right"));
    error_->setText(tr("Failed to crop image. Please try a different file."));
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Use Cropped Image"));
    confirm_->setIcon(lineGlyphIcon(LineGlyph::check, 18, installedColorScheme().onPrimary));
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
