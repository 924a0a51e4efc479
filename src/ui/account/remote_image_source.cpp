/*
 * Downloads an address under the caps and decodes the body in the background, turning every ending
 * but a decoded picture into a null image.
 */
#include "ui/account/remote_image_source.h"

#include "application/account/capped_download.h"
#include "application/images/background_work.h"
#include "application/images/picture_reader.h"

#include <chrono>

namespace sk {

QCoro::Task<QImage> NetworkRemoteImageSource::load(QUrl address) {
    const CappedDownload download = co_await downloadCapped(http_, std::move(address), timers_, std::chrono::seconds(20),
                                                            kMaxPictureBytes, CappedRedirects::sameOrigin);
    if (download.ending != CappedDownload::Ending::answered || download.status < 200 || download.status >= 300 ||
        download.body.isEmpty())
        co_return QImage();
    // The lambda keeps its own copy of the body, as it runs away from this coroutine; no result
    // becomes a null image.
    const std::optional<QImage> picture =
        co_await runInBackground<QImage>("Decoding the online picture", [body = download.body] { return readPicture(body); });
    co_return picture.value_or(QImage());
}

}  // namespace sk
