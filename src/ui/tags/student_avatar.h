#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPainter;
class QPalette;
class QFont;
class QPointF;

namespace sk {

struct Student;

// What a student's avatar shows: the student's seeds of colour and label, its size and badges.
struct StudentAvatarLook {
    QString studentId;
    QString displayName;
    std::optional<QString> studentCode;
    std::optional<std::int64_t> color;              // ARGB32, explicit
    std::optional<std::int64_t> defaultColorValue;  // ARGB32, stored default
    std::optional<QString> classScopeId;
    std::optional<std::int64_t> rosterPosition;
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

// Paints the student's code badge (a square of side 2 × radius at `topLeft`, corners 8, bordered in
// the student's colour, at most three characters of the label) and, when asked and the student is
// pinned, the pinned badge over its top right corner. Every view that draws a student calls it:
// the avatar widget and the list delegates alike.
void paintStudentAvatar(QPainter& painter, const QPointF& topLeft, const StudentAvatarLook& look,
                        const QPalette& palette, const QFont& font);

// The one view that draws a student where a widget is wanted.
class StudentAvatar final : public QWidget {
    Q_OBJECT
public:
    explicit StudentAvatar(StudentAvatarLook look, QWidget* parent = nullptr);

    const StudentAvatarLook& look() const { return look_; }
    void setLook(StudentAvatarLook look);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StudentAvatarLook look_;
};

}  // namespace sk
