// The header and footer artwork operations of the form builder's controller.
#include "features/builder/form_builder_controller.h"

#include "application/templates/template_value_rules.h"
#include "core/logging/log.h"
#include "features/builder/form_builder_texts.h"
#include "features/builder/form_info_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "ui/widgets/platform/file_picker.h"

#include <QFileInfo>
#include <QPointer>

namespace sk {

// The header and footer setups are different types, as their custom settings show. That is why
// change is called in two branches, and why the operations below pass lambdas taking auto&.
template <class Change>
void FormBuilderController::editBand(PageBand band, Change change) {
    FormBuilderState next = state_;
    if (band == PageBand::header)
        change(next.page.header);
    else
        change(next.page.footer);
    edit(std::move(next));
}

void FormBuilderController::toggleArtworkCustom(PageBand band) {
    editBand(band, [](auto& setup) { setup = page_artwork::toggleCustom(setup); });
}

void FormBuilderController::toggleArtworkImagePick(PageBand band) {
    editBand(band, [](auto& setup) { setup = page_artwork::toggleImagePick(setup); });
}

void FormBuilderController::toggleArtworkFirstPageOnly(PageBand band) {
    editBand(band, [](auto& setup) { setup.firstPageOnly = !setup.firstPageOnly; });
}

void FormBuilderController::toggleArtworkDivider(PageBand band) {
    editBand(band, [](auto& setup) { setup.dividerEnabled = !setup.dividerEnabled; });
}

void FormBuilderController::toggleArtworkPadding(PageBand band) {
    editBand(band, [](auto& setup) { setup.paddingEnabled = !setup.paddingEnabled; });
}

void FormBuilderController::setArtworkPaddingPx(PageBand band, double px) {
    // The raw number passes through page_artwork first, so the setup holds only values which that
    // function returns. The divider length is treated the same way.
    editBand(band, [px](auto& setup) { setup.paddingPx = page_artwork::paddingPxOf(px); });
}

void FormBuilderController::setArtworkDividerLengthPercent(PageBand band, double percent) {
    editBand(band, [percent](auto& setup) { setup.dividerLengthPercent = page_artwork::dividerLengthPercentOf(percent); });
}

void FormBuilderController::setArtworkDividerColor(PageBand band, std::optional<std::uint32_t> color) {
    // No colour is a valid value and clears the earlier choice. The colour picker then starts from
    // the theme's primary colour.
    editBand(band, [color](auto& setup) { setup.dividerColorValue = color; });
}

void FormBuilderController::removeArtworkImage(PageBand band) {
    // Only the picture goes; the divider, padding and first-page settings of the band stay.
    editBand(band, [](auto& setup) { setup.image.reset(); });
}

bool FormBuilderController::isPickingArtwork(PageBand band) const {
    // Each band has a flag of its own, so a running header pick does not block one for the footer.
    return band == PageBand::header ? state_.isPickingHeaderImage : state_.isPickingFooterImage;
}

void FormBuilderController::setPickingArtwork(PageBand band, bool picking) {
    // The conditional below yields the flag itself and not a copy, so the assignment lands in
    // next.
    FormBuilderState next = state_;
    (band == PageBand::header ? next.isPickingHeaderImage : next.isPickingFooterImage) = picking;
    setState(std::move(next));
}

QCoro::Task<> FormBuilderController::pickArtworkImage(PageBand band, ArtworkPickPrompts prompts) {
    if (isPickingArtwork(band)) co_return;
    // Made first and then awaited: GCC 12 destroys the temporaries of one co_await expression twice.
    auto picking = runTrackedPick(
        pageBandLook(band).taskLabel, QStringLiteral("artwork"), [this, band](bool on) { setPickingArtwork(band, on); },
        [this, band, prompts] { return storePickedArtwork(band, prompts); });
    co_await std::move(picking);
}

// Shared by the artwork, custom header and custom footer picks. The parameters come by value
// because the coroutine goes on after the caller's own arguments are gone. The setPicking
// callbacks capture the controller, so they may be called only while it is alive.
QCoro::Task<> FormBuilderController::runTrackedPick(QString label, QString what, std::function<void(bool)> setPicking,
                                                    std::function<QCoro::Task<>()> work) {
    const QPointer<FormBuilderController> alive(this);
    // Switched on before the first wait, so a second request for the same target is turned away by
    // its caller.
    setPicking(true);
    try {
        // The work runs once and can be moved, but the label is passed as it is because the log
        // message below still needs it.
        auto tracked = collaborators_.media.track(std::move(work), label, mediaScope_);
        co_await tracked;
    } catch (const std::exception& error) {
        if (alive) {
            log(QStringLiteral("FormBuilder %1 pick failed (label=%2)").arg(what, label), kLogComponent,
                LogLevel::warning, QString::fromUtf8(error.what()));
            notifyError(FormInfoTexts::pickFailed());
        }
    }
    // A finished, cancelled or failed pick all come through here, so the target can be picked
    // again.
    if (alive) setPicking(false);
}

QCoro::Task<std::optional<CroppedPicture>> FormBuilderController::pickCroppedPicture(ArtworkPickPrompts prompts) {
    const QPointer<FormBuilderController> alive(this);
    const std::optional<QString> path = prompts.pickFile();
    // A cancelled dialog gives no path. This ends the pick without a message, since nothing went
    // wrong.
    if (!alive || !path || path->isEmpty()) co_return std::nullopt;
    // This is the awaitable function of the file picker, not the local one of the same name used
    // for Form Note images.
    auto reading = readPickedFile(PickedFile{QFileInfo(*path).fileName(), *path, std::nullopt});
    const std::optional<QByteArray> picked = co_await std::move(reading);
    if (!alive) co_return std::nullopt;
    if (!picked || picked->isEmpty()) {
        notifyError(FormInfoTexts::pickFailed());
        co_return std::nullopt;
    }
    std::optional<QByteArray> cropped = prompts.crop(*picked);
    // No result from the crop counts as a cancel and stays silent, while an unreadable file above
    // is reported.
    if (!alive || !cropped || cropped->isEmpty()) co_return std::nullopt;
    // The name is that of the picked file although the bytes are the cropped ones: a path ending
    // in pictures/logo.png gives logo.png.
    co_return CroppedPicture{QFileInfo(*path).fileName(), std::move(*cropped)};
}

QCoro::Task<> FormBuilderController::storePickedArtwork(PageBand band, ArtworkPickPrompts prompts) {
    const QPointer<FormBuilderController> alive(this);
    auto picking = pickCroppedPicture(std::move(prompts));
    const std::optional<CroppedPicture> cropped = co_await std::move(picking);
    if (!alive || !cropped) co_return;
    // The limit holds for what is kept: a large photo cropped small is welcome.
    if (exceedsTemplateImageLimit(cropped->bytes)) {
        notifyError(FormBuilderTexts::templateError(FormTemplateError::imageTooLarge));
        co_return;
    }
    // The bytes go straight into the form's state. Capturing by reference is fine here, because
    // editBand calls the lambda before it returns.
    editBand(band, [&cropped](auto& setup) { setup.image = cropped->bytes; });
}

}  // namespace sk
