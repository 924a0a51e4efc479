#pragma once

#include "features/classes/class_detail_tabs/student_list_model.h"
#include "ui/tags/student_avatar.h"

#include <QPointer>
#include <QStyledItemDelegate>

#include <cstdint>

namespace sk {

class ModularListEntry;
class StudentPhotos;

// The parts of a student row a click can mean something different on.
enum class StudentTileArea { row, checkbox, avatar, editButton, dragHandle };

// Paints one student row of the students tab, inside a card with an 8-pixel gap below it: in edit
// mode a checkbox first; the avatar (radius 20, bordered, with the pinned badge, the loading look
// while its update runs); the name, followed by "Inactive" for a student that is not active; the
// code beneath it when the student has one (otherwise the row is one line, and lower); at the end
// a chevron in view mode, an edit button and, when the list has them, a drag handle in edit mode.
// It keeps no state: everything comes from the row and the list's mode.
class StudentListTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr double kAvatarRadius = 20;

    explicit StudentListTileDelegate(QObject* parent = nullptr);

    // The stored photos the avatars show; none: every avatar shows its code badge.
    void setPhotos(StudentPhotos* photos);
    // How far the loading looks are into their animation.
    void setAnimationMs(std::int64_t elapsedMs) { elapsedMs_ = elapsedMs; }
    // The rows' staggered entry, or none; it must outlive the delegate.
    void setEntry(const ModularListEntry* entry) { entry_ = entry; }

    // Where each part lies in the row's rectangle; an empty rectangle for a part the mode lacks.
    static QRect areaRect(const QRect& row, StudentTileArea area, const StudentListMode& mode);
    static StudentTileArea areaAt(const QRect& row, const QPoint& point, const StudentListMode& mode);
    // The tooltip and accessible name of a part; empty for the row itself.
    static QString areaText(StudentTileArea area);
    // Whether a click on the avatar edits it now: not while its update runs or its photo loads.
    bool avatarTakesClicks(const StudentListRow& row) const;
    StudentAvatarLook avatarLook(const Student& student) const;
    StudentAvatarPhoto avatarPhoto(const StudentListRow& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<StudentPhotos> photos_;
    const ModularListEntry* entry_ = nullptr;
    std::int64_t elapsedMs_ = 0;
};

}  // namespace sk
