#pragma once

#include "ui/popover/anchored_popover.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

class AnchorChoiceList;

struct AppAnchorDropdownOption {
    QVariant value;
    QString label;
    QIcon icon = {};  // drawn before the label in the list when not null
};

// A field that shows the chosen option and opens the list of options below itself, lined up with
// its start edge and 8 away: as wide as the field (or `overlayWidth`) within 180 and
// `maxOverlayWidth`, and within the room the window leaves; at most `maxOverlayHeight` high, the
// rest scrolling. The field does not keep the value: choosing an option closes the list and
// calls the change handler, and the caller passes the new value back through setValue().
//
// It opens only while interactive: enabled, with a change handler and at least one option; it
// closes when it stops being so. From the keyboard: Space, Enter, F4, Alt+Down or the arrow keys
// open it; in the list the arrows move, Enter chooses and Escape closes, and the focus comes back
// to the field. The list is made when it first opens (or is first asked for): a settings card
// holds many such fields that are never opened.
class AppAnchorDropdownField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString labelText;  // on the outline's top edge when not empty
        QString hintText;   // shown while no option is chosen
        std::optional<int> overlayWidth;
        int maxOverlayWidth = 360;
        int maxOverlayHeight = 320;
        std::optional<QFont> textStyle;
    };
    static constexpr int minOverlayWidth = 180;

    AppAnchorDropdownField(std::vector<AppAnchorDropdownOption> choices, QVariant value, Options options,
                           QWidget* parent = nullptr);
    ~AppAnchorDropdownField() override;

    void setChoices(std::vector<AppAnchorDropdownOption> choices);
    // New texts and look (after a change of language).
    void setOptions(Options options);
    // New label and hint texts, as after a change of language.
    void setLabelAndHint(const QString& labelText, const QString& hintText);
    void setValue(const QVariant& value);
    // None: the field cannot be opened.
    void setOnChanged(std::function<void(const QVariant&)> onChanged);

    const std::vector<AppAnchorDropdownOption>& choices() const { return choices_; }
    QVariant value() const { return value_; }
    // The first choice whose value equals the field's; -1 when none does.
    int selectedIndex() const;
    bool isInteractive() const;
    // What the face shows: the chosen option's label, else the hint.
    QString displayedText() const;
    bool showsHint() const;

    AnchoredPopover& popover();
    AnchorChoiceList& list();
    void togglePopover();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void makePopover();
    bool popoverShowing() const;
    void refresh();
    void showRows();
    void choose(int row);
    int overlayWidth() const;
    QFont textFont() const;

    std::vector<AppAnchorDropdownOption> choices_;
    QVariant value_;
    Options options_;
    std::function<void(const QVariant&)> onChanged_;
    AnchorChoiceList* list_ = nullptr;
    QPointer<AnchoredPopover> popover_;
};

}  // namespace sk
