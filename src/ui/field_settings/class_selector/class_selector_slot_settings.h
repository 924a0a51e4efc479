#pragma once

#include "ui/field_settings/class_selector/slot_settings_view.h"

#include <memory>

namespace sk {

class ClassSelectorStarChoicesSettings;
class UuidSource;

// The settings and the default value of a slot's type, below a Class Selector's or a Fields List's
// other settings: the view of the configured type, made anew when the type changes and refreshed in
// place otherwise. A star choices slot shows the star choices editor with adding, removing and
// reordering on; the options, empty-star colour and default it reports are written with a rebuild.
class ClassSelectorSlotSettings final : public QWidget {
    Q_OBJECT
public:
    ClassSelectorSlotSettings(SlotSettingsContext context, const ClassSelectorFieldConfig& config,
                              QWidget* parent = nullptr);
    ~ClassSelectorSlotSettings() override;

    void refresh(const ClassSelectorFieldConfig& config);

    ClassSelectorFieldType shownType() const { return type_; }
    // The view of the shown type; for star choices, the editor's frame.
    QWidget* view() const { return view_; }
    // Null unless the type is star choices.
    ClassSelectorStarChoicesSettings* starChoices() const { return starChoices_; }

private:
    void build(const ClassSelectorFieldConfig& config);

    SlotSettingsContext context_;
    std::unique_ptr<UuidSource> randomIds_;
    ClassSelectorFieldType type_;
    QWidget* view_ = nullptr;
    SlotSettingsView* slotView_ = nullptr;
    ClassSelectorStarChoicesSettings* starChoices_ = nullptr;
};

}  // namespace sk
