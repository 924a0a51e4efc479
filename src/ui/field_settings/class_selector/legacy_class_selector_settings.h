#pragma once

#include "ui/field_settings/field_settings_section.h"

#include <QWidget>

class QLabel;

namespace sk {

class LegacySlotCard;

// The settings of a Class Selector kept in the older two-slot layout: a note that the form still
// uses it and stays editable, then the cards of "Slot A" and "Slot B" (both shown, also when a
// slot is absent). The options keep their layout: no write turns them into the current one.
class LegacyClassSelectorSettings final : public QWidget {
    Q_OBJECT
public:
    explicit LegacyClassSelectorSettings(FieldOptionsUpdate update, QWidget* parent = nullptr);

    void refresh(const Json& options);

    QLabel* note() const { return note_; }
    LegacySlotCard* slotA() const { return slotA_; }
    LegacySlotCard* slotB() const { return slotB_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* note_;
    LegacySlotCard* slotA_;
    LegacySlotCard* slotB_;
};

}  // namespace sk
