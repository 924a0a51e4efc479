#pragma once

#include "domain/common/json.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QWidget>

#include <functional>

namespace sk {

struct FieldInputEnvironment;

// A change of a slot's settings map ("settings" of a Class Selector or a Fields List). It is
// handed the settings the field holds when the change is written, so that what was written since
// the view last refreshed stays.
using SlotSettingsEdit = std::function<void(Json& settings)>;

// How slot views write: the host applies the edit to the settings of the configuration it holds
// at that moment, normalises the configuration for its slot type and rewrites the whole options
// map through the card's option update, passing `rebuild` on.
using SlotSettingsWrite = std::function<void(const SlotSettingsEdit& edit, bool rebuild)>;

// What a slot view is made with; all of it outlives the view.
struct SlotSettingsContext {
    SlotSettingsWrite write;
    // The dialogs of the star choices and their ids; none outside the card (then the dialogs run
    // modally by themselves and ids are random).
    const FieldInputEnvironment* environment = nullptr;
};

// The settings and the default value of one slot type, refreshed in place with every new
// configuration of that type. Inputs of settings keep what the teacher types: they show the stored
// value when they are made and are not filled again later.
class SlotSettingsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void refresh(const ClassSelectorFieldConfig& config) = 0;
};

}  // namespace sk
