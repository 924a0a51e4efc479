#pragma once

#include "features/students/student_detail_controller.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace sk {

class AppTextField;
class StudentAvatar;
class StudentPhotos;
class ToggleTextButton;

// The student card of a student's page, in one of two faces. Read-only: the avatar (a button
// that edits it), the name, "Code: …" when there is a code and the status chip ("Active" or
// "Inactive"). Editing: the avatar of the student as edited, the "Student Name" field (at most
// 100 characters, with a counter) and the "Active Student" and "Pin Student" toggles. It shows
// its controller's state and hands on what the teacher does.
class StudentProfileCard final : public QWidget {
    Q_OBJECT
public:
    StudentProfileCard(StudentDetailController& controller, StudentPhotos* photos, const AnimationSeams& animation,
                       QWidget* parent = nullptr);

    void showState();

    StudentAvatar* avatar() const;  // of the face shown
    QLabel* nameLabel() const { return name_; }
    QLabel* codeLabel() const { return code_; }
    QLabel* statusChip() const { return status_; }
    AppTextField* nameField() const { return nameField_; }
    ToggleTextButton* activeToggle() const { return active_; }
    ToggleTextButton* pinToggle() const { return pinned_; }
    bool showsEditFace() const;

signals:
    void avatarTapped();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildViewFace(StudentPhotos* photos, const AnimationSeams& animation);
    QWidget* buildEditFace(StudentPhotos* photos, const AnimationSeams& animation);
    void retranslate();

    StudentDetailController& controller_;
    QStackedWidget* faces_;
    QWidget* viewFace_;
    QWidget* editFace_;
    StudentAvatar* viewAvatar_;
    StudentAvatar* editAvatar_;
    QLabel* name_;
    QLabel* code_;
    QLabel* status_;
    AppTextField* nameField_;
    ToggleTextButton* active_;
    ToggleTextButton* pinned_;
};

}  // namespace sk
