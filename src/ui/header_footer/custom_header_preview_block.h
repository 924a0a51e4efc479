#pragma once

#include "ui/header_footer/custom_header_section_args.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class FormFieldRenderer;
class HeaderImageSquare;
class ImageAssetStore;
struct FieldInputEnvironment;

// One visible block of a custom header section: its heading (the label trimmed, else "Left",
// "Center" or "Right") and its content by type, aligned to the start, the centre or the end by
// position. Its runtime fields are made again only when the block or its heading changes, and
// the picture of its default image is read once per asset, in a worker, "Processing..." showing
// meanwhile.
class CustomHeaderPreviewBlock final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStaticImageSide = 80;

    CustomHeaderPreviewBlock(const FieldInputEnvironment& environment, const ImageAssetStore& images,
                             QWidget* parent = nullptr);

    // The block, with the section's arguments (the section keeps them alive).
    void showBlock(const HeaderContentBlock& block, const CustomHeaderSectionArgs& args);
    // Values and errors resolved again, the inputs kept.
    void refreshValues();
    // Whether the block shows the input of a runtime field of this id.
    bool holdsField(const QString& fieldId) const;

    QLabel* heading() const { return heading_; }
    // The label's title (or side text), the subtitle, or the hidden note; null when not shown.
    QLabel* text() const { return text_; }
    QLabel* subtitle() const { return subtitle_; }
    FormFieldRenderer* input() const { return input_; }
    FormFieldRenderer* subtitleInput() const { return subtitleInput_; }
    // The static picture square, and the disabled "Add Image" of the fallback.
    HeaderImageSquare* imageSquare() const { return square_; }
    QPushButton* addImageButton() const { return addImage_; }
    QLabel* errorText() const { return error_; }
    // Whether the static picture is still being read ("Processing...").
    bool isLoadingPicture() const;
    // How many times the runtime fields were made.
    int runtimeFieldBuilds() const { return runtimeFieldBuilds_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Content { none, label, textInput, liveImage, staticImage };

    Content contentFor() const;
    void rebuildContent(Content content);
    void showContent();
    void showInput(FormFieldRenderer* renderer, const FormField& field);
    FormField shownField(const FormField& field) const;
    // The section's mode, or locked for a picture whose files stay as stored.
    FieldDisplayMode shownMode() const;
    void loadPicture();
    QString headingText() const;

    const FieldInputEnvironment& environment_;
    const ImageAssetStore& images_;
    HeaderContentBlock block_;
    const CustomHeaderSectionArgs* args_ = nullptr;
    bool shown_ = false;
    QString lastHeading_;
    std::optional<FormField> runtimeField_;
    std::optional<FormField> subtitleField_;
    int runtimeFieldBuilds_ = 0;
    Content content_ = Content::none;
    bool built_ = false;
    // The asset whose picture is shown: its hashes.
    std::optional<std::pair<QString, QString>> loadedAsset_;

    QVBoxLayout* column_;
    QLabel* heading_;
    QWidget* body_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* subtitle_ = nullptr;
    FormFieldRenderer* input_ = nullptr;
    FormFieldRenderer* subtitleInput_ = nullptr;
    HeaderImageSquare* square_ = nullptr;
    QPushButton* addImage_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* subtitleError_ = nullptr;
};

}  // namespace sk
