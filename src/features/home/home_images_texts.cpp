/*
 * Supplies the wording of a page that lists pictures. Each function is a stateless lookup through
 * Qt's `tr`, so a caller gets the language installed at the moment of the call and has to ask
 * again after a language change. The two functions that take a count choose between singular and
 * plural source strings themselves.
 */
#include "features/home/home_images_texts.h"

namespace sk {

QString HomeImagesTexts::title() { return tr("Home Images"); }
QString HomeImagesTexts::line() {
    return tr("Upload several timetable or schedule images and keep one active on the Homepage.");
}

QString HomeImagesTexts::imageCount(int count) {
    // Taken out first, since the line below would word it as "0 images".
    if (count == 0) return tr("No images");
    return count == 1 ? tr("1 image") : tr("%1 images").arg(count);
}

QString HomeImagesTexts::active() { return tr("Active"); }
QString HomeImagesTexts::uploadImages() { return tr("Upload Images"); }
QString HomeImagesTexts::activeHeading() { return tr("Active Timetable / Schedule"); }
QString HomeImagesTexts::noImagesTitle() { return tr("No images yet"); }
QString HomeImagesTexts::message() { return tr("Upload timetable or schedule images to keep one active on the Homepage."); }
QString HomeImagesTexts::setActive() { return tr("Set Active"); }
QString HomeImagesTexts::deleteImage() { return tr("Delete Image"); }
QString HomeImagesTexts::openPicture() { return tr("Open Picture"); }

// Zero has no wording of its own here and takes the plural: "Uploaded 0 images."
QString HomeImagesTexts::uploaded(int count) {
    return count == 1 ? tr("Uploaded 1 image.") : tr("Uploaded %1 images.").arg(count);
}

QString HomeImagesTexts::uploadFailed() { return tr("Unable to upload images."); }
QString HomeImagesTexts::activeFailed() { return tr("Unable to update active image."); }
QString HomeImagesTexts::deleteFailed() { return tr("Unable to delete image."); }
QString HomeImagesTexts::pickTitle() { return tr("Upload Images"); }
QString HomeImagesTexts::pickFilter() { return tr("Images"); }

}  // namespace sk
