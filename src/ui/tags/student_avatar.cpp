/*
 * Draws a student's avatar as a loading animation, a photo or a framed code, with a pin badge on
 * top when asked for. paintStudentAvatar makes that choice from the photo state it is given and
 * needs no widget. The StudentAvatar widget paints through it and adds tapping, keyboard focus and
 * an accessible role. Its setters, the photo store and the decoder change the state and then call
 * refresh, which brings focus policy, cursor, tooltip and frame ticker in line with it. shownPhoto
 * decides which source wins, and both painting and tapping depend on its answer.
 */
#include "ui/tags/student_avatar.h"

#include "core/time/clock.h"
#include "domain/entities/class_group.h"
#include "ui/colour/scheme_colors.h"
#include "ui/colour/student_colors.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/tags/student_photos.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

constexpr double kAvatarCornerRadius = 8;
constexpr std::int64_t kLoadingPeriodMs = 1200;

QPainterPath roundedSquare(const QRectF& square) {
    QPainterPath path;
    path.addRoundedRect(square, kAvatarCornerRadius, kAvatarCornerRadius);
    return path;
}

// The part of the photo that covers a square: its centre, as large as it fits.
QRectF coveringSource(const QSize& photo) {
    // A photo of 400 by 300 gives a side of 300 starting at (50, 0), so 50 pixels are left out on
    // the left and on the right.
    const double side = std::min(photo.width(), photo.height());
    return {(photo.width() - side) / 2, (photo.height() - side) / 2, side, side};
}

void paintPhoto(QPainter& painter, const QRectF& square, const StudentAvatarLook& look, const QImage& photo) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedSquare(square));
    painter.drawImage(square, photo, coveringSource(photo.size()));
    // The clip is for the photo alone. The border is stroked without it, inset by half its width
    // so that the stroke ends at the edge of the square.
    painter.setClipping(false);
    if (look.showBorder) {
        const double width = look.borderWidth;
        painter.setPen(QPen(studentAvatarColor(look), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square.adjusted(width / 2, width / 2, -width / 2, -width / 2), kAvatarCornerRadius,
                                kAvatarCornerRadius);
    }
    painter.restore();
}

// How far into its cycle an animation is, 0..1.
double cycle(std::int64_t elapsedMs) { return double(elapsedMs % kLoadingPeriodMs) / double(kLoadingPeriodMs); }

// Draws one frame for the elapsed time and keeps no state between calls. It leaves pen and brush
// changed and counts on the save and restore in paintLoading.
void paintLoadingAnimation(QPainter& painter, const QRectF& box, StudentAvatarLoadingAnimation animation,
                           const QColor& studentColor, std::int64_t elapsedMs) {
    const ColorScheme scheme = installedColorScheme();
    const double size = box.width();
    const QPointF centre = box.center();
    painter.setPen(Qt::NoPen);
    switch (animation) {
        case StudentAvatarLoadingAnimation::staggeredDots: {
            // Three dots that swell one after the other.
            painter.setBrush(studentColor);
            const double dot = size / 4.5;
            for (int i = 0; i < 3; ++i) {
                // Each dot runs 160 ms behind the one before. The added full period keeps the time
                // from going negative: at 0 ms the third dot is at 880 of 1200.
                const double phase = cycle(elapsedMs + (kLoadingPeriodMs - i * 160));
                // The half sine wave takes the scale from 0.45 up to 1 in mid-cycle and back, so
                // the cycle repeats without a jump.
                const double scale = 0.45 + 0.55 * std::sin(phase * std::numbers::pi);
                const QPointF at(centre.x() + (i - 1) * dot * 1.5, centre.y());
                painter.drawEllipse(at, dot / 2 * scale, dot / 2 * scale);
            }
            break;
        }
        case StudentAvatarLoadingAnimation::rotatingDots: {
            // Four dots turning around the centre.
            painter.setBrush(scheme.secondary);
            const double orbit = size * 0.32;
            const double turn = cycle(elapsedMs) * 2 * std::numbers::pi;
            for (int i = 0; i < 4; ++i) {
                const double angle = turn + i * std::numbers::pi / 2;
                // The radii grow from 0.09 to 0.165 of the size. With the orbit of 0.32 the
                // largest dot reaches 0.485 from the centre and so stays within the box.
                const double dot = size * (0.09 + 0.025 * i);
                painter.drawEllipse(QPointF(centre.x() + orbit * std::cos(angle), centre.y() + orbit * std::sin(angle)),
                                    dot, dot);
            }
            break;
        }
        case StudentAvatarLoadingAnimation::inkDrop: {
            // A drop at the centre sending out a ring that fades as it spreads.
            const double phase = cycle(elapsedMs);
            QColor ring = studentColor;
            // The ring starts opaque with radius 0; halfway it is half transparent with a radius
            // of 0.225 of the size, and it has faded out by the time the cycle restarts.
            ring.setAlphaF(float(1.0 - phase));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ring, std::max(1.5, size * 0.06)));
            painter.drawEllipse(centre, size * 0.45 * phase, size * 0.45 * phase);
            painter.setPen(Qt::NoPen);
            painter.setBrush(studentColor);
            // The drop pulses between 0.08 and 0.16 of the size, one full sine wave per cycle.
            const double drop = size * (0.12 + 0.04 * std::sin(phase * 2 * std::numbers::pi));
            painter.drawEllipse(centre, drop, drop);
            break;
        }
        case StudentAvatarLoadingAnimation::dotWave: {
            // Three dots rising and falling in a wave.
            painter.setBrush(scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
            const double dot = size / 5.0;
            for (int i = 0; i < 3; ++i) {
                // The negative half of the sine is cut to 0, so a dot rests on the centre line for
                // half of the cycle. Each dot runs 0.15 of a cycle, 180 ms, behind the one before.
                const double lift = std::max(0.0, std::sin((cycle(elapsedMs) - i * 0.15) * 2 * std::numbers::pi));
                const QPointF at(centre.x() + (i - 1) * dot * 1.6, centre.y() - lift * size / 5.0);
                painter.drawEllipse(at, dot / 2, dot / 2);
            }
            break;
        }
    }
}

void paintLoading(QPainter& painter, const QRectF& square, const StudentAvatarLook& look, std::int64_t elapsedMs) {
    const ColorScheme scheme = installedColorScheme();
    const QColor color = studentAvatarColor(look);
    // The same width as the frame of the code badge, so the outline stays put when loading gives
    // way to the code.
    const double line = studentAvatarLineWidth(look);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, line));
    painter.setBrush(scheme.surfaceContainerLow.isValid() ? scheme.surfaceContainerLow : scheme.surface);
    painter.drawRoundedRect(square.adjusted(line / 2, line / 2, -line / 2, -line / 2), kAvatarCornerRadius, kAvatarCornerRadius);
    // A square 60 wide gives an animation of 31.2; small ones are held at 20 and large ones at 42.
    const double size = std::clamp(square.width() * 0.52, 20.0, 42.0);
    const QRectF box(square.center().x() - size / 2, square.center().y() - size / 2, size, size);
    paintLoadingAnimation(painter, box, studentAvatarLoadingAnimation(look), color, elapsedMs);
    painter.restore();
}

void paintPinnedBadge(QPainter& painter, const QRectF& square, const StudentAvatarLook& look, const QPalette& palette) {
    const SchemeColors colors = SchemeColors::of(palette);
    const double diameter = std::clamp(look.radius * 0.7, 14.0, 20.0);
    // The badge reaches 2 pixels past the top and right edges of the square, so whoever paints an
    // avatar must leave that room free. A radius of 24 gives a diameter of 16.8.
    const QRectF circle(square.right() + 2 - diameter, square.top() - 2, diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primary);
    painter.drawEllipse(circle);
    const double icon = diameter * 0.58;
    paintMaterialIcon(painter, u"push_pin",
                      QRectF(circle.center().x() - icon / 2, circle.center().y() - icon / 2, icon, icon),
                      colors.onPrimary);
    painter.restore();
}

}  // namespace

// What a screen reader hears of an avatar: a button (with its press action) while it has a tap
// action, a picture otherwise; its name is the tooltip it shows.
class StudentAvatarAccessible final : public QAccessibleWidget {
public:
    explicit StudentAvatarAccessible(StudentAvatar* avatar) : QAccessibleWidget(avatar, QAccessible::Graphic) {}

    // Worked out on each request, so the role follows the avatar as it becomes tappable or stops
    // being so.
    QAccessible::Role role() const override { return avatar()->isTappable() ? QAccessible::Button : QAccessible::Graphic; }
    QStringList actionNames() const override {
        return avatar()->isTappable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) avatar()->tap();
    }

    // Qt offers this factory other objects too; null for anything but an avatar leaves them to
    // other factories.
    static QAccessibleInterface* make(const QString&, QObject* object) {
        auto* avatar = qobject_cast<StudentAvatar*>(object);
        return avatar ? new StudentAvatarAccessible(avatar) : nullptr;
    }

private:
    StudentAvatar* avatar() const { return static_cast<StudentAvatar*>(widget()); }
};

// Copies what the avatar needs from the student. Settings not assigned here, such as showBorder,
// keep the defaults of StudentAvatarLook.
StudentAvatarLook StudentAvatarLook::of(const Student& student, double radius) {
    StudentAvatarLook look;
    look.studentId = student.id;
    look.displayName = student.displayName;
    look.studentCode = student.studentCode;
    look.color = student.color;
    look.defaultColorValue = student.defaultColorValue;
    look.classScopeId = student.classGroupId;
    look.rosterPosition = student.sortOrder;
    look.avatarImageSha256 = student.avatarImageSha256;
    look.radius = radius;
    look.isPinned = student.isPinned;
    return look;
}

QColor studentAvatarColor(const StudentAvatarLook& look) {
    // The low 32 bits of the stored colour are read as ARGB, alpha included. A missing colour is
    // passed on as an invalid QColor.
    const QColor chosen = look.color ? QColor::fromRgba(static_cast<QRgb>(*look.color)) : QColor();
    return resolveStudentColor(look.classScopeId, look.displayName, chosen, look.rosterPosition, look.studentId,
                               look.defaultColorValue);
}

QString studentAvatarLabel(const StudentAvatarLook& look) {
    // A code of blanks only counts as missing, so the display name is used.
    const QString code = look.studentCode.value_or(QString()).trimmed();
    return code.isEmpty() ? look.displayName : code;
}

double studentAvatarLineWidth(const StudentAvatarLook& look) {
    if (look.showBorder) return look.borderWidth;
    // 8 % of the diameter within limits: a radius of 20 gives 3.2, while a radius of 10 gives 1.6
    // and is raised to 1.75.
    return std::clamp(look.radius * 2 * 0.08, 1.75, 3.25);
}

StudentAvatarLoadingAnimation studentAvatarLoadingAnimation(const StudentAvatarLook& look) {
    // With the fixed seed, repaints of an unchanged look keep the same animation; a new picture
    // hash or radius may pick another. The mask yields 0..3, so the enum's four animations must be
    // numbered from 0.
    const size_t hash = qHashMulti(0, look.studentId, look.avatarImageSha256.value_or(QString()), look.radius);
    return static_cast<StudentAvatarLoadingAnimation>(hash & 3u);
}

void paintStudentAvatar(QPainter& painter, const QPointF& topLeft, const StudentAvatarLook& look,
                        const QPalette& palette, const QFont& font, const StudentAvatarPhoto& photo,
                        std::int64_t elapsedMs) {
    const double side = look.radius * 2;
    const QRectF square(topLeft, QSizeF(side, side));
    // Loading comes before a photo, and the code badge is the fallback when there is neither.
    if (photo.loading) {
        paintLoading(painter, square, look, elapsedMs);
    } else if (photo.showsPhoto()) {
        paintPhoto(painter, square, look, photo.image);
    } else {
        CompactCodeAvatar::Options badge;
        badge.text = studentAvatarLabel(look);
        badge.size = static_cast<int>(side);
        badge.borderWidth = studentAvatarLineWidth(look);
        badge.borderColor = studentAvatarColor(look);
        paintCompactCodeAvatar(painter, square, badge, font);
    }
    // Painted last so that it lies on top of whichever form was drawn.
    if (look.showPinnedBadge && look.isPinned) paintPinnedBadge(painter, square, look, palette);
}

StudentAvatar::StudentAvatar(StudentAvatarLook look, QWidget* parent, StudentPhotos* photos,
                             const AnimationSeams& seams)
    : QWidget(parent),
      look_(std::move(look)),
      photos_(photos),
      clock_(seams.clock),
      ticker_(seams.makeTicker()),
      decode_(new PictureDecode(this)) {
    // The static makes the factory register once per process, however many avatars are created.
    static const bool announced = [] {
        QAccessible::installFactory(&StudentAvatarAccessible::make);
        return true;
    }();
    (void)announced;
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    // Each frame just asks for a repaint; paintEvent reads the clock itself, so late or dropped
    // frames do not slow the animation.
    connect(ticker_.get(), &FrameTicker::frame, this, qOverload<>(&QWidget::update));
    connect(decode_, &PictureDecode::finished, this, [this] {
        // The picture is stored and shown before the signal goes out, so its receivers find the
        // avatar up to date.
        givenPhoto_ = decode_->picture();
        refresh();
        Q_EMIT givenPhotoDecoded();
    });
    if (photos_) connect(photos_, &StudentPhotos::changed, this, &StudentAvatar::refresh);
    setFixedSize(sizeHint());
    refresh();
}

StudentAvatar::~StudentAvatar() = default;

void StudentAvatar::setLook(StudentAvatarLook look) {
    if (look == look_) return;
    look_ = std::move(look);
    // The radius may have changed, and the fixed size follows from it.
    setFixedSize(sizeHint());
    refresh();
}

void StudentAvatar::setAvatarBytes(std::optional<QByteArray> bytes) {
    // Empty bytes mean the same as none, so the avatar goes back to the photo store.
    if (bytes && bytes->isEmpty()) bytes.reset();
    if (bytes == avatarBytes_) return;
    avatarBytes_ = std::move(bytes);
    // The previous picture is dropped at once, so it does not stand in for the new bytes while
    // they are decoded.
    givenPhoto_ = QImage();
    if (avatarBytes_) decode_->startBytes(*avatarBytes_, StudentPhotos::kMaxDecodedEdge);
    refresh();
}

void StudentAvatar::setProcessing(bool processing) {
    if (processing == processing_) return;
    processing_ = processing;
    refresh();
}

// Replaces action, tooltip and loading rule together; an empty function makes the avatar a plain
// picture again.
void StudentAvatar::setTapAction(std::function<void()> onTap, const QString& tooltip, bool disableTapWhileLoading) {
    onTap_ = std::move(onTap);
    tooltip_ = tooltip;
    disableTapWhileLoading_ = disableTapWhileLoading;
    refresh();
}

StudentAvatarPhoto StudentAvatar::shownPhoto() const {
    // Processing hides even a photo that is already there and shows the loading animation.
    if (processing_) return {true, {}};
    // Given bytes show at once: their decoding counts as no loading of a stored photo.
    if (avatarBytes_) return {false, givenPhoto_};
    if (!photos_) return {};
    // Asked anew on each call, so a change in the store shows with the next refresh or repaint.
    return photos_->photo(look_.avatarImageSha256);
}

bool StudentAvatar::isTappable() const {
    if (!onTap_ || processing_) return false;
    // The loading state matters only when the caller asked for it; otherwise the avatar can be
    // tapped while its photo loads.
    return !(disableTapWhileLoading_ && shownPhoto().loading);
}

QSize StudentAvatar::sizeHint() const {
    const int side = static_cast<int>(look_.radius * 2);
    // The 2 extra pixels hold the part of the pinned badge that sticks out: a radius of 18 gives
    // 38 by 38. They are there without a badge too, so pinning does not change the size.
    return {side + 2, side + 2};
}

// Derives everything that depends on the current state, so each change of that state must end with
// a call to it.
void StudentAvatar::refresh() {
    const bool tappable = isTappable();
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    // An avatar that cannot be tapped has neither tooltip nor accessible name; a tappable one
    // without its own text gets the translated default.
    const QString tip = tappable ? (tooltip_.isEmpty() ? tr("Edit avatar") : tooltip_) : QString();
    setToolTip(tip);
    setAccessibleName(tip);
    // The ticker runs only while something is loading, which spares a still avatar a repaint on
    // every frame.
    if (shownPhoto().loading) {
        ticker_->start();
    } else {
        ticker_->stop();
    }
    update();
}

void StudentAvatar::tap() {
    // Mouse and screen reader come here without checking first, so the test belongs here; it also
    // guards against calling an empty function.
    if (isTappable()) onTap_();
}

void StudentAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Microseconds since construction, turned into the milliseconds that the animations expect.
    const std::int64_t elapsedMs = (clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000;
    // Starting 2 pixels down leaves the room above that the pinned badge needs.
    paintStudentAvatar(painter, QPointF(0, 2), look_, palette(), font(), shownPhoto(), elapsedMs);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(SchemeColors::of(this).primary, 2));
        // One pixel inside the square painted at (0, 2), so the 2-pixel focus ring ends flush with
        // its edge. The paint functions restore the painter, so no brush is left to fill the ring.
        painter.drawRoundedRect(QRectF(1, 3, look_.radius * 2 - 2, look_.radius * 2 - 2), kAvatarCornerRadius, kAvatarCornerRadius);
    }
}

void StudentAvatar::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the avatar does not tap, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(event);
}

void StudentAvatar::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A key that taps is used up here; others go to QWidget, which ignores them so that the parent
    // can handle them.
    if (isTappable() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) return tap();
    QWidget::keyPressEvent(event);
}

void StudentAvatar::changeEvent(QEvent* event) {
    // The default tooltip is translated text, and refresh looks it up again in the new language.
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace sk
