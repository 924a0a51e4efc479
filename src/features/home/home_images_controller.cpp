/*
 * Runs the uploads, activations and deletions of dashboard images, all through the notifier of
 * `sources_`. An upload goes from the picker through a read of each file to the notifier in turn,
 * and ends in one banner for the whole batch. Activating and deleting finish at once and speak up
 * only on failure.
 */
#include "features/home/home_images_controller.h"

#include "features/home/home_images_texts.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/platform/file_picker.h"

#include <QPointer>

namespace sk {

HomeImagesController::HomeImagesController(HomeDashboardSources& sources, HomeImagesSeams seams, QObject* parent)
    : QObject(parent), sources_(sources), seams_(std::move(seams)) {}

QCoro::Task<> HomeImagesController::upload(QWidget* window) {
    if (uploading_) co_return;
    // The controller may be destroyed while the picker is open or a read or store is awaited, so
    // `self` is tested after each before any member is touched.
    const QPointer<HomeImagesController> self(this);
    // Set before the picker opens, so a second call made meanwhile returns at once.
    setUploading(true);
    const std::vector<PickedFile> files = seams_.picker.pickFiles(
        window, {HomeImagesTexts::pickTitle(), HomeImagesTexts::pickFilter(), pictureFileExtensions(), true});
    if (!self) co_return;
    if (files.empty()) {
        setUploading(false);
        co_return;
    }
    int added = 0;
    for (const PickedFile& file : files) {
        // One byte past the cap tells a file that is too large from one that just fits.
        const std::optional<QByteArray> bytes = co_await readPickedFile(file, kMaxPickedBytes + 1);
        if (!self) co_return;
        if (!bytes || bytes->isEmpty() || bytes->size() > kMaxPickedBytes) continue;
        const bool stored = co_await sources_.notifier().addImage(*bytes, file.name);
        if (!self) co_return;
        if (stored) ++added;
    }
    // One stored picture is enough for success: with 5 picked and 2 skipped, the banner counts 3.
    if (added > 0) {
        seams_.showSuccess(HomeImagesTexts::uploaded(added));
    } else {
        seams_.showError(HomeImagesTexts::uploadFailed());
    }
    setUploading(false);
}

void HomeImagesController::setActive(const QString& sha256) {
    if (!sources_.notifier().setActiveImage(sha256)) seams_.showError(HomeImagesTexts::activeFailed());
}

void HomeImagesController::remove(const QString& sha256) {
    if (!sources_.notifier().deleteImage(sha256)) seams_.showError(HomeImagesTexts::deleteFailed());
}

void HomeImagesController::setUploading(bool uploading) {
    if (uploading_ == uploading) return;
    uploading_ = uploading;
    Q_EMIT uploadingChanged();
}

}  // namespace sk
