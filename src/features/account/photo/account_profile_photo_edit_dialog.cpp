/*
 * Runs a modal dialog that edits an account's profile picture and hands back a save request or
 * nothing through ask(). The edit state lives in the controller: clicks reach it through pick(),
 * removeCustomImage, select and save(), and its changed signal leads back to showState(), which
 * sets the widgets from that state. For a signed-out account the source rows are not built and
 * their pointers stay null. While the controller is busy, save() and reject() both leave the
 * dialog open.
 */
#include "features/account/photo/account_profile_photo_edit_dialog.h"

#include "state/attachments/attachment_processing_tracker.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/notifications/media_processing_warning.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kPhotoDialogContentWidth = 440;

}  // namespace

// controller_ is declared before seams_, so it takes the tracker reference before seams is moved;
// the body must then use seams_ and not the parameter. showState() comes last because it touches
// the widgets created here.
AccountProfilePhotoEditDialog::AccountProfilePhotoEditDialog(AuthAccount account,
                                                             std::optional<AccountProfilePhoto> stored,
                                                             AccountProfilePhotoDialogSeams seams, QWidget* parent)
    : QDialog(parent), controller_(std::move(account), std::move(stored), seams.tracker), seams_(std::move(seams)) {
    setModal(true);
    setWindowTitle(tr("Profile picture"));
    QVBoxLayout* column = dialogColumn(*this, 0);
    column->addWidget(dialogText(tr("Profile picture"), DialogTextStyle::title, this));
    column->addSpacing(16);
    preview_ = new AccountProfileAvatar(44, seams_.storedPictures, seams_.remoteImages, this);
    column->addWidget(preview_, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    explanation_ = dialogText(
        controller_.signedIn()
            ? tr("Choose between your account's online picture and an app picture saved on this device. Both stay "
                 "available in your personal profile package.")
            : tr("This profile picture stays on this device and is included in your personal profile package."),
        DialogTextStyle::small, this);
    explanation_->setAlignment(Qt::AlignHCenter);
    explanation_->setFixedWidth(kPhotoDialogContentWidth);
    column->addWidget(explanation_);
    column->addSpacing(16);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    addImage_ = new QPushButton(tr("Add Image"), this);
    applyButtonRole(*addImage_, ButtonRole::tonal);
    // Push buttons in a QDialog are auto-default unless told otherwise; left on, Enter could press
    // this button instead of the dialog's default one.
    addImage_->setAutoDefault(false);
    buttons->addWidget(addImage_);
    processing_ = new MediaProcessingLoadingIndicator(16, installedColorScheme().onSecondaryContainer,
                                                      tr("Processing..."), this);
    // Shares its place with Add Image: showState() shows this one while busy and the other one
    // otherwise.
    buttons->addWidget(processing_);
    removeImage_ = new QPushButton(tr("Remove app picture"), this);
    applyButtonRole(*removeImage_, ButtonRole::outlined);
    removeImage_->setAutoDefault(false);
    removeImage_->setIcon(materialIcon(u"delete_outline", buttonRoleForeground(ButtonRole::outlined)));
    buttons->addWidget(removeImage_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    if (controller_.signedIn()) {
        column->addSpacing(20);
        // Built only when signed in. Otherwise sources_ and the pointers that buildSourceOptions()
        // fills stay null, which showState() checks through sources_ and callers of sourceButton()
        // must expect.
        sources_ = buildSourceOptions();
        column->addWidget(sources_);
    }
    column->addSpacing(12);
    // The text is fixed; showState() only switches its visibility with the state's pickFailed.
    error_ = dialogText(tr("Failed to pick image. Please try again."), DialogTextStyle::error, this);
    column->addWidget(error_);
    column->addSpacing(16);
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    column->addLayout(foot.row);

    connect(addImage_, &QPushButton::clicked, this, &AccountProfilePhotoEditDialog::pick);
    connect(removeImage_, &QPushButton::clicked, &controller_, &AccountProfilePhotoEditController::removeCustomImage);
    connect(save_, &QPushButton::clicked, this, &AccountProfilePhotoEditDialog::save);
    // A change in the controller refreshes the whole dialog, so the handlers for picking, removing
    // and selecting do not update widgets themselves.
    connect(&controller_, &AccountProfilePhotoEditController::changed, this, &AccountProfilePhotoEditDialog::showState);
    showState();
}

// Returns the block of radio rows and, as a side effect, fills the button, subtitle and thumbnail
// members. The widgets are children of the box and are destroyed with it.
QWidget* AccountProfilePhotoEditDialog::buildSourceOptions() {
    auto* box = new QWidget(this);
    box->setFixedWidth(kPhotoDialogContentWidth);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = dialogText(tr("Saved picture source"), DialogTextStyle::entryTitle, box);
    column->addWidget(heading);
    auto* group = new QButtonGroup(box);
    // subtitle is an out parameter set for every row. thumb may be null, as for the "No saved
    // picture" row, and then no thumbnail is made.
    const auto row = [&](AccountProfilePhotoSource source, const QString& title, QLabel*& subtitle,
                         AccountProfileAvatar** thumb) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* button = new QRadioButton(title, box);
        group->addButton(button);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(button);
        subtitle = dialogText({}, DialogTextStyle::small, box);
        subtitle->setContentsMargins(24, 0, 0, 0);
        texts->addWidget(subtitle);
        line->addLayout(texts, 1);
        if (thumb) {
            *thumb = new AccountProfileAvatar(20, seams_.storedPictures, seams_.remoteImages, box);
            line->addWidget(*thumb, 0, Qt::AlignVCenter);
        }
        column->addLayout(line);
        // The clicked signal is not emitted by setChecked(), so showState() can move the check
        // mark without calling select() again. The source is captured by value because the
        // parameter is gone when the click comes.
        connect(button, &QRadioButton::clicked, this, [this, source] { controller_.select(source); });
        return button;
    };
    // This row's text never changes, so a local is enough; the other two subtitles are rewritten
    // by showState() and live in members.
    QLabel* noneSubtitle = nullptr;
    none_ = row(AccountProfilePhotoSource::none, tr("No saved picture"), noneSubtitle, nullptr);
    noneSubtitle->setText(tr("Keep the account picture empty until you choose one again."));
    custom_ = row(AccountProfilePhotoSource::custom, tr("Use app picture"), customSubtitle_, &customThumb_);
    online_ = row(AccountProfilePhotoSource::online, tr("Use online account picture"), onlineSubtitle_, &onlineThumb_);
    return box;
}

// Gives null for every source when signed out, since no rows exist then.
QRadioButton* AccountProfilePhotoEditDialog::sourceButton(AccountProfilePhotoSource source) const {
    switch (source) {
    case AccountProfilePhotoSource::none: return none_;
    case AccountProfilePhotoSource::custom: return custom_;
    case AccountProfilePhotoSource::online: return online_;
    }
    return nullptr;
}

// Gives null for the none source, whose label is not stored, and for the other two when signed
// out.
QLabel* AccountProfilePhotoEditDialog::sourceSubtitle(AccountProfilePhotoSource source) const {
    return source == AccountProfilePhotoSource::custom ? customSubtitle_
           : source == AccountProfilePhotoSource::online ? onlineSubtitle_
                                                        : nullptr;
}

// Sets everything from the controller's state instead of applying differences, so it can be
// repeated at will; the constructor, the changed signal and showEvent() all rely on that.
void AccountProfilePhotoEditDialog::showState() {
    const AccountProfilePhotoEditController::State& state = controller_.state();
    const std::optional<AccountProfilePhoto>& stored = controller_.stored();
    const AccountProfilePhotoSource source = controller_.selectedSource();
    const bool busy = controller_.busy();
    // Empty both when nothing is stored and when the stored photo has no custom picture.
    const std::optional<QString> customSha = stored ? stored->customImageSha256 : std::nullopt;
    AccountProfileAvatarLook look{.fallbackIcon = QStringLiteral("person_outline")};
    // Online counts only if there is an online photo, and freshly picked bytes go before the
    // stored custom hash, so a new crop is previewed before it is saved. The none source, or
    // online without a photo, falls to the stored selected hash, which is empty when nothing is
    // stored.
    if (source == AccountProfilePhotoSource::online && controller_.hasOnlinePhoto()) {
        look.onlineImageUrl = controller_.account().onlineProfilePhotoUrl;
    } else if (source == AccountProfilePhotoSource::custom && state.pickedBytes) {
        look.imageBytes = state.pickedBytes;
    } else {
        look.imageSha256 = source == AccountProfilePhotoSource::custom ? customSha
                                                                       : (stored ? stored->selectedImageSha256 : std::nullopt);
    }
    preview_->setLook(look);

    addImage_->setEnabled(!busy);
    addImage_->setVisible(!busy);
    processing_->setVisible(busy);
    addImage_->setIcon(materialIcon(u"photo_library_outlined", buttonRoleForeground(ButtonRole::tonal)));
    removeImage_->setVisible(controller_.hasCustomImage());
    removeImage_->setEnabled(!busy);
    save_->setEnabled(!busy);
    error_->setVisible(state.pickFailed);

    if (sources_) {
        const bool hasCustom = controller_.hasCustomImage();
        const bool hasOnline = controller_.hasOnlinePhoto();
        // In an exclusive group the checked button ignores setChecked(false), and checking another
        // one clears it. Going from none to online, the first call leaves none_ checked and the
        // third checks online_, which clears none_; the result does not depend on the order of the
        // calls.
        none_->setChecked(source == AccountProfilePhotoSource::none);
        custom_->setChecked(source == AccountProfilePhotoSource::custom);
        online_->setChecked(source == AccountProfilePhotoSource::online);
        custom_->setEnabled(hasCustom);
        online_->setEnabled(hasOnline);
        customSubtitle_->setText(hasCustom ? tr("Use the picture attached or captured in this app on this device.")
                                           : tr("Attach or capture an app picture first."));
        onlineSubtitle_->setText(hasOnline ? tr("Save a local snapshot of your current signed-in account picture.")
                                           : tr("No online account picture is currently available."));
        // A wrapped subtitle beside a thumbnail gets the height of its lines at the width it has.
        for (QLabel* subtitle : {customSubtitle_, onlineSubtitle_}) {
            subtitle->ensurePolished();  // the style's font decides the lines
            QSizePolicy fixedLines = subtitle->sizePolicy();
            fixedLines.setHeightForWidth(false);
            subtitle->setSizePolicy(fixedLines);
            // With height-for-width switched off the layout goes by the minimum height, so it is
            // worked out here for a width of 440 - 24 - 50 = 366, where 24 matches the subtitle's
            // left margin.
            subtitle->setMinimumHeight(subtitle->heightForWidth(kPhotoDialogContentWidth - 24 - 50));
        }
        AccountProfileAvatarLook customLook{.fallbackIcon = QStringLiteral("person_outline")};
        // The thumbnail shows the app picture whichever source is selected: new bytes first, then
        // the stored picture unless it was removed. If neither applies, only the fallback icon is
        // set.
        if (state.pickedBytes) {
            customLook.imageBytes = state.pickedBytes;
        } else if (!state.removed) {
            customLook.imageSha256 = customSha;
        }
        customThumb_->setLook(customLook);
        onlineThumb_->setLook({.onlineImageUrl = controller_.account().onlineProfilePhotoUrl,
                               .fallbackIcon = QStringLiteral("person_outline")});
        // The rows' wrapped subtitles are not asked for their heights by the dialog's column.
        sources_->setMinimumHeight(sources_->minimumSizeHint().height());
    }
}

void AccountProfilePhotoEditDialog::showEvent(QShowEvent* event) {
    // Sized once the style has given every text its font, so that wrapped lines have their room.
    for (QWidget* child : findChildren<QWidget*>()) child->ensurePolished();
    // Repeated here because the subtitle heights depend on the fonts just settled. The layout is
    // then invalidated so that adjustSize() does not work from cached size hints.
    showState();
    layout()->invalidate();
    adjustSize();
    // The larger of the two layout heights is a floor for the dialog. At 500 high with 530 and 510
    // needed it grows to 530; a dialog that is already tall enough keeps its height.
    const int needed = std::max(layout()->totalHeightForWidth(width()), layout()->totalMinimumSize().height());
    if (height() < needed) resize(width(), needed);
    // The base class places the dialog according to its size, so it runs after the resizing.
    QDialog::showEvent(event);
}

// Hands the controller two callbacks, one to choose the file and one to crop it. The outcome comes
// back through the controller's state, not through a return value.
void AccountProfilePhotoEditDialog::pick() {
    const QPointer<AccountProfilePhotoEditDialog> self(this);
    controller_.pick([this] { return seams_.desktop.pickImage(this, tr("Profile picture")); },
                     [this, self](const QByteArray& picture) -> std::optional<QByteArray> {
                         // self becomes null when the dialog is destroyed, so this test must stay
                         // ahead of any use of seams_ or this. The 1.0 below is the aspect ratio
                         // that keeps the crop square.
                         if (!self) return std::nullopt;
                         return seams_.crop(this, picture, AccountProfilePhotoEditController::kMaxCropEdge,
                                            tr("Profile picture"), 1.0,
                                            tr("Crop the image into a square profile picture."));
                     });
}

void AccountProfilePhotoEditDialog::save() {
    // Checked here as well as through the disabled button. If the controller then gives no
    // request, the dialog stays open.
    if (controller_.busy()) return;
    result_ = controller_.save();
    if (result_) accept();
}

// QDialog turns Escape and the window's close button into reject(), so refusing here covers both.
// While busy the dialog stays open in any case, but the warning appears only if a pick is running
// or the tracker reports blocking work for this controller's scope.
void AccountProfilePhotoEditDialog::reject() {
    if (controller_.busy()) {
        if (controller_.state().picking ||
            mediaProcessingBlocksAction(seams_.tracker.state(), controller_.processingScope()))
            showMediaProcessingBlockedWarning(seams_.notifications);
        return;
    }
    QDialog::reject();
}

std::optional<AccountProfilePhotoSaveRequest> AccountProfilePhotoEditDialog::ask(
    const AuthAccount& account, const std::optional<AccountProfilePhoto>& stored,
    const AccountProfilePhotoDialogSeams& seams, QWidget* parent) {
    AccountProfilePhotoEditDialog dialog(account, stored, seams, parent);
    seams.desktop.runModal(dialog);
    // This result() hides QDialog::result(), so it gives the save request and not the dialog's
    // integer code. It is copied out before the local dialog is destroyed, and is empty unless
    // save() obtained a request.
    return dialog.result();
}

}  // namespace sk
