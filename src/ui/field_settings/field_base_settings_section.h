#pragma once

#include <QWidget>

namespace sk {

class AppTextField;
class SettingsTextController;

// The label and description of a field's settings, each shown only when asked for: "Label" (the
// same text in both languages), single-line, Enter leaves it; "Description" / "Keterangan" with
// the hint "Description", multi-line, one line high when empty and growing with its text to three.
// What Enter does in the description is the card's (its controller's key handler).
class FieldBaseSettingsSection final : public QWidget {
    Q_OBJECT
public:
    FieldBaseSettingsSection(SettingsTextController& label, SettingsTextController& description,
                             QWidget* parent = nullptr);

    void setShown(bool showLabel, bool showDescription);

    AppTextField* labelField() const { return label_; }
    AppTextField* descriptionField() const { return description_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppTextField* label_;
    AppTextField* description_;
};

}  // namespace sk
