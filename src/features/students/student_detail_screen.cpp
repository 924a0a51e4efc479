/*
 * Shows one student's page and turns its keys, buttons and dialogs into calls on the controller,
 * which holds the state. Control runs in a loop: an action goes to the controller, its changed()
 * signal reaches showState(), and that picks a page of the stack, fills it and syncs the app bar.
 * The loading, content and blank pages are built in the constructor, while the message page is
 * built when a look first needs it. Cancelling, editing the avatar and leaving each wait on a
 * dialog, so they check that the screen still exists before they touch the controller again.
 */
#include "features/students/student_detail_screen.h"

#include "features/classes/class_detail_actions.h"
#include "features/classes/class_texts.h"
#include "features/students/student_notes_dialog.h"
#include "features/students/student_profile_card.h"
#include "features/students/student_recent_activity_section.h"
#include "features/students/widgets/student_avatar_edit_dialog.h"
#include "state/notifications/app_notification_service.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "state/students/student_detail_sources.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/tags/student_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Used by both the placeholder page and the content page, so the cards keep the same margins when
// one replaces the other.
constexpr QMargins kPagePadding{16, 16, 16, 24};
constexpr int kCardSpacing = 16;
constexpr int kLoadingActivityRows = 4;

QLatin1String logFlag(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

// The holder's layout is a QVBoxLayout, which the static_casts in the build methods rely on.
// Margins are zero because the padding comes from the card or page around it.
QWidget* column(QWidget* parent, int spacing) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return holder;
}

}  // namespace

// Initialisation follows the order of the members in the header: sources_ and seams_ must come
// before controller_, which is handed references into both. On destruction the order is reversed,
// so the controller goes before the sources it refers to.
StudentDetailScreen::StudentDetailScreen(std::unique_ptr<StudentDetailSources> sources, QString classId,
                                         StudentDetailScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)),
      controller_(std::make_unique<StudentDetailController>(
          StudentDetailCollaborators{*sources_, seams_.students, seams_.notifications, seams_.navigate}, std::move(classId))) {
    // Needs the controller for its route path. The callback builds the actions from the state at
    // the time it runs, not from the state at construction.
    appBar_ = new DeferredAppBarActions(seams_.appBar, controller_->routePath(), [this] { return appBarActions(); }, this);
    // The stack must exist before the build methods run, because they parent their pages to it.
    states_ = new QStackedWidget(this);
    loading_ = buildLoading();
    content_ = buildContent();
    nothing_ = new QWidget(states_);
    states_->addWidget(loading_);
    states_->addWidget(content_);
    states_->addWidget(nothing_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(states_);

    // Connected after buildContent(), which creates the profile card and the notes button used
    // below.
    connect(controller_.get(), &StudentDetailController::changed, this, &StudentDetailScreen::showState);
    connect(profile_, &StudentProfileCard::avatarTapped, this, &StudentDetailScreen::editAvatar);
    connect(editNotes_, &QToolButton::clicked, this, &StudentDetailScreen::editNotes);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this), &QShortcut::activated, this,
            &StudentDetailScreen::enterEditMode);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &StudentDetailScreen::saveEditMode);
    // Fixed texts first, then one explicit draw: the controller was built before changed() was
    // connected, so its starting state has to be fetched here.
    retranslate();
    showState();
}

// Defined here and not in the header, where StudentDetailSources is only forward-declared:
// unique_ptr needs the complete type to delete it.
StudentDetailScreen::~StudentDetailScreen() = default;

// Lays out placeholders in the order of the real page: student, notes, activity heading, activity
// rows. The strings are sample text for the skeleton widgets and so do not go through tr().
QWidget* StudentDetailScreen::buildLoading() {
    QWidget* cards = column(nullptr, kCardSpacing);
    cards->layout()->setContentsMargins(kPagePadding);
    AppSkeletonListTile::Options student;
    student.leading = LineGlyph::person;
    student.circularLeading = true;
    student.titleLines = {QStringLiteral("Student name placeholder")};
    student.subtitleLines = {QStringLiteral("Code: S001 - Active")};
    QWidget* studentCard = column(nullptr, 8);
    studentCard->layout()->addWidget(new AppSkeletonListTile(student));
    studentCard->layout()->addWidget(new AppSkeletonChipRow(1));
    cards->layout()->addWidget(new ContentCard(studentCard, {16, 16, 16, 16}));
    cards->layout()->addWidget(new ContentCard(
        new AppSkeletonTextBlock({QStringLiteral("Notes"), QStringLiteral("A line of notes about the student"),
                                  QStringLiteral("Another line of notes")},
                                 font(), 8),
        {16, 16, 16, 16}));
    cards->layout()->addWidget(new AppSkeletonTextBlock({QStringLiteral("Recent Activity")}, sizedFont(font(), 18, QFont::DemiBold), 0));
    for (int row = 0; row < kLoadingActivityRows; ++row) {
        AppSkeletonListTile::Options activity;
        activity.leading = LineGlyph::history;
        activity.circularLeading = true;
        activity.trailing = LineGlyph::chevronRight;
        activity.subtitleLines = {QStringLiteral("Placeholder subtitle")};
        cards->layout()->addWidget(new ContentCard(new AppSkeletonListTile(activity)));
    }
    // QWidget::layout() returns a plain QLayout, which has no addStretch(). The stretch takes the
    // spare height, so the cards stay at the top.
    static_cast<QVBoxLayout*>(cards->layout())->addStretch();
    return new AppSkeletonizer(cards, true, states_, seams_.animation);
}

// Creates the widgets without their words: retranslate() sets the title and tooltip, and
// showState() sets the notes text, font and colour.
QWidget* StudentDetailScreen::buildNotesCard() {
    QWidget* body = column(nullptr, 8);
    auto* titleRow = new QHBoxLayout;
    notesTitle_ = new QLabel(body);
    notesTitle_->setFont(sizedFont(font(), 16, QFont::DemiBold));
    editNotes_ = new QToolButton(body);
    editNotes_->setIcon(materialIcon(u"edit_note", palette().color(QPalette::WindowText)));
    editNotes_->setIconSize(QSize(24, 24));
    editNotes_->setAutoRaise(true);
    editNotes_->setMinimumSize(40, 40);
    titleRow->addWidget(notesTitle_);
    titleRow->addStretch();
    titleRow->addWidget(editNotes_);
    static_cast<QVBoxLayout*>(body->layout())->addLayout(titleRow);
    notes_ = new QLabel(body);
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->layout()->addWidget(notes_);
    return new ContentCard(body, {16, 12, 16, 16});
}

// Creates profile_, the notes widgets and activity_, which showState() and the constructor's
// connections use without a null check.
QWidget* StudentDetailScreen::buildContent() {
    QWidget* cards = column(nullptr, kCardSpacing);
    profile_ = new StudentProfileCard(*controller_, seams_.photos, seams_.animation);
    cards->layout()->addWidget(new ContentCard(profile_, {16, 12, 16, 12}));
    cards->layout()->addWidget(buildNotesCard());
    activity_ = new StudentRecentActivitySection(
        {*sources_, seams_.desktop, seams_.clock, seams_.navigate, seams_.animation});
    cards->layout()->addWidget(activity_);
    static_cast<QVBoxLayout*>(cards->layout())->addStretch();
    return new AppSilkySingleChildScrollView(cards, kPagePadding, states_, seams_.animation);
}

// Derived from the controller's look, not from the stack's current page. The leaving look breaks
// out of the switch and is reported as nothing.
StudentDetailScreen::Shown StudentDetailScreen::shown() const {
    switch (controller_->state().look) {
        case StudentDetailController::Look::loading: return Shown::loading;
        case StudentDetailController::Look::notFound: return Shown::notFound;
        case StudentDetailController::Look::error: return Shown::error;
        case StudentDetailController::Look::content: return Shown::content;
        case StudentDetailController::Look::leaving: break;
    }
    return Shown::nothing;
}

// Redraws from the controller's whole state, so it can be called at any time after construction.
// The content look must come with a loaded student, because the optional is read without a check.
void StudentDetailScreen::showState() {
    const StudentDetailController::State& state = controller_->state();
    switch (state.look) {
        case StudentDetailController::Look::loading: states_->setCurrentWidget(loading_); break;
        case StudentDetailController::Look::leaving: states_->setCurrentWidget(nothing_); break;
        case StudentDetailController::Look::notFound:
        case StudentDetailController::Look::error: showMessage(); break;
        case StudentDetailController::Look::content: {
            const Student& student = *state.student;
            // The profile card does not listen to changed() itself; this call is what keeps it
            // current.
            profile_->showState();
            // Missing notes and an empty string are treated alike: both show the hint text in
            // italics at half opacity.
            const bool hasNotes = student.notes && !student.notes->isEmpty();
            notes_->setText(hasNotes ? *student.notes : ClassTexts::tr("No notes added yet."));
            QFont notesFont = font();
            notesFont.setItalic(!hasNotes);
            notes_->setFont(notesFont);
            // Starts from the screen's own palette on each draw, so the dim colour of the hint
            // does not stay behind once the student has notes.
            QPalette shade = palette();
            QColor dim = palette().color(QPalette::PlaceholderText);
            if (!hasNotes) dim.setAlphaF(0.5f);
            shade.setColor(QPalette::WindowText, hasNotes ? palette().color(QPalette::WindowText) : dim);
            notes_->setPalette(shade);
            activity_->setStudentName(student.displayName);
            states_->setCurrentWidget(content_);
            break;
        }
    }
    // Runs for each look, because the app bar has actions only with content and must drop them
    // when the look changes.
    syncAppBar();
}

// Reuses the message while the look stays the same and replaces it otherwise. Going from notFound
// to error, for example, swaps the icon and adds the Retry action.
void StudentDetailScreen::showMessage() {
    const StudentDetailController::Look look = controller_->state().look;
    if (!message_ || messageFor_ != look) {
        EmptyState::Options options;
        options.title = ClassTexts::tr("Student not found");
        options.materialIcon = look == StudentDetailController::Look::error ? QStringLiteral("error") : QStringLiteral("person_off");
        options.modular = true;
        options.fillsViewport = true;
        if (look == StudentDetailController::Look::error)
            options.action = {ClassTexts::tr("Retry"), [this] { controller_->retry(); }};
        replaceEmptyState(*states_, message_, new EmptyState(std::move(options)));
        messageFor_ = look;
    }
    states_->setCurrentWidget(message_);
}

void StudentDetailScreen::enterEditMode() { controller_->enterEditMode(); }

// Does nothing outside an edit session or while a save is running. The question appears only when
// there are changes to lose.
void StudentDetailScreen::cancelEditMode() {
    if (!controller_->state().editing || controller_->state().saving) return;
    if (controller_->hasPendingEditChanges()) {
        // The question is answered while events go on being handled, so the screen may be deleted
        // in the meantime. self is tested first, before any member is used.
        QPointer<StudentDetailScreen> self(this);
        const bool discard = askDiscardChanges(seams_.desktop, this);
        if (!self || !discard) return;
    }
    controller_->exitEditMode();
}

// Ctrl+S arrives here in any look, as does the app bar's button, so whether a save may start is
// left to the controller.
void StudentDetailScreen::saveEditMode() { controller_->save(); }

// The dialog starts from the notes as they are now, or from an empty text when there are none. Its
// save callback runs while runModal() is still in progress.
void StudentDetailScreen::editNotes() {
    const auto& student = controller_->state().student;
    if (controller_->state().look != StudentDetailController::Look::content || !student) return;
    StudentNotesDialog dialog(student->notes.value_or(QString()),
                              [this](const QString& typed) { return controller_->saveNotes(typed); }, this);
    seams_.desktop.runModal(dialog);
}

// Refuses a second avatar edit while an earlier one is being processed. The state reference is
// live, so both conditions are checked before the dialog opens.
void StudentDetailScreen::editAvatar() {
    const StudentDetailController::State& state = controller_->state();
    if (state.avatarProcessing || state.look != StudentDetailController::Look::content) return;
    AppNotificationService notices(seams_.notifications);
    QPointer<StudentDetailScreen> self(this);
    // Passes editedStudent(), so during an edit session the dialog draws the unsaved name and
    // flags.
    const auto edited = StudentAvatarEditDialog::ask(this, controller_->editedStudent(), seams_.photoSources, seams_.tracker,
                                                     notices, seams_.photos);
    if (!self || !edited || !edited->hasChanges) return;
    // The task is not awaited: a QCoro task starts at once and runs on by itself. The result is
    // taken by value, so the coroutine does not depend on the local edited.
    controller_->updateAvatar(*edited);
}

const QString& StudentDetailScreen::appliedAppBarSignature() const { return appBar_->appliedSignature(); }

// The signature covers the state that appBarActions() reads; a new value used there belongs here
// too. During an edit that can be saved it reads
// "content=true;editing=true;saving=false;canSave=true".
void StudentDetailScreen::syncAppBar() {
    const StudentDetailController::State& state = controller_->state();
    appBar_->sync(QStringLiteral("content=%1;editing=%2;saving=%3;canSave=%4")
                      .arg(logFlag(state.look == StudentDetailController::Look::content), logFlag(state.editing),
                           logFlag(state.saving), logFlag(controller_->canSave())));
}

// Returns nullopt unless the content look is showing, so the page then offers no actions.
std::optional<ShellAppBarActions> StudentDetailScreen::appBarActions() {
    const StudentDetailController::State& state = controller_->state();
    if (state.look != StudentDetailController::Look::content) return std::nullopt;
    // The actions are handed out of the screen and may be pressed after it is gone, so each
    // callback holds a QPointer and does nothing once that is null.
    QPointer<StudentDetailScreen> self(this);
    if (state.editing) {
        return classDetailAppBarActions({true, true, state.saving, controller_->canSave()},
                                        makeShellAppBarAction([self] { if (self) self->cancelEditMode(); }),
                                        makeShellAppBarAction([self] { if (self) self->saveEditMode(); }));
    }
    ShellAppBarButtonConfig edit;
    edit.type = ShellAppBarButtonType::text;
    edit.label = ClassTexts::tr("Edit");
    edit.onPressed = makeShellAppBarAction([self] { if (self) self->enterEditMode(); });
    ShellAppBarActions actions;
    actions.primary = edit;
    return actions;
}

// Leaves without a question when nothing would be lost; otherwise the answer decides.
QCoro::Task<LeaveAnswer> StudentDetailScreen::canLeave() {
    if (!controller_->hasPendingEditChanges()) co_return LeaveAnswer::leave;
    QPointer<StudentDetailScreen> self(this);
    const bool discard = askDiscardChanges(seams_.desktop, this);
    // With the screen gone there are no edits left to protect, and the controller must not be
    // touched, so the move goes ahead.
    if (!self) co_return LeaveAnswer::leave;
    if (!discard) co_return LeaveAnswer::stay;
    // The student page itself stays in its section, out of edit mode.
    controller_->exitEditMode();
    co_return LeaveAnswer::leave;
}

// Handles plain Escape during an edit session; with a modifier or outside a session it goes to the
// base class. During a save the key is still consumed, though cancelEditMode() then does nothing.
void StudentDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && controller_->state().editing) {
        cancelEditMode();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StudentDetailScreen::retranslate() {
    notesTitle_->setText(ClassTexts::tr("Notes"));
    editNotes_->setToolTip(ClassTexts::tr("Edit notes"));
    editNotes_->setAccessibleName(ClassTexts::tr("Edit notes"));
}

void StudentDetailScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Clearing messageFor_ makes showMessage() build the message again. Otherwise the
        // unchanged look would keep the widget with its old words.
        messageFor_.reset();
        showState();
        // The signature says nothing about the language, so it would look unchanged. It has to be
        // forgotten before the sync for the labels to be built again.
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
