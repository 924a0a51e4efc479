#pragma once

#include "domain/entities/app_state/home_dashboard_state.h"
#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

class QPainter;

#include <functional>
#include <optional>

namespace sk {

class PictureDecode;

// Where the home pages read a dashboard image's bytes: its preview (the thumbnail when it reads,
// else the picture itself) and its full picture; none when they cannot be read.
struct HomeImageBytes {
    std::function<AsyncValue<std::optional<QByteArray>>(const HomeDashboardImage& image)> preview;
    std::function<AsyncValue<std::optional<QByteArray>>(const QString& sha256)> full;
};

// Opens a picture large over `parent` with its title (AppImageViewerDialog::showMemory in the
// program; tests record the call).
using HomeImageViewerOpener = std::function<void(QWidget* parent, const QByteArray& bytes, const QString& title)>;

struct HomeImagePictureSeams {
    HomeImageBytes bytes;
    HomeImageViewerOpener openViewer;
};

// How a picture fills its box: cut to cover it, or shrunk to fit inside it and never enlarged.
enum class HomeImageFit { cover, shrinkToFit };

// The one box a picture is always shown in (a list row's thumbnail), at the pixel ratio of the
// screen it is shown on.
struct HomeImageBox {
    QSize size;
    HomeImageFit fit = HomeImageFit::cover;
    int radius = 0;
    qreal pixelRatio = 1.0;
};

// One dashboard image's picture as a home page shows it: its bytes read once per image and kind
// (preview or full; the same pair again reads nothing unless it was still loading), then decoded
// in a background worker under the picture reader's limits. A picture made for one box is also
// drawn into it (fitted, with its corners) by that worker, so that its first paint is a copy.
// Main thread only.
class HomeImagePicture final : public QObject {
    Q_OBJECT
public:
    enum class Status { loading, broken, ready };

    HomeImagePicture(HomeImageBytes bytes, int maxDecodedEdge, QObject* parent = nullptr);
    HomeImagePicture(HomeImageBytes bytes, int maxDecodedEdge, HomeImageBox box, QObject* parent = nullptr);

    void load(const HomeDashboardImage& image, bool preview);

    Status status() const { return status_; }
    // The bytes read, empty until they are.
    const QByteArray& bytes() const { return bytes_; }
    // The decoded picture once `ready`; drawn into its box when made for one.
    const QImage& picture() const { return picture_; }
    // Whether picture() is already drawn into a box of `size` at `pixelRatio`.
    bool drawnFor(const QSize& size, qreal pixelRatio) const;
    const HomeDashboardImage& image() const { return image_; }

    // The full picture's bytes when they can be read and are not empty.
    std::optional<QByteArray> fullBytes() const;

signals:
    void changed();

private:
    void setStatus(Status status);

    HomeImageBytes source_;
    int maxEdge_;
    std::optional<HomeImageBox> box_;
    PictureDecode* decode_;
    HomeDashboardImage image_;
    std::optional<bool> preview_;
    Status status_ = Status::loading;
    QByteArray bytes_;
    QImage picture_;
};

// Paints `picture` into `box` with corners of `radius`: the picture with `fit` once ready (copied
// as it is when it was drawn for a box of this size and pixel ratio), else
// the placeholder (the highest surface container colour, with an image-search icon while it
// loads and a broken-image icon when it cannot be shown, in the muted colour).
void paintHomeImage(QPainter& painter, const QRect& box, const HomeImagePicture& picture, HomeImageFit fit, int radius);

}  // namespace sk
