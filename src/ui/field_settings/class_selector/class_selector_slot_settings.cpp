/*
 * Shows the editor that fits a slot's type and routes its changes to the owner's write function.
 * The constructor and refresh() both lead to build(), which replaces the editor when the type
 * differs; otherwise the existing editor is refreshed in place. The star choices editor reports a
 * whole configuration, so an adapter here cuts it down to an edit of the stored settings, while
 * the other views are given the write function directly.
 */
#include "ui/field_settings/class_selector/class_selector_slot_settings.h"

#include "core/ids/uuid_source.h"
#include "ui/field_settings/class_selector/attendance_slot_settings.h"
#include "ui/field_settings/class_selector/choice_slot_settings.h"
#include "ui/field_settings/class_selector/class_selector_star_choices_settings.h"
#include "ui/field_settings/class_selector/number_slot_settings.h"
#include "ui/field_settings/class_selector/text_slot_settings.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QVBoxLayout>

namespace sk {
namespace {

// Outside a card (no environment) the dialogs run on the desktop itself.
DesktopSeam& dialogDesktop(const SlotSettingsContext& context) {
    // Lives until the program ends, so an editor may keep the reference it is given.
    static SystemDesktop system;
    return context.environment ? context.environment->desktop : system;
}

}  // namespace

ClassSelectorSlotSettings::ClassSelectorSlotSettings(SlotSettingsContext context, const ClassSelectorFieldConfig& config,
                                                     QWidget* parent)
    : QWidget(parent), context_(std::move(context)), type_(config.type) {
    // build() relies on this: whenever randomIds_ is null, the environment and its ids are both
    // there.
    if (!context_.environment || !context_.environment->ids) randomIds_ = std::make_unique<RandomUuidSource>();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build(config);
}

// Defined here because the header only declares UuidSource, and the unique_ptr needs the full type
// to delete it.
ClassSelectorSlotSettings::~ClassSelectorSlotSettings() = default;

void ClassSelectorSlotSettings::refresh(const ClassSelectorFieldConfig& config) {
    if (config.type != type_) {
        build(config);
        return;
    }
    if (slotView_) slotView_->refresh(config);
    if (starChoices_) starChoices_->setConfig(config);
}

void ClassSelectorSlotSettings::build(const ClassSelectorFieldConfig& config) {
    // Both typed pointers refer to the widget deleted here, so they are cleared before the switch
    // sets one of them again.
    delete view_;
    slotView_ = nullptr;
    starChoices_ = nullptr;
    type_ = config.type;
    const SlotSettingsWrite& write = context_.write;
    switch (type_) {
    case ClassSelectorFieldType::attendance: slotView_ = new AttendanceSlotSettings(config, write, this); break;
    case ClassSelectorFieldType::dropdown:
    case ClassSelectorFieldType::multiCheckbox: slotView_ = new ChoiceSlotSettings(config, write, this); break;
    case ClassSelectorFieldType::numeric:
    case ClassSelectorFieldType::slider: slotView_ = new NumberSlotSettings(config, write, this); break;
    case ClassSelectorFieldType::text: slotView_ = new TextSlotSettings(config, write, this); break;
    case ClassSelectorFieldType::starChoices: {
        UuidSource& ids = randomIds_ ? *randomIds_ : *context_.environment->ids;
        ClassSelectorStarChoicesSettings::Args args;
        args.config = config;
        // Capturing `write` copies the function itself, not the reference to it.
        args.onChanged = [write](const ClassSelectorFieldConfig& changed) {
            write(
                [settings = changed.settings](Json& stored) {
                    // Only these three keys are touched; one that the reported settings lack is
                    // stored as null.
                    for (const char* key : {"options", "emptyOutlineColorValue", "defaultValue"})
                        stored[key] = settings.contains(key) ? settings[key] : Json();
                },
                true);
        };
        starChoices_ = new ClassSelectorStarChoicesSettings(std::move(args), dialogDesktop(context_), ids, this);
        break;
    }
    }
    view_ = slotView_ ? static_cast<QWidget*>(slotView_) : starChoices_;
    layout()->addWidget(view_);
}

}  // namespace sk
