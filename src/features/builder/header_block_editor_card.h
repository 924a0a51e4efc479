#pragma once

#include "domain/entities/custom_header_settings.h"

#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class AppTextField;
class HeaderImageSquare;
class ImageAssetStore;
class OptionFlagToggleRow;
class ToggleTextButton;

// The text boxes of a header block card; each writes one option key (the block label itself for
// `label`).
enum class HeaderBox {
    label,
    title,
    subtitle,
    text,
    textboxName,
    hintText,
    defaultText,
    minLength,
    maxLength,
    regexPattern,
    subTextboxName,
    subHintText,
    subDefaultText,
};

// The card that edits one visible block of a custom page header: the position as heading, the
// block label, "Display Label in Export", the field type (the types the position allows), then
// the editor of the type: a hidden note, the texts of a label, the settings of a text input (at
// the centre also its subtitle's), or a side image with its pick. Every edit goes out as the
// whole sanitised block through blockChanged(); the card keeps nothing else but its boxes. A
// block handed in with showBlock() reaches each box after the frame, unless the box has the
// focus, so what is being typed stays as typed. Every control is reached with Tab.
class HeaderBlockEditorCard final : public QWidget {
    Q_OBJECT
public:
    // `images` (where the block's picture is read from) outlives the card.
    HeaderBlockEditorCard(HeaderContentBlock block, const ImageAssetStore& images, QWidget* parent = nullptr);

    void showBlock(const HeaderContentBlock& block);
    const HeaderContentBlock& block() const { return block_; }
    // While a pick runs "Pick Image" rests and says "Processing...".
    void showPicking(bool picking);
    bool isPicking() const { return picking_; }

    AppTextField* box(HeaderBox which) const { return boxes_.value(which); }
    QComboBox* typeChoice() const { return type_; }
    // The toggles by the option key they write ("required" and "sub_required" for the required
    // toggles).
    ToggleTextButton* toggle(const QString& key) const;
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }
    HeaderImageSquare* imagePreview() const { return imagePreview_; }

signals:
    void blockChanged(const HeaderContentBlock& block);
    void pickImageRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    AppTextField* addBox(HeaderBox which, QWidget* parent, int minLines = 1, int maxLines = 1);
    OptionFlagToggleRow* flagRow(QWidget* parent);
    void buildTextInputEditor(QVBoxLayout* column, QWidget* parent);
    void buildImageEditor(QVBoxLayout* column, QWidget* parent);
    // The letters, digits, regex (not for the subtitle), re-use and use-group toggles.
    void addFilterToggles(OptionFlagToggleRow& row, bool subtitle);
    void boxEdited(HeaderBox which, const QString& text);
    void emitBlock(const HeaderContentBlock& next);
    void refresh();
    void syncBoxes();
    void retranslate();
    QString storedText(HeaderBox which) const;
    // The picture of the block's asset, read again only when the asset changes.
    void showPicture();

    HeaderContentBlock block_;
    const ImageAssetStore& images_;
    std::optional<HeaderImageAsset> shownAsset_;
    bool picking_ = false;
    bool syncing_ = false;  // a box is being brought to the stored text
    QLabel* heading_;
    QComboBox* type_;
    QLabel* typeLabel_;
    QMap<HeaderBox, AppTextField*> boxes_;
    QList<OptionFlagToggleRow*> flagRows_;
    QMap<QString, ToggleTextButton*> toggles_;
    ToggleTextButton* required_ = nullptr;
    QWidget* noneEditor_;
    QWidget* labelEditor_;
    QWidget* textInputEditor_;
    QWidget* imageEditor_ = nullptr;
    QLabel* noneNote_;
    QList<QLabel*> headings_;
    HeaderImageSquare* imagePreview_ = nullptr;
    QLabel* imageNote_ = nullptr;
    QPushButton* pick_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace sk
