#pragma once

#include "domain/entities/form_field.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace sk {

class AppAnchorMenuButton;
class ElidedTextLabel;
class FieldTypeIconWidget;
class FormFieldMoreInfoButton;
class FormFieldOrdinalBadge;
class SettingsTextController;

// The top row of a builder field card, in this order: the drag handle, the field's number, the
// type's icon (16 px, muted) and its English name (small, muted, cut short when the row is
// narrow; the label is not shown here), the expand button (an upward arrow while the settings
// show, a downward one while they are hidden), the field's More Info button bound to the card's
// More Info text, and "More options" with "Duplicate" and "Delete" (in the error colour). The
// menu is 220 px wide within the room the window leaves and closes before it reports a choice.
// The header keeps no state: the card tells it what to show and answers its signals.
class FormFieldPreviewHeader final : public QWidget {
    Q_OBJECT
public:
    // Takes `dragHandle` (null: a plain drag mark stands in).
    FormFieldPreviewHeader(const FormField& field, int ordinal, bool expanded, SettingsTextController& moreInfo,
                           QWidget* dragHandle = nullptr, QWidget* parent = nullptr);
    ~FormFieldPreviewHeader() override;

    void setField(const FormField& field, int ordinal, bool expanded);

    QWidget* dragHandle() const { return dragHandle_; }
    FormFieldOrdinalBadge* ordinalBadge() const { return ordinal_; }
    ElidedTextLabel* typeName() const { return typeName_; }
    QToolButton* expandButton() const { return expand_; }
    bool showsUpwardArrow() const { return expanded_; }
    FormFieldMoreInfoButton* moreInfoButton() const { return moreInfoButton_; }
    AppAnchorMenuButton* actionsMenu() const { return actions_; }

signals:
    void expandToggled();
    void duplicateChosen();
    void deleteChosen();
    // The More Info button wrote a new note into the card's text, or the teacher confirmed its
    // removal.
    void moreInfoSaved();
    void moreInfoCleared();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool expanded_;
    QWidget* dragHandle_;
    QLabel* dragMark_ = nullptr;
    FormFieldOrdinalBadge* ordinal_;
    FieldTypeIconWidget* typeIcon_;
    ElidedTextLabel* typeName_;
    QToolButton* expand_;
    // The More Info button's input: it never shows, so it stays out of the card's widgets, which
    // every layout and paint of the builder's page goes through.
    std::unique_ptr<QPlainTextEdit> moreInfoText_;
    FormFieldMoreInfoButton* moreInfoButton_;
    AppAnchorMenuButton* actions_;
};

}  // namespace sk
