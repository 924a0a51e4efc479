#include "ui/tags/student_avatar.h"

#include "domain/entities/class_group.h"
#include "ui/colour/scheme_colors.h"
#include "ui/colour/student_colors.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {

StudentAvatarLook StudentAvatarLook::of(const Student& student, double radius) {
    StudentAvatarLook look;
    look.studentId = student.id;
    look.displayName = student.displayName;
    look.studentCode = student.studentCode;
    look.color = student.color;
    look.defaultColorValue = student.defaultColorValue;
    look.classScopeId = student.classGroupId;
    look.rosterPosition = student.sortOrder;
    look.radius = radius;
    look.isPinned = student.isPinned;
    return look;
}

QColor studentAvatarColor(const StudentAvatarLook& look) {
    const QColor chosen = look.color ? QColor::fromRgba(static_cast<QRgb>(*look.color)) : QColor();
    return resolveStudentColor(look.classScopeId, look.displayName, chosen, look.rosterPosition, look.studentId,
                               look.defaultColorValue);
}

QString studentAvatarLabel(const StudentAvatarLook& look) {
    const QString code = look.studentCode.value_or(QString()).trimmed();
    return code.isEmpty() ? look.displayName : code;
}

double studentAvatarLineWidth(const StudentAvatarLook& look) {
    if (look.showBorder) return look.borderWidth;
    return std::clamp(look.radius * 2 * 0.08, 1.75, 3.25);
}

void paintStudentAvatar(QPainter& painter, const QPointF& topLeft, const StudentAvatarLook& look,
                        const QPalette& palette, const QFont& font) {
    const double side = look.radius * 2;
    CompactCodeAvatar::Options badge;
    badge.text = studentAvatarLabel(look);
    badge.size = static_cast<int>(side);
    badge.borderWidth = studentAvatarLineWidth(look);
    badge.borderColor = studentAvatarColor(look);
    paintCompactCodeAvatar(painter, QRectF(topLeft, QSizeF(side, side)), badge, font);
    if (!look.showPinnedBadge || !look.isPinned) return;

    const SchemeColors colors = SchemeColors::of(palette);
    const double diameter = std::clamp(look.radius * 0.7, 14.0, 20.0);
    const QRectF circle(topLeft.x() + side + 2 - diameter, topLeft.y() - 2, diameter, diameter);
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

StudentAvatar::StudentAvatar(StudentAvatarLook look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    setFixedSize(sizeHint());
}

void StudentAvatar::setLook(StudentAvatarLook look) {
    if (look == look_) return;
    look_ = std::move(look);
    setFixedSize(sizeHint());
    update();
}

QSize StudentAvatar::sizeHint() const {
    const int side = static_cast<int>(look_.radius * 2);
    return {side + 2, side + 2};
}

void StudentAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintStudentAvatar(painter, QPointF(0, 2), look_, palette(), font());
}

}  // namespace sk
