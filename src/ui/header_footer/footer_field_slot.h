#pragma once

#include "ui/header_footer/custom_footer_section_args.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class FooterOutlinedBox;
class FooterSignatureInput;
class FormFieldRenderer;
class HeaderImageSquare;
struct FieldInputEnvironment;

// One slot of a custom footer block card, by its type and the display mode:
// - a label: its text trimmed, or "Displayed text" in the muted colour when it has none;
// - a text input or a dropdown: its field input;
// - an image: the live image input, or the static square of its default picture (with the
//   disabled "Add Image" in the fill and the builder's preview when it has none): static without
//   a record, in the fill when the default picture is locked, and outside the fill while no image
//   is stored and there is a default picture;
// - a drawing: the drawing pad in the fill with a record, the box "Draw signature here" in the
//   fill without one and in the builder's preview, and the stored drawing elsewhere;
// - none, and an empty space on top: nothing (the slot hides).
// The host's error text of the field stands under it (never under a label).
class FooterFieldSlot final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStaticImageSide = 117;
    static constexpr int kDrawingPlaceholderHeight = 120;

    enum class Content { nothing, label, input, staticImage, drawingPlaceholder, signaturePad };

    explicit FooterFieldSlot(const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    // The slot with its block's heading, and the section's arguments (the section keeps them
    // alive).
    void showSlot(const FooterContentField& slot, int slotIndex, const QString& heading,
                  const CustomFooterSectionArgs& args);
    // The value and error resolved again; the inputs kept.
    void refreshValue();
    bool holdsField(const QString& fieldId) const;

    Content content() const { return content_; }
    QLabel* text() const { return text_; }
    FormFieldRenderer* input() const { return input_; }
    HeaderImageSquare* imageSquare() const { return square_; }
    QPushButton* addImageButton() const { return addImage_; }
    FooterSignatureInput* signatureInput() const { return signature_; }
    FooterOutlinedBox* drawingPlaceholder() const { return placeholder_; }
    QLabel* errorText() const { return error_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Content contentFor(const std::optional<Json>& value) const;
    void rebuild(Content content);
    void showContent();
    FormField shownField() const;
    // The section's mode, or locked for an image or drawing whose files stay as stored.
    FieldDisplayMode shownMode() const;

    const FieldInputEnvironment& environment_;
    const CustomFooterSectionArgs* args_ = nullptr;
    FooterContentField slot_;
    int slotIndex_ = 0;
    std::optional<FormField> runtimeField_;
    Content content_ = Content::nothing;
    bool built_ = false;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    QLabel* text_ = nullptr;
    FormFieldRenderer* input_ = nullptr;
    HeaderImageSquare* square_ = nullptr;
    QPushButton* addImage_ = nullptr;
    FooterSignatureInput* signature_ = nullptr;
    FooterOutlinedBox* placeholder_ = nullptr;
    QLabel* error_;
};

}  // namespace sk
