#pragma once

#include "domain/entities/custom_footer_settings.h"

#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class AppTextField;
class HeaderImageSquare;
class OptionFlagToggleRow;
class ToggleTextButton;

// The text boxes of a footer slot editor; each writes one option key.
enum class FooterBox { textboxName, hintText, defaultText, minLength, maxLength, regexPattern, labelText, choices,
                       dropdownHint };

// The editor of one slot of a footer block: "<position> - <slot>" as heading, the slot's type
// (the top slot offers empty space, text input, label, dropdown, image and drawing; the middle
// and bottom ones none, text input, label and dropdown), "Required Field" for the types filled
// through a form field, then the settings of the type: a note for none, empty space and drawing;
// the boxes and toggles of a text input, a label or a dropdown; for an image its default picture
// with "Pick Image" and "Remove Image" and its two switches. A type change starts the new type
// from its fresh options. Every edit goes out as the whole slot, sanitised for its place, through
// fieldChanged(). A slot handed in with showField() reaches each box after the frame, unless the
// box has the focus. Every control is reached with Tab.
class FooterFieldEditor final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageSide = 120;

    FooterFieldEditor(FooterContentField field, int visibleBlocks, int blockIndex, int slotIndex,
                      QWidget* parent = nullptr);

    void showField(const FooterContentField& field, int visibleBlocks);
    const FooterContentField& field() const { return field_; }
    // While a pick runs "Pick Image" rests and says "Processing...".
    void showPicking(bool picking);

    QLabel* heading() const { return heading_; }
    QComboBox* typeChoice() const { return type_; }
    AppTextField* box(FooterBox which) const { return boxes_.value(which); }
    // The toggles by the option key they write ("required" for "Required Field").
    ToggleTextButton* toggle(const QString& key) const { return toggles_.value(key); }
    // The note of none, empty space, drawing or image; the image's square and buttons.
    QLabel* note() const { return note_; }
    HeaderImageSquare* imageSquare() const { return square_; }
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }

signals:
    void fieldChanged(const FooterContentField& field);
    void pickImageRequested(const QString& fieldId);

protected:
    void changeEvent(QEvent* event) override;

private:
    AppTextField* addBox(FooterBox which, QWidget* parent);
    OptionFlagToggleRow* flagRow(QWidget* parent);
    QWidget* buildTextInputEditor();
    QWidget* buildDropdownEditor();
    QWidget* buildImageEditor();
    void boxEdited(FooterBox which, const QString& text);
    void emitField(const FooterContentField& next);
    void refresh();
    void syncBoxes();
    void retranslate();
    QString storedText(FooterBox which) const;
    QString prefixed(const QString& label) const;

    FooterContentField field_;
    int visibleBlocks_;
    const int blockIndex_;
    const int slotIndex_;
    bool picking_ = false;
    bool syncing_ = false;  // a box is being brought to the stored text
    std::optional<QString> shownPicture_;  // the digest of the default picture shown
    QLabel* heading_;
    QLabel* typeLabel_;
    QComboBox* type_;
    ToggleTextButton* required_;
    QLabel* note_;
    QWidget* textInputEditor_;
    QWidget* labelEditor_;
    QWidget* dropdownEditor_;
    QWidget* imageEditor_ = nullptr;
    QMap<FooterBox, AppTextField*> boxes_;
    QList<OptionFlagToggleRow*> flagRows_;
    QMap<QString, ToggleTextButton*> toggles_;
    HeaderImageSquare* square_ = nullptr;
    QPushButton* pick_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace sk
