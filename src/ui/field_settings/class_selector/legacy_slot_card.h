#pragma once

#include "domain/common/json.h"
#include "ui/field_settings/field_settings_section.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class AppTextField;
class SliderPreview;
class ToggleTextButton;

// One slot of a Class Selector saved in the older two-slot layout ("slotA" or "slotB"), edited as
// it is and never converted: "Select Field Type" ("None" and fourteen field types; a new type
// starts the slot afresh, with an empty label, not required and the type's settings), and for a
// slot with a type its "Field Label" (stored as typed), "Required Field", and what its type needs:
// "Options" for the choice types, "Maximum Stars" for a rating, "Max Count" for the attachment
// types (written only as a whole number above 0). A type name that is no field type counts as a
// text input. Every write changes only this slot's map.
class LegacySlotCard final : public QWidget {
    Q_OBJECT
public:
    LegacySlotCard(const char* slotKey, FieldOptionsUpdate update, QWidget* parent = nullptr);

    void refresh(const Json& options);

    QLabel* title() const { return title_; }
    AppAnchorDropdownField* typeDropdown() const { return type_; }
    // Null while the slot has no type; made anew when its type changes.
    AppTextField* labelField() const { return label_; }
    ToggleTextButton* requiredToggle() const { return required_; }
    AppTextField* optionsField() const { return options_; }
    SliderPreview* maximumStarsSlider() const { return maxStars_; }
    AppTextField* maxCountField() const { return maxCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildTypeParts(const Json& slot);
    void writeSlot(std::function<void(Json& slot)> change, bool rebuild);
    void writeSetting(const char* key, Json value, bool rebuild);
    void retranslate();

    const char* slotKey_;
    FieldOptionsUpdate update_;
    QString shownType_;
    bool built_ = false;
    QLabel* title_;
    AppAnchorDropdownField* type_;
    QWidget* typeParts_ = nullptr;
    AppTextField* label_ = nullptr;
    ToggleTextButton* required_ = nullptr;
    AppTextField* options_ = nullptr;
    QLabel* optionsNote_ = nullptr;
    QLabel* maxStarsCaption_ = nullptr;
    SliderPreview* maxStars_ = nullptr;
    AppTextField* maxCount_ = nullptr;
};

}  // namespace sk
