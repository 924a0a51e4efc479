/*
 * Draws the student at the top of the page with two faces in a stack: one to read, one to edit the
 * name and flags. Input goes straight to the controller, and the card changes its look only when
 * showState() reads the state back. The owner must call showState() after each controller change,
 * since the card does not connect to changed(). The controller is held by reference and must
 * outlive the card's use of it.
 */
#include "features/students/student_profile_card.h"

#include "features/classes/class_texts.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/scheme_colors.h"
#include "ui/tags/student_avatar.h"
#include "ui/theme/box_look.h"
#include "ui/theme/widget_palette.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr double kAvatarRadius = 40;

StudentAvatarLook avatarLook(const Student& student, double borderWidth) {
    StudentAvatarLook look = StudentAvatarLook::of(student, kAvatarRadius);
    look.showPinnedBadge = true;
    look.showBorder = true;
    look.borderWidth = borderWidth;
    return look;
}

// Starts with an empty look; showState() fills in the student when the avatar's face is the one to
// show.
StudentAvatar* makeAvatar(StudentPhotos* photos, const AnimationSeams& animation, QWidget* parent) {
    auto* avatar = new StudentAvatar(StudentAvatarLook{}, parent, photos, animation);
    avatar->setFont(sizedFont(avatar->font(), 24, QFont::Normal));
    return avatar;
}

}  // namespace

StudentProfileCard::StudentProfileCard(StudentDetailController& controller, StudentPhotos* photos,
                                       const AnimationSeams& animation, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    faces_ = new QStackedWidget(this);
    viewFace_ = buildViewFace(photos, animation);
    editFace_ = buildEditFace(photos, animation);
    faces_->addWidget(viewFace_);
    faces_->addWidget(editFace_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 8);
    column->addWidget(faces_);
    // QStackedWidget leaves pages with an Ignored height out of its size hint, so the card starts
    // at the height of the view face. It must be set here because showState() changes policies
    // only when the face changes, and the view face, added first, is already current.
    editFace_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    retranslate();
    showState();
}

QWidget* StudentProfileCard::buildViewFace(StudentPhotos* photos, const AnimationSeams& animation) {
    auto* face = new QWidget(faces_);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    viewAvatar_ = makeAvatar(photos, animation, face);
    row->addWidget(viewAvatar_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    name_ = new QLabel(face);
    name_->setFont(sizedFont(font(), 24, QFont::Normal));
    name_->setWordWrap(true);
    code_ = new QLabel(face);
    code_->setForegroundRole(QPalette::PlaceholderText);
    auto* chip = new QWidget(face);
    chip->setObjectName(QStringLiteral("studentStatusChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 3, 10, 3);
    chipRow->setSpacing(4);
    auto* icon = new QLabel(chip);
    // showState() finds the icon by this name within the chip, so the two strings must match. It
    // reaches the chip as the parent of status_, so that label must stay a direct child.
    icon->setObjectName(QStringLiteral("statusIcon"));
    status_ = new QLabel(chip);
    status_->setFont(sizedFont(font(), 12, QFont::Medium));
    chipRow->addWidget(icon);
    chipRow->addWidget(status_);
    // This stretch and the one after the chip centre the texts vertically beside the avatar.
    texts->addStretch();
    texts->addWidget(name_);
    texts->addWidget(code_);
    texts->addWidget(chip, 0, Qt::AlignLeft);
    texts->addStretch();
    row->addLayout(texts, 1);
    return face;
}

QWidget* StudentProfileCard::buildEditFace(StudentPhotos* photos, const AnimationSeams& animation) {
    auto* face = new QWidget(faces_);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    editAvatar_ = makeAvatar(photos, animation, face);
    row->addWidget(editAvatar_, 0, Qt::AlignVCenter);
    AppTextField::Options options;
    options.decoration.outlined = true;
    // The same limit the controller sets for names, shared through one constant.
    options.maxLength = kStudentNameMaxLength;
    nameField_ = new AppTextField(std::move(options), face);
    row->addWidget(nameField_, 1, Qt::AlignVCenter);
    column->addLayout(row);
    // Typing changes the state at once. The resulting changed() signal comes back through the
    // screen to showState(), which must therefore leave an equal text alone.
    connect(nameField_, &AppTextField::textChanged, &controller_, &StudentDetailController::setName);

    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(8);
    const SchemeColors colors = SchemeColors::of(this);
    active_ = new ToggleTextButton(materialIcon(u"visibility", colors.onSurface), QString(), {}, face);
    pinned_ = new ToggleTextButton(materialIcon(u"push_pin", colors.primary), QString(),
                                   {colors.onPrimary, colors.primary, {}}, face);
    // Both toggles flip the controller's value, not the button's own, and showState() then selects
    // the buttons. This matters because the flags are linked: pinning an inactive student also
    // activates it, so one click can change both buttons.
    connect(active_, &ToggleTextButton::clicked, this, [this] { controller_.setEditActive(!controller_.state().editActive); });
    connect(pinned_, &ToggleTextButton::clicked, this, [this] { controller_.setEditPinned(!controller_.state().editPinned); });
    toggles->addWidget(active_);
    toggles->addWidget(pinned_);
    toggles->addStretch();
    column->addLayout(toggles);
    return face;
}

StudentAvatar* StudentProfileCard::avatar() const { return showsEditFace() ? editAvatar_ : viewAvatar_; }

// Asks the stack, not the state, so until showState() has run it still gives the face on screen.
bool StudentProfileCard::showsEditFace() const { return faces_->currentWidget() == editFace_; }

// Updates only the avatar of the face being shown; the other is brought up to date when its face
// is next drawn. Without a student it leaves everything as it is, since the card can be built
// before one is loaded.
void StudentProfileCard::showState() {
    const StudentDetailController::State& state = controller_.state();
    if (!state.student) return;
    const Student& student = *state.student;
    const auto tap = [this] { Q_EMIT avatarTapped(); };
    StudentAvatar* shown = state.editing ? editAvatar_ : viewAvatar_;
    // While editing, the avatar follows the typed name and flags and has a border of 2 instead of
    // 4.
    shown->setLook(avatarLook(state.editing ? controller_.editedStudent() : student, state.editing ? 2 : 4));
    shown->setProcessing(state.avatarProcessing);
    shown->setTapAction(tap, ClassTexts::tr("Edit student"), true);

    // The name, code and status of the view face come from the stored student even during an edit,
    // so unsaved values do not appear there.
    name_->setText(student.displayName);
    // A missing, empty or blank code such as "  " hides the line. The trimming is only for this
    // test; the code is shown as stored.
    const bool hasCode = student.studentCode && !student.studentCode->trimmed().isEmpty();
    code_->setVisible(hasCode);
    if (hasCode) code_->setText(ClassTexts::tr("Code: ") + *student.studentCode);
    const SchemeColors colors = SchemeColors::of(this);
    const QColor mark = student.isActive ? kMaterialGreen : colors.onSurfaceVariant;
    QColor patch = mark;
    // 26 of 255 is about 10% opacity, which gives the chip a faint tint of its icon's colour.
    patch.setAlpha(26);
    status_->setText(student.isActive ? ClassTexts::tr("Active") : ClassTexts::tr("Inactive"));
    setTextColour(*status_, student.isActive ? kMaterialGreen700 : colors.onSurfaceVariant);
    setBoxLook(*status_->parentWidget(), {patch, Qt::transparent, 10});
    auto* icon = status_->parentWidget()->findChild<QLabel*>(QStringLiteral("statusIcon"));
    icon->setPixmap(materialIcon(student.isActive ? u"check_circle" : u"block", mark).pixmap(16, 16));

    // Writes only a differing text. Setting the same text again on each keystroke could move the
    // cursor while the teacher types.
    if (nameField_->text() != state.name) nameField_->setText(state.name);
    active_->setSelected(state.editActive);
    pinned_->setSelected(state.editPinned);
    active_->setEnabled(!state.saving);
    pinned_->setEnabled(!state.saving);
    QWidget* face = state.editing ? editFace_ : viewFace_;
    // Policies and focus change only on a switch of face, so a redraw during editing does not pull
    // the focus back to the name field.
    if (faces_->currentWidget() != face) {
        // The card is as tall as the face it shows.
        for (QWidget* each : {viewFace_, editFace_})
            each->setSizePolicy(QSizePolicy::Preferred, each == face ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        faces_->setCurrentWidget(face);
        if (state.editing) nameField_->input()->setFocus(Qt::OtherFocusReason);
    }
}

void StudentProfileCard::retranslate() {
    nameField_->setLabelAndHint(ClassTexts::tr("Student Name"), ClassTexts::tr("Enter full name"));
    active_->setText(ClassTexts::tr("Active Student"));
    pinned_->setText(ClassTexts::tr("Pin Student"));
}

// retranslate() covers the fixed labels; showState() is needed too, because it sets the code, the
// status and the avatar's "Edit student" text.
void StudentProfileCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        showState();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
