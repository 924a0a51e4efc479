#pragma once

#include "domain/schema/class_selector/star_choices.h"

#include <QDialog>
#include <QList>

#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace sk {

class AppTextField;
class DesktopSeam;
class ElidedTextLabel;
class StarChoiceColorPicker;
class StarChoicePreviewBox;
class UuidSource;

// What the option dialog answers: the saved option, or that the option is to be deleted.
struct StarChoiceDialogResult {
    std::optional<ClassSelectorStarChoiceOption> option;
    bool deleted = false;
};

// "Add Option" (a new choice) or "Edit A Star Choice": a preview of the choice as it would be
// saved and its value; "Text Input" or "Icon" for its symbol (a text of up to three user-perceived
// characters, or one of the eleven icons; switching to icons picks "Check" when none is chosen);
// "Choice Value" (one to three lines) and "Choice Color". "Save" answers the option (a new one gets
// the id "star-" and a new UUID v4; starChoiceSymbolRules decide the symbol), "Delete" (only
// while editing with `allowDelete`) answers a deletion, and "Cancel" or Escape nothing. 460 wide;
// its content scrolls.
class StarChoiceOptionDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 460;

    StarChoiceOptionDialog(std::optional<ClassSelectorStarChoiceOption> initial, bool allowDelete,
                           DesktopSeam& desktop, UuidSource& ids, QWidget* parent = nullptr);

    // Runs the dialog through the desktop seam; none when it was cancelled.
    static std::optional<StarChoiceDialogResult> ask(QWidget* parent, std::optional<ClassSelectorStarChoiceOption> initial,
                                                     bool allowDelete, DesktopSeam& desktop, UuidSource& ids);

    const std::optional<StarChoiceDialogResult>& answer() const { return answer_; }

    QLabel* titleLabel() const { return title_; }
    StarChoicePreviewBox* previewBox() const { return preview_; }
    ElidedTextLabel* previewValue() const { return previewValue_; }
    QPushButton* textModeButton() const { return textMode_; }
    QPushButton* iconModeButton() const { return iconMode_; }
    AppTextField* symbolField() const { return symbol_; }
    // The icon tiles, in the order of the icon table; shown in icon mode only.
    const QList<QAbstractButton*>& iconTiles() const { return tiles_; }
    AppTextField* valueField() const { return value_; }
    StarChoiceColorPicker* colorPicker() const { return color_; }
    QPushButton* deleteButton() const { return delete_; }  // null unless editing with Delete allowed
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QScrollArea* content() const { return scroll_; }
    bool iconModeOn() const { return iconModeOn_; }
    const QString& iconId() const { return iconId_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void setIconMode(bool on);
    void chooseIcon(const QString& id);
    void showPreview();
    void save();
    void retranslate();

    std::optional<ClassSelectorStarChoiceOption> initial_;
    UuidSource& ids_;
    std::optional<StarChoiceDialogResult> answer_;
    bool iconModeOn_ = false;
    QString iconId_;
    QString errorText_;
    QLabel* title_;
    StarChoicePreviewBox* preview_;
    ElidedTextLabel* previewValue_;
    QPushButton* textMode_;
    QPushButton* iconMode_;
    QWidget* textPart_;
    AppTextField* symbol_;
    QLabel* symbolHint_;
    QWidget* iconPart_;
    QLabel* iconHeading_;
    QList<QAbstractButton*> tiles_;
    AppTextField* value_;
    QLabel* colorHeading_;
    QLabel* colorHint_;
    StarChoiceColorPicker* color_;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_;
    QPushButton* save_;
    QScrollArea* scroll_;
};

}  // namespace sk
