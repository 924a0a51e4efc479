/*
 * Chooses one picture source for the current look and paints the outcome: picture, icon or
 * spinner. setLook() runs resolve(), which decodes picked bytes at once, starts an online load or
 * reads the stored picture, and these paths leave their result in `content_` and `shownPicture_`
 * for paintEvent(). Answers can come late: a shared flag covers a destroyed avatar,
 * `loadingAddress_` an address since replaced, and the stored watch is dropped when its hash no
 * longer applies.
 */
#include "ui/account/account_profile_avatar.h"

#include "application/images/picture_reader.h"
#include "ui/account/remote_image_source.h"
#include "ui/account/stored_picture_source.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sk {
namespace {

bool hasAvatarText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// The address and the flag are taken by value, so they live in the coroutine's frame for the whole
// load; `avatar` is used only while the flag is true.
QCoro::Task<void> fetchAvatarPicture(RemoteImageSource& remote, QString address, std::shared_ptr<bool> alive,
                            AccountProfileAvatar* avatar, std::function<void(AccountProfileAvatar*, QImage)> done) {
    QImage picture = co_await remote.load(QUrl(address));
    if (*alive) done(avatar, std::move(picture));
}

}  // namespace

AccountProfileAvatar::AccountProfileAvatar(double radius, StoredPictureSource& stored, RemoteImageSource& remote,
                                           QWidget* parent)
    : QAbstractButton(parent), radius_(radius), stored_(stored), remote_(remote) {
    const int side = int(std::lround(2 * radius));
    setFixedSize(side, side);
    setTappable(false);
    resolve();
}

// A running load shares the flag and keeps it alive, so it has to be set to false rather than just
// released.
AccountProfileAvatar::~AccountProfileAvatar() { *alive_ = false; }

QSize AccountProfileAvatar::sizeHint() const {
    const int side = int(std::lround(2 * radius_));
    return {side, side};
}

void AccountProfileAvatar::setTappable(bool tappable) {
    tappable_ = tappable;
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
    // Hover repaints the avatar when the pointer enters or leaves, which the tint in paintEvent()
    // relies on.
    setAttribute(Qt::WA_Hover, tappable);
}

void AccountProfileAvatar::setLook(AccountProfileAvatarLook look) {
    if (look == look_) return;
    look_ = std::move(look);
    setToolTip(look_.tooltip);
    setAccessibleName(look_.tooltip);
    resolve();
}

AccountProfileAvatar::Content AccountProfileAvatar::content() const { return content_; }

void AccountProfileAvatar::resolve() {
    // Empty bytes count as given: they let an address go first but still keep the stored picture
    // out.
    const bool bytesGiven = look_.imageBytes.has_value();
    const bool addressGiven = hasAvatarText(look_.onlineImageUrl);
    // The stored picture is followed only when nothing else can be shown.
    const QString sha = !bytesGiven && !addressGiven ? look_.imageSha256.value_or(QString()) : QString();
    if (sha != watchedSha_) {
        // Stored before watch() is called, since its callback showStored() reads it.
        watchedSha_ = sha;
        storedWatch_.reset();
        if (!sha.isEmpty()) storedWatch_ = stored_.watch(sha, [this] { showStored(); });
    }
    if (bytesGiven && !look_.imageBytes->isEmpty()) {
        // Forgetting the address makes an online answer still on its way miss the comparison in
        // loadOnline().
        loadingAddress_.clear();
        // Passes 4 × radius, twice the square's side: radius 20 gives 80 for a square of 40. Bytes
        // that do not decode end at the icon, and an address is not tried.
        shownPicture_ = readPicture(*look_.imageBytes, int(std::ceil(4 * radius_)));
        content_ = shownPicture_.isNull() ? Content::icon : Content::picture;
    } else if (addressGiven) {
        loadOnline(look_.onlineImageUrl->trimmed());
    } else if (bytesGiven) {
        loadingAddress_.clear();
        shownPicture_ = QImage();
        content_ = look_.isLoading ? Content::spinner : Content::icon;
    } else {
        loadingAddress_.clear();
        showStored();
        return;
    }
    update();
}

void AccountProfileAvatar::showStored() {
    // Starting from the icon covers a missing, failed, empty or undecodable picture without a case
    // of its own.
    shownPicture_ = QImage();
    content_ = Content::icon;
    if (!watchedSha_.isEmpty()) {
        const AsyncValue<std::optional<QByteArray>> bytes = stored_.bytes(watchedSha_);
        if (bytes.isLoading()) {
            content_ = Content::spinner;
        } else if (bytes.hasData() && bytes.data() && !bytes.data()->isEmpty()) {
            shownPicture_ = readPicture(*bytes.data(), int(std::ceil(4 * radius_)));
            if (!shownPicture_.isNull()) content_ = Content::picture;
        }
    }
    update();
}

void AccountProfileAvatar::loadOnline(const QString& address) {
    if (address == loadingAddress_) return;  // already shown or on its way
    // Kept after the load ends, so a new look with the same address keeps the outcome, a failure
    // included.
    loadingAddress_ = address;
    shownPicture_ = QImage();
    content_ = Content::spinner;
    fetchAvatarPicture(remote_, address, alive_, this, [address](AccountProfileAvatar* avatar, QImage picture) {
        if (avatar->loadingAddress_ != address) return;
        avatar->shownPicture_ = std::move(picture);
        avatar->content_ = avatar->shownPicture_.isNull() ? Content::icon : Content::picture;
        avatar->update();
    });
}

void AccountProfileAvatar::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    const QColor background = look_.backgroundColor.value_or(scheme.surfaceContainerHighest);
    const QColor foreground = look_.foregroundColor.value_or(scheme.onSurfaceVariant);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, width(), height());
    QPainterPath shape;
    shape.addRoundedRect(square, kCornerRadius, kCornerRadius);
    painter.setClipPath(shape);
    if (content_ == Content::picture) {
        // Covering: the picture fills the square, its overflow cut off evenly on both sides.
        const QSizeF scaled = QSizeF(shownPicture_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // A 200 × 100 picture in a square of 40 scales to 80 × 40 and starts at x = -20, so 20 are
        // cut on each side.
        const QRectF target(square.center().x() - scaled.width() / 2, square.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, shownPicture_);
    } else {
        painter.fillRect(square, background);
        if (content_ == Content::icon) {
            const QRectF icon(square.center().x() - radius_ / 2, square.center().y() - radius_ / 2, radius_, radius_);
            paintMaterialIcon(painter, look_.fallbackIcon, icon, foreground);
        } else {
            const double side = 0.72 * radius_;
            // The pen's 2 are centred on the line, so the box shrinks by 1 per side: radius 20
            // gives 14.4 outside and 12.4 for the arc.
            const QRectF ring(square.center().x() - side / 2 + 1, square.center().y() - side / 2 + 1, side - 2,
                              side - 2);
            painter.setPen(QPen(foreground, 2, Qt::SolidLine, Qt::RoundCap));
            // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc
            // starts at the top and runs 270° clockwise, leaving the upper left quarter open.
            painter.drawArc(ring, 90 * 16, -270 * 16);
        }
    }
    if (tappable_ && (isDown() || underMouse())) {
        QPainterPath splash;
        splash.addRoundedRect(square, 0.32 * radius_, 0.32 * radius_);
        QColor ink = scheme.onSurface;
        ink.setAlphaF(isDown() ? 0.12 : 0.06);
        painter.fillPath(splash, ink);
    }
    painter.setClipping(false);
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The ring's outer edge follows the avatar's corners: 14 plus half the pen's 2 is 15.
        painter.drawRoundedRect(square.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);
    }
}

}  // namespace sk
