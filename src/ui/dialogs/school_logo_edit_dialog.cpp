/*
 * Shows the state of a logo edit controller and feeds the user's clicks back to it. Add Image and
 * Remove Image change the controller, whose changed signal runs showState to refresh the preview,
 * caption, buttons and error line. Save asks the controller for a result and closes only if it
 * gets one. openSchoolLogoDialog wraps the whole round: it reads the current logo, runs the dialog
 * and passes a saved result to the notifier.
 */
#include "ui/dialogs/school_logo_edit_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/school_logo_preview.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Width of the body widget that holds guidance, preview and buttons; the title and the foot sit
// outside it in the dialog's own column.
constexpr int kLogoDialogWidth = 420;
constexpr int kLogoMaxOutputDimension = 1024;

}  // namespace

SchoolLogoEditDialog::SchoolLogoEditDialog(std::optional<SchoolLogo> current, AttachmentService& attachments,
                                           const Clock& clock, SchoolLogoDialogSeams seams, QWidget* parent)
    : QDialog(parent), controller_(std::move(current), attachments, clock), seams_(std::move(seams)) {
    setModal(true);
    auto* layout = dialogColumn(*this, 0);
    // Labels and buttons start without text, because retranslate() at the end of the constructor
    // fills them in, by the same path a later language change takes.
    title_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(title_);
    layout->addSpacing(16);

    auto* body = new QWidget(this);
    body->setFixedWidth(kLogoDialogWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    guidance_ = dialogText({}, DialogTextStyle::small, body);
    column->addWidget(guidance_);
    column->addSpacing(16);
    preview_ = new SchoolLogoPreview(body);
    column->addWidget(preview_, 0, Qt::AlignHCenter);
    // The caption keeps clear of the preview's rounded edge.
    column->addSpacing(16);
    caption_ = dialogText({}, DialogTextStyle::small, body);
    caption_->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption_);
    column->addSpacing(16);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    addImage_ = new QPushButton(body);
    applyButtonRole(*addImage_, ButtonRole::tonal);
    // Push buttons in a QDialog are auto-default, so without this Enter would press Add Image
    // whenever it has the focus. The remove button is set the same way.
    addImage_->setAutoDefault(false);
    connect(addImage_, &QPushButton::clicked, this, &SchoolLogoEditDialog::pick);
    actions->addWidget(addImage_);
    removeImage_ = new QPushButton(body);
    applyButtonRole(*removeImage_, ButtonRole::outlined);
    removeImage_->setAutoDefault(false);
    // Wired straight to the controller; the view is refreshed by the changed signal that follows,
    // not by this click.
    connect(removeImage_, &QPushButton::clicked, &controller_, &SchoolLogoEditController::remove);
    actions->addWidget(removeImage_);
    actions->addStretch(1);
    column->addLayout(actions);
    error_ = dialogText({}, DialogTextStyle::error, body);
    column->addSpacing(12);
    column->addWidget(error_);
    layout->addWidget(body);
    layout->addSpacing(24);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    connect(save_, &QPushButton::clicked, this, &SchoolLogoEditDialog::save);
    layout->addLayout(foot.row);

    connect(&controller_, &SchoolLogoEditController::changed, this, &SchoolLogoEditDialog::showState);
    // Must come after every widget has been created, since it writes to nearly all of them. It
    // ends in showState(), which gives the first view of the state the controller loaded in its
    // constructor, before the signal was connected.
    retranslate();
}

std::optional<SchoolLogoDialogResult> SchoolLogoEditDialog::ask(std::optional<SchoolLogo> current,
                                                                AttachmentService& attachments, const Clock& clock,
                                                                SchoolLogoDialogSeams seams, QWidget* parent) {
    // The seams are copied rather than moved, because seams.desktop is still needed on the next
    // line to run the dialog.
    SchoolLogoEditDialog dialog(std::move(current), attachments, clock, seams, parent);
    seams.desktop.runModal(dialog);
    // This is the class's own result(), which hides the integer one of QDialog. The optional is
    // copied out before the local dialog is destroyed, and it is empty unless a save succeeded.
    return dialog.result();
}

void SchoolLogoEditDialog::pick() {
    // Both lambdas are handed over as the controller's two steps. The crop step runs only if the
    // file step gave a readable file, and both use this dialog as the parent of what they open.
    controller_.pick([this] { return seams_.desktop.pickImage(this, tr("School Logo")); },
                     [this](const QByteArray& picture) {
                         return seams_.crop(this, picture, kLogoMaxOutputDimension, tr("School Logo"), 1.0,
                                            tr("Crop the logo into a centered square. Rotate it if needed before "
                                               "saving."));
                     });
}

void SchoolLogoEditDialog::save() {
    result_ = controller_.save();
    // A failed store gives no result, so the dialog stays open and shows the error line. A removal
    // does give a result, one with an empty logo, and therefore closes the dialog like any other
    // save.
    if (result_) accept();
}

void SchoolLogoEditDialog::showState() {
    const SchoolLogoEditController::State& state = controller_.state();
    if (state.hasPreview())
        preview_->showPicture(*state.previewBytes);
    else
        preview_->showNoPicture();
    caption_->setText(state.hasPreview() ? tr("School Logo") : tr("No logo selected"));
    addImage_->setEnabled(!state.picking);
    removeImage_->setVisible(controller_.offersRemove());
    error_->setVisible(state.error.has_value());
    // The text is set even while the line is hidden, so a language change is covered too; one
    // message serves both error kinds.
    error_->setText(tr("Failed to pick image. Please try again."));
}

void SchoolLogoEditDialog::retranslate() {
    setWindowTitle(tr("School Logo"));
    title_->setText(tr("School Logo"));
    guidance_->setText(tr("Pick a square logo image to show in the main navigation rail."));
    addImage_->setText(tr("Add Image"));
    removeImage_->setText(tr("Remove Image"));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    // The icons are made with colours of the current scheme, so they have to be built again when
    // the palette changes. That is why changeEvent sends palette changes here as well as language
    // changes.
    const ColorScheme scheme = installedColorScheme();
    addImage_->setIcon(materialIcon(u"photo_library", scheme.onSecondaryContainer));
    removeImage_->setIcon(lineGlyphIcon(LineGlyph::deleteBin, 18, scheme.primary));
    showState();
}

void SchoolLogoEditDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QDialog::changeEvent(event);
}

void openSchoolLogoDialog(const SchoolLogoDialogSources& sources, SchoolLogoDialogSeams seams, QWidget* parent) {
    const std::optional<SchoolLogoDialogResult> result = SchoolLogoEditDialog::ask(
        sources.logo().state().dataOr(std::nullopt), sources.attachments, sources.clock, std::move(seams), parent);
    // Two levels of optional are told apart here: no result means the dialog was cancelled, while
    // a result without a logo means the logo is to be cleared.
    if (!result) return;
    SchoolLogoNotifier& logo = sources.logo();
    if (result->logo)
        logo.update(*result->logo);
    else
        logo.clear();
}

}  // namespace sk
