#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"
#include "ui/popover/anchored_popover.h"

#include <QPointer>
#include <QStringList>

class QHBoxLayout;

namespace sk {

class AppTextField;
class CharacterFilter;
class TextInputUseGroupAction;
class TextSuggestionList;

// The input of a text field: an outlined field labelled "textboxName", hinted "hintText" (else
// "placeholder"), one line or three ("multiline"), "maxLength" typed at most, filtered to
// letters and/or digits, validated in fill mode once the user edits it. A field with a
// suggestion source lists its suggestions under it while it has focus: the text filters them,
// Up, Down and Enter pick one while the field keeps the focus, Escape closes the list, and a
// chosen suggestion is reported like an edit; after a choice the list stays closed until the
// next edit or tap. "Create New Class" leads to the class creation page and is never written.
class PackageTextInput final : public FieldInput {
    Q_OBJECT
public:
    PackageTextInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent = nullptr);
    ~PackageTextInput() override;

    AppTextField* textField() const { return textField_; }
    AnchoredPopover* suggestionPopover() const { return popover_; }
    TextSuggestionList* suggestionList() const { return list_; }
    TextInputUseGroupAction* useGroupAction() const { return useGroup_; }
    // Every suggestion before the text filters them, "Create New Class" first when it shows.
    const QStringList& allSuggestions() const { return suggestions_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls(const QString& text);
    void onTextChanged(const QString& text);
    void onTapped();
    // Reads the suggestions again from the live lists, then filters them.
    void reloadSuggestions();
    // Filters the suggestions by the text and brings the popover up to date after the frame.
    void refreshSuggestions();
    void scheduleOverlaySync();
    void syncOverlay();
    void applySuggestion(const QString& suggestion);
    void setTextQuietly(const QString& text);
    bool hasSuggestionSource() const;

    const FieldInputEnvironment& environment_;
    QHBoxLayout* row_;
    AppTextField* textField_ = nullptr;
    CharacterFilter* filter_ = nullptr;
    TextInputUseGroupAction* useGroup_ = nullptr;
    TextSuggestionList* list_ = nullptr;
    QPointer<AnchoredPopover> popover_;
    QStringList suggestions_;
    QStringList foldedSuggestions_;  // lower-cased, for the filter
    bool applyingExternalValue_ = false;
    bool suppressNextOverlayOpen_ = false;
    bool overlaySyncPending_ = false;
};

}  // namespace sk
