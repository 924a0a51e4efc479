/*
 * Shows the modal choice between backup, sync and wipe and passes each press on to the controller,
 * which does the work. Control goes in a circle: a tile's click calls the controller, its changed
 * signal brings back showState to lock the tiles and show the busy row, and its finished signal
 * closes the dialog. The dialog keeps no choice of its own; choice() reads the controller's state.
 * Texts and colours are set by functions of their own, so that a language or palette change can
 * run them again on the open dialog. The two free functions at the end join the dialog, its
 * controller and the wipe confirmation for callers.
 */
#include "features/account/login_data_collision_dialog.h"

#include "features/account/login_data_collision_texts.h"
#include "features/settings/settings_data_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kMaxContentWidth = 480;
// Lets retranslate go through the choices by value; a choice missing here would leave its tile
// without texts.
constexpr LoginDataCollisionChoice kChoices[] = {LoginDataCollisionChoice::backup, LoginDataCollisionChoice::sync,
                                                 LoginDataCollisionChoice::wipe};

}  // namespace

// The busy row and the spinner start without a parent; adding them to their layouts below gives
// them one, and with it an owner. The label pointers stay null until the body creates them, so
// retranslate, applyColours and showState may run only at the end.
LoginDataCollisionDialog::LoginDataCollisionDialog(LoginDataCollisionController& controller,
                                                   AppNotificationService notifications, QWidget* parent,
                                                   const AnimationSeams& seams)
    : QDialog(parent), controller_(controller), notifications_(std::move(notifications)), title_(nullptr),
      introduction_(nullptr), busyRow_(new QWidget), spinner_(new CollisionBusySpinner(seams)), busyLabel_(nullptr) {
    setModal(true);
    setObjectName(QStringLiteral("LoginDataCollisionDialog"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    title_ = dialogText({}, DialogTextStyle::title, this);
    introduction_ = dialogText({}, DialogTextStyle::body, this);
    column->addWidget(title_);
    column->addWidget(introduction_);
    auto* tiles = new QVBoxLayout;
    tiles->setSpacing(10);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i] = new LoginDataCollisionChoiceTile(this);
        tiles->addWidget(tiles_[i]);
    }
    column->addLayout(tiles);
    auto* busy = new QHBoxLayout(busyRow_);
    busy->setContentsMargins(0, 4, 0, 0);
    busy->setSpacing(8);
    busyLabel_ = dialogText({}, DialogTextStyle::small, busyRow_);
    busy->addWidget(spinner_);
    busy->addWidget(busyLabel_, 1);
    column->addWidget(busyRow_);
    column->addStretch(1);
    // Equal maximum and minimum fix the width at 480 + 48 = 528, the same width for which sizeHint
    // works out the height.
    setMaximumWidth(kMaxContentWidth + 48);
    setMinimumWidth(kMaxContentWidth + 48);

    // The indexes here must agree with tile(), which casts the enum value to an index: backup has
    // to be 0, sync 1 and wipe 2. If the enum were reordered, a tile could show one choice's texts
    // and run another.
    connect(tiles_[0], &QAbstractButton::clicked, this, [this] { controller_.backup(); });
    connect(tiles_[1], &QAbstractButton::clicked, this, [this] { controller_.sync(); });
    connect(tiles_[2], &QAbstractButton::clicked, this, [this] { controller_.wipe(); });
    connect(&controller_, &LoginDataCollisionController::changed, this, &LoginDataCollisionDialog::showState);
    connect(&controller_, &LoginDataCollisionController::reported, this,
            [this](LoginDataCollisionOutcome outcome, const QString& detail) {
                const QString message = LoginDataCollisionTexts::outcome(outcome, detail);
                // The successes are listed by name and everything else is told as an error, so a
                // new successful outcome has to be added here as well as to the texts.
                const bool success = outcome == LoginDataCollisionOutcome::backupSaved ||
                                     outcome == LoginDataCollisionOutcome::syncPrepared ||
                                     outcome == LoginDataCollisionOutcome::wiped;
                if (success) {
                    notifications_.showSuccess(message);
                } else {
                    notifications_.showError(message);
                }
            });
    // Calls done() directly, because reject() is overridden to do nothing.
    connect(&controller_, &LoginDataCollisionController::finished, this, [this] { done(QDialog::Accepted); });
    // Texts and colours come before the first showing, and showState hides the busy row while
    // nothing runs. Focus goes to the backup tile, so an Enter pressed straight away starts the
    // choice that keeps the data, not the wipe.
    retranslate();
    applyColours();
    showState();
    tiles_[0]->setFocus();
}

LoginDataCollisionChoiceTile* LoginDataCollisionDialog::tile(LoginDataCollisionChoice choice) const {
    return tiles_[static_cast<std::size_t>(choice)];
}

// Asks isHidden() and not isVisible(), since a child of a dialog not yet shown is never visible;
// this way the answer follows showState even before the dialog opens.
bool LoginDataCollisionDialog::showsBusyRow() const { return !busyRow_->isHidden(); }
QString LoginDataCollisionDialog::busyLabel() const { return busyLabel_->text(); }

// The wrapped texts need a height that depends on the width, so the layout is asked for its height
// at 528.
QSize LoginDataCollisionDialog::sizeHint() const {
    const int width = kMaxContentWidth + 48;
    return {width, layout()->totalHeightForWidth(width)};
}

void LoginDataCollisionDialog::reject() {
    // Only a choice closes it.
}

// Until the controller has a finished choice the close is ignored; after that the event goes
// through.
void LoginDataCollisionDialog::closeEvent(QCloseEvent* event) {
    if (!choice()) event->ignore();
}

void LoginDataCollisionDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) applyColours();
    QDialog::changeEvent(event);
}

// Can be called at any time, as it derives everything from the controller's current state. The
// label is written only when a running choice exists, because reading an empty optional is
// undefined; otherwise the old text stays.
void LoginDataCollisionDialog::showState() {
    const LoginDataCollisionController::State& state = controller_.state();
    for (LoginDataCollisionChoiceTile* tile : tiles_) tile->setEnabled(!state.busy());
    busyRow_->setVisible(state.busy());
    if (state.running) busyLabel_->setText(LoginDataCollisionTexts::choiceTitle(*state.running));
}

void LoginDataCollisionDialog::retranslate() {
    setWindowTitle(LoginDataCollisionTexts::title());
    title_->setText(LoginDataCollisionTexts::title());
    introduction_->setText(LoginDataCollisionTexts::introduction());
    for (const LoginDataCollisionChoice choice : kChoices)
        tile(choice)->setTexts(LoginDataCollisionTexts::choiceTitle(choice),
                               LoginDataCollisionTexts::choiceDescription(choice));
    // The busy label holds a choice title too, so it must be written again in the new language.
    showState();
}

void LoginDataCollisionDialog::applyColours() {
    const ColorScheme scheme = installedColorScheme();
    // A scheme may lack a tertiary colour; the secondary one then marks the sync tile.
    const QColor syncAccent = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    // The empty third value is an invalid colour, which makes the tile draw its title in the
    // normal text colour. The wipe tile passes the error colour twice, so its title stands out as
    // well as its icon.
    tile(LoginDataCollisionChoice::backup)->setLook({QStringLiteral("backup_outlined"), scheme.primary, {}});
    tile(LoginDataCollisionChoice::sync)->setLook({QStringLiteral("sync_outlined"), syncAccent, {}});
    tile(LoginDataCollisionChoice::wipe)->setLook({QStringLiteral("delete_sweep_outlined"), scheme.error, scheme.error});
    spinner_->setColor(scheme.primary);
}

// The returned callback keeps a reference to the desktop seam and the parent pointer, so both must
// live as long as the parts are used. Other members of the parts pass through unchanged.
LoginDataCollisionParts withWipeConfirmation(LoginDataCollisionParts parts, DesktopSeam& desktop, QWidget* parent) {
    parts.confirmWipe = [&desktop, parent](bool warnUnsynced) {
        QuestionDialog question({LoginDataCollisionTexts::wipeConfirmTitle(), LoginDataCollisionTexts::wipeConfirmMessage(),
                                 LoginDataCollisionTexts::cancel(), LoginDataCollisionTexts::wipeAndContinue(),
                                 warnUnsynced ? SettingsDataTexts::unsyncedChangesLost() : QString()},
                                parent);
        // Any result other than Accepted, such as a cancelled question, counts as no.
        return desktop.runModal(question) == QDialog::Accepted;
    };
    return parts;
}

std::optional<LoginDataCollisionChoice> showLoginDataCollisionDialog(QWidget* parent, DesktopSeam& desktop,
                                                                     LoginDataCollisionParts parts,
                                                                     AppNotificationService notifications) {
    // The controller is declared before the dialog so that it is destroyed after it, as the dialog
    // holds a reference to it.
    LoginDataCollisionController choices(withWipeConfirmation(std::move(parts), desktop, parent));
    LoginDataCollisionDialog dialog(choices, std::move(notifications), parent);
    desktop.runModal(dialog);
    // The answer comes from the controller's state and not from runModal's result, so it is empty
    // if the modal run ended without a successful choice.
    return dialog.choice();
}

}  // namespace sk
