#pragma once

#include "domain/schema/class_selector/star_choices.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppAnchorMenuButton;
class ElidedTextLabel;
class StarChoicePreviewBox;

// One star choice in the settings: a card at most 220 wide with its 40 px square and its value
// (at most three lines), and at its end, with `allowDelete`, a "more" button whose menu offers
// "Remove Option", over the drag handle (faded unless the choices can be reordered). A click on
// the card, or Enter or Space while it has the focus, asks to edit the choice.
class StarChoiceCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 220;

    StarChoiceCard(const ClassSelectorStarChoiceOption& option, bool allowDelete, bool reorderable,
                   QWidget* parent = nullptr);

    const ClassSelectorStarChoiceOption& option() const { return option_; }
    StarChoicePreviewBox* previewBox() const { return box_; }
    ElidedTextLabel* valueLabel() const { return value_; }
    AppAnchorMenuButton* menu() const { return menu_; }  // null without `allowDelete`
    QLabel* dragHandle() const { return handle_; }
    bool handleActive() const { return reorderable_; }

    QSize sizeHint() const override;

signals:
    void editRequested();
    void removeChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void retranslate();

    ClassSelectorStarChoiceOption option_;
    bool reorderable_;
    StarChoicePreviewBox* box_;
    ElidedTextLabel* value_;
    AppAnchorMenuButton* menu_ = nullptr;
    QLabel* handle_;
};

}  // namespace sk
