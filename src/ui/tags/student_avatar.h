#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPalette;
class QFont;
class QPointF;

namespace sk {

struct Student;
class PictureDecode;
class StudentPhotos;

// What a student's avatar shows: the student's seeds of colour and label, its photo's hash, its
// size and badges.
struct StudentAvatarLook {
    QString studentId;
    QString displayName;
    std::optional<QString> studentCode;
    std::optional<std::int64_t> color;              // ARGB32, explicit
    std::optional<std::int64_t> defaultColorValue;  // ARGB32, stored default
    std::optional<QString> classScopeId;
    std::optional<std::int64_t> rosterPosition;
    std::optional<QString> avatarImageSha256;  // the stored photo
    double radius = 20;  // half the square's side
    bool isPinned = false;
    bool showPinnedBadge = false;
    bool showBorder = false;
    double borderWidth = 2;

    static StudentAvatarLook of(const Student& student, double radius);
    bool operator==(const StudentAvatarLook&) const = default;
};

// The colour the avatar is bordered in (resolveStudentColor of the look's seeds, the id as the
// fallback seed).
QColor studentAvatarColor(const StudentAvatarLook& look);
// The code when it holds more than white space, else the name.
QString studentAvatarLabel(const StudentAvatarLook& look);
// `borderWidth` with a border; else 0.08 of the side, within 1.75 … 3.25.
double studentAvatarLineWidth(const StudentAvatarLook& look);

// What the avatar shows of its photo: the loading look while the photo is on its way or being
// processed, else the photo when there is one, else the code badge.
struct StudentAvatarPhoto {
    bool loading = false;
    QImage image;

    bool showsPhoto() const { return !loading && !image.isNull(); }
};

// The four loading animations; the same student at the same size always shows the same one,
// picked by a hash of its id, its photo's hash and its radius.
enum class StudentAvatarLoadingAnimation { staggeredDots, rotatingDots, inkDrop, dotWave };
StudentAvatarLoadingAnimation studentAvatarLoadingAnimation(const StudentAvatarLook& look);

// Paints the avatar, a square of side 2 × radius at `topLeft` with corners of 8: the loading look
// (`elapsedMs` into its animation), the photo scaled to cover the square, or the code badge (at
// most three characters of the label, bordered in the student's colour); and, when asked and the
// student is pinned, the pinned badge over its top right corner. Every view that draws a student
// calls it: the avatar widget and the list delegates alike.
void paintStudentAvatar(QPainter& painter, const QPointF& topLeft, const StudentAvatarLook& look,
                        const QPalette& palette, const QFont& font, const StudentAvatarPhoto& photo = {},
                        std::int64_t elapsedMs = 0);

// The one view that draws a student where a widget is wanted. Its photo is the bytes it was given
// (a photo just picked, shown without loading), else the stored photo of the look's hash from
// `photos` (none: the code badge). With a tap action it is a button: it takes the focus, runs the
// action on a click, Space or Enter, shows a pointing cursor and its tooltip, and is announced as a
// button named by that tooltip; except while processing, or while the photo loads when so asked.
class StudentAvatar final : public QWidget {
    Q_OBJECT
public:
    explicit StudentAvatar(StudentAvatarLook look, QWidget* parent = nullptr, StudentPhotos* photos = nullptr,
                           const AnimationSeams& seams = AnimationSeams::system());
    ~StudentAvatar() override;

    const StudentAvatarLook& look() const { return look_; }
    void setLook(StudentAvatarLook look);
    // Photo bytes to show as they are; none or empty bytes fall back to the stored photo.
    void setAvatarBytes(std::optional<QByteArray> bytes);
    void setProcessing(bool processing);
    // No tooltip: "Edit avatar".
    void setTapAction(std::function<void()> onTap, const QString& tooltip = {}, bool disableTapWhileLoading = false);

    StudentAvatarPhoto shownPhoto() const;
    bool isTappable() const;
    QSize sizeHint() const override;

signals:
    // The bytes given to show are decoded (shownPhoto has them).
    void givenPhotoDecoded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class StudentAvatarAccessible;

    void refresh();
    void tap();

    StudentAvatarLook look_;
    QPointer<StudentPhotos> photos_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::int64_t startMicros_ = 0;
    PictureDecode* decode_;
    std::optional<QByteArray> avatarBytes_;
    QImage givenPhoto_;
    bool processing_ = false;
    std::function<void()> onTap_;
    QString tooltip_;
    bool disableTapWhileLoading_ = false;
};

}  // namespace sk
