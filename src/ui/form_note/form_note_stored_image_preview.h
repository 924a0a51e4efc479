#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace sk {

class FormNoteAssetService;
class PictureDecode;
struct FormNoteImageBlock;

// Opens a stored picture large over `parent`, with its caption (AppImageViewerDialog::showFile in
// the program; tests record the call).
using FormNoteImageViewerOpener =
    std::function<void(QWidget* parent, const QString& path, const QString& caption)>;

// A picture of the Form Note image store, as wide as its space and as high as its proportions
// make it (at most kMaxHeight, cut to cover), with rounded corners. While it decodes, the room it
// takes has the proportions of the stored size it was given, so that the layout does not jump
// when the picture arrives. The file is looked up once per
// pair of hashes, never while painting, and decoded in the background under the picture reader's
// limits. When no file is found, or the file holds no picture, a bordered box with the missing text
// shows instead. When it opens on tap, a click (or Enter or Space while it has the focus) opens the
// viewer on the file with the caption.
class FormNoteStoredImagePreview final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString semanticLabel;
        QString missingText;
        bool preferThumbnail = false;  // look for the thumbnail file first
        bool openOnTap = false;
        std::optional<QString> caption;  // passed to the viewer
    };
    static constexpr int kMaxHeight = 420;
    // Pictures are decoded no larger than this on either side.
    static constexpr int kMaxDecodedEdge = 1600;

    FormNoteStoredImagePreview(const FormNoteAssetService& assets, Options options,
                               FormNoteImageViewerOpener openViewer = {}, QWidget* parent = nullptr);

    // Shows the picture of these hashes; the same pair (and stored size) again changes nothing.
    // `storedSize` is the picture's size as its block records it (none: a fixed room while decoding).
    void setImage(const QString& sha256, const std::optional<QString>& thumbnailSha256, QSize storedSize = {});
    // The size an image block records for its picture, empty when it records none.
    static QSize storedSizeOf(const FormNoteImageBlock& block);
    void setTexts(const QString& semanticLabel, const QString& missingText);

    // The file shown, none when none was found.
    const std::optional<QString>& path() const { return path_; }
    bool isDecoding() const;
    // Whether the missing text shows (no file, or a file that holds no picture).
    bool showsMissingText() const;
    const QImage& picture() const { return picture_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void decoded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<QString> resolvePath(const QString& sha256, const std::optional<QString>& thumbnailSha256) const;
    void openViewer();

    const FormNoteAssetService& assets_;
    Options options_;
    FormNoteImageViewerOpener openViewer_;
    std::optional<std::pair<QString, std::optional<QString>>> hashes_;
    std::optional<QString> path_;
    QSize storedSize_;
    PictureDecode* decode_;
    QImage picture_;
    bool hovered_ = false;
};

}  // namespace sk
