#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace sk {

class DesktopSeam;

// Where a photo comes from: the computer's picture files, or a camera.
enum class ImageSourceKind { gallery, camera };

// A camera the program can take a photo with. This desktop build has none; tests give one that
// answers with a fixture photo.
class CameraSeam {
public:
    virtual ~CameraSeam() = default;
    // The file of a photo just taken, or none when the teacher cancelled. Blocks until answered,
    // like the desktop's dialogs.
    virtual std::optional<QString> capturePhoto(QWidget* parent) = 0;
};

// The image picker of the dialogs that take a photo: the gallery is the desktop's picture file
// dialog, the camera the camera seam when there is one. Both must outlive the sources.
struct ImageSources {
    DesktopSeam& desktop;
    CameraSeam* camera = nullptr;

    bool offers(ImageSourceKind kind) const { return kind == ImageSourceKind::gallery || camera != nullptr; }
    // The picked file, or none when the teacher cancelled or the source is not offered. `title`
    // names the gallery's file dialog.
    std::optional<QString> pick(QWidget* parent, ImageSourceKind kind, const QString& title) const;
};

}  // namespace sk
