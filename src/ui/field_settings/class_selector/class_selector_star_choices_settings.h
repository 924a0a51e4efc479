#pragma once

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace sk {

class AppAnchorDropdownField;
class DesktopSeam;
class FlowLayout;
class StarChoiceCard;
class StarChoiceColorPicker;
class UuidSource;

// The star choices of a slot: the options of the configuration's settings as cards, the colour of
// an empty star and the default choice. It keeps nothing between refreshes: every change is made
// on a copy of the configuration it was last given and reported at once as a whole, normalised
// configuration (at most 45 options with unique ids; a default that names no option is none).
//
// Top to bottom: the explanation; the count line ("<n> options, <p> pages") with, when adding is
// allowed, "Add Option" (disabled at 45, where "Max 45 options reached" shows); the cards, or a box
// saying there are none yet; "Empty Star" with its colour; "Default Value" ("None", then every
// option). A card opens the option dialog, which saves the option in place or, with `allowDelete`,
// deletes it; its menu removes it at once. Cards flow in rows; reorder() moves one.
class ClassSelectorStarChoicesSettings final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        ClassSelectorFieldConfig config;
        std::function<void(const ClassSelectorFieldConfig&)> onChanged;
        bool allowAdd = true;
        bool allowDelete = true;
        bool allowReorder = true;
    };

    // `desktop` runs the option dialog and the colour picker; `ids` names new options. Both
    // outlive the editor.
    ClassSelectorStarChoicesSettings(Args args, DesktopSeam& desktop, UuidSource& ids, QWidget* parent = nullptr);

    void setConfig(const ClassSelectorFieldConfig& config);
    const ClassSelectorFieldConfig& config() const { return args_.config; }

    // The editor's operations, as its controls run them.
    void addOption();
    void editOption(const QString& id);
    void removeOption(const QString& id);
    // Moves the option at `from` so that it ends at `to` (the final position).
    void reorder(int from, int to);

    QLabel* countLine() const { return count_; }
    QPushButton* addButton() const { return add_; }  // null unless adding is allowed
    QLabel* limitLine() const { return limit_; }
    QLabel* emptyBox() const { return empty_; }
    const QList<StarChoiceCard*>& cards() const { return cards_; }
    StarChoiceColorPicker* emptyStarColor() const { return emptyStarColor_; }
    AppAnchorDropdownField* defaultDropdown() const { return default_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<ClassSelectorStarChoiceOption> options() const;
    void writeOptions(const QList<ClassSelectorStarChoiceOption>& options);
    void writeSetting(const char* key, const Json& value);
    void showCards();
    void showCountAndDefault();
    void retranslate();

    Args args_;
    DesktopSeam& desktop_;
    UuidSource& ids_;
    QLabel* explanation_;
    QLabel* count_;
    QPushButton* add_ = nullptr;
    QLabel* limit_;
    QLabel* empty_;
    QWidget* cardHolder_;
    FlowLayout* cardFlow_;
    QList<StarChoiceCard*> cards_;
    QList<ClassSelectorStarChoiceOption> shownOptions_;
    QLabel* emptyStarHeading_;
    QLabel* emptyStarHint_;
    StarChoiceColorPicker* emptyStarColor_;
    QLabel* defaultHeading_;
    AppAnchorDropdownField* default_;
};

}  // namespace sk
