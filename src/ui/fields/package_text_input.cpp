/*
 * Runs a text field that can offer a filtered list of suggestions in a popover beneath it. Edits
 * are filtered, validated and reported to the host, then narrow the list; the classes and groups
 * providers refill it when they change. Nearly all opening and closing goes through one sync after
 * the frame, which looks at the focus and the matches at that time. Two flags steer this: one
 * marks text written by the program, so it is not reported as typing, and the other holds back an
 * opening after a suggestion is chosen.
 */
#include "ui/fields/package_text_input.h"

#include "domain/common/option_readers.h"
#include "domain/schema/choice_sources.h"
#include "ui/fields/character_filter.h"
#include "ui/fields/field_input_rules.h"
#include "ui/fields/package_backed_field_input.h"
#include "ui/fields/text_input_use_group_action.h"
#include "ui/fields/text_suggestion_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace sk {
namespace {

// Stands in for the input's own width while that is still zero, as it can be before the first
// layout.
constexpr int unboundedOverlayWidth = 360;
constexpr int minimumOverlayWidth = 220;

// A "maxLength" that is missing, zero or negative leaves the length unlimited. The validator is
// set only in fill mode, and only when the field has rules that yield one.
AppTextField::Options textFieldOptions(const FormField& field, FieldDisplayMode mode, const QString& text,
                                       CharacterFilter* filter) {
    AppTextField::Options options;
    options.initialValue = text;
    options.decoration = outlinedInputDecoration(field);
    if (const std::optional<std::int64_t> maxLength = asInt(field.option("maxLength")); maxLength && *maxLength > 0)
        options.maxLength = static_cast<int>(*maxLength);
    if (isTrueBoolean(field.option("multiline"))) {
        options.minLines = 3;
        options.maxLines = 3;
    }
    options.inputFormatter = filter;
    if (mode == FieldDisplayMode::fill) {
        if (std::optional<FieldTextValidator> validator = textValidatorFor(field)) options.validator = *validator;
    }
    return options;
}

}  // namespace

PackageTextInput::PackageTextInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent),
      environment_(environment),
      row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(4);
    buildControls(startingText(this->args()));
    connect(&environment_.classes, &ProviderState::changed, this, &PackageTextInput::reloadSuggestions);
    connect(&environment_.groups, &ProviderState::changed, this, &PackageTextInput::reloadSuggestions);
}

// The popover is anchored to the text field, so it goes before the base class deletes the child
// widgets. If it is already gone, the guarded pointer is null and the delete does nothing.
PackageTextInput::~PackageTextInput() { delete popover_; }

bool PackageTextInput::hasSuggestionSource() const { return textInputAllowsUseGroup(args().field); }

// Replaces all controls, carrying over the given text. The popover goes before the text field it
// is anchored to, and the filter after the field that uses it. The list is the popover's content,
// so its pointer is only cleared here. The pointers that some fields leave unset must be null
// before the code below decides what to create.
void PackageTextInput::buildControls(const QString& text) {
    delete popover_;
    delete textField_;
    delete useGroup_;
    delete filter_;
    list_ = nullptr;
    useGroup_ = nullptr;
    filter_ = nullptr;
    const FormField& field = args().field;
    if (const std::optional<QString> characters = textInputCharacterClass(field))
        filter_ = new CharacterFilter(*characters, this);
    textField_ = new AppTextField(textFieldOptions(field, args().mode, text, filter_), this);
    // The action needs both a suggestion source and a callback. It enters the row first, so it
    // stands before the text field, which takes the remaining width.
    if (hasSuggestionSource() && args().onSuggestionSourceSelected) {
        useGroup_ = new TextInputUseGroupAction(field, args().mode, args().onSuggestionSourceSelected, environment_, this);
        row_->addWidget(useGroup_, 0, Qt::AlignTop);
    }
    row_->addWidget(textField_, 1);
    textField_->input()->installEventFilter(this);
    connect(textField_, &AppTextField::textChanged, this, &PackageTextInput::onTextChanged);

    if (hasSuggestionSource()) {
        list_ = new TextSuggestionList;
        AnchoredPopover::Options options;
        options.placement = {AnchoredPopoverPlacement::Side::below, AnchoredPopoverPlacement::Alignment::start, 8};
        options.minimumWidth = minimumOverlayWidth;
        options.preferredWidth = width() > 0 ? width() : unboundedOverlayWidth;
        options.maxHeight = kSuggestionPopoverMaxHeight;
        // The text field keeps the focus while the list is open, so typing goes on and the event
        // filter passes keys to the list.
        options.takesFocus = false;
        popover_ = new AnchoredPopover(textField_, list_, options);
        connect(list_, &TextSuggestionList::suggestionChosen, this, &PackageTextInput::applySuggestion);
    }
    reloadSuggestions();
}

// Lists without data count as empty. Deleted classes do not count as live: with one live and two
// deleted classes, live is 1 and the entry for creating a class is put first; with two live ones
// it is left out.
void PackageTextInput::reloadSuggestions() {
    suggestions_.clear();
    if (hasSuggestionSource()) {
        const std::vector<ClassGroup> classes = environment_.classes.value().dataOr({});
        const std::vector<Group> groups = environment_.groups.value().dataOr({});
        const auto live =
            std::count_if(classes.begin(), classes.end(), [](const ClassGroup& item) { return !item.deletedAt; });
        if (textInputSuggestionSourceTypeForField(args().field) == kClassesSuggestionSource && live < 2)
            suggestions_.append(kCreateNewClassSuggestion);
        suggestions_.append(resolveTextInputSuggestionValues(args().field, classes, groups));
    }
    // Kept index for index with the suggestions, because the filter tests an entry here and shows
    // the one at the same position there.
    foldedSuggestions_.clear();
    foldedSuggestions_.reserve(suggestions_.size());
    for (const QString& suggestion : suggestions_) foldedSuggestions_.append(suggestion.toLower());
    refreshSuggestions();
}

void PackageTextInput::refreshSuggestions() {
    if (!list_) return;
    // A blank text matches everything; otherwise the match may lie anywhere and ignores case, so "
    // MA " becomes "ma" and finds "Grade 5 Math". The entry for creating a class is filtered like
    // the rest.
    const QString query = textField_->text().trimmed().toLower();
    QStringList shown;
    for (qsizetype i = 0; i < suggestions_.size(); ++i) {
        if (query.isEmpty() || foldedSuggestions_[i].contains(query)) shown.append(suggestions_[i]);
    }
    list_->setSuggestions(shown);
    scheduleOverlaySync();
}

// Several requests before the frame ends lead to one sync. The flag is cleared before the sync
// runs, so a request made during it is scheduled anew.
void PackageTextInput::scheduleOverlaySync() {
    if (overlaySyncPending_) return;
    overlaySyncPending_ = true;
    environment_.frames.afterFrame(this, [this] {
        overlaySyncPending_ = false;
        syncOverlay();
    });
}

void PackageTextInput::syncOverlay() {
    if (!popover_) return;
    const bool focused = textField_->input()->hasFocus();
    if (!list_->suggestions().isEmpty() && focused) {
        // Spent on one sync that would have opened or kept the list, since the field still has
        // focus after a choice.
        if (suppressNextOverlayOpen_) {
            suppressNextOverlayOpen_ = false;
            return;
        }
        if (!popover_->isShowing()) {
            popover_->setPreferredWidth(width() > 0 ? width() : unboundedOverlayWidth);
            popover_->showPopover();
        }
    } else {
        popover_->hidePopover();
    }
}

void PackageTextInput::onTextChanged(const QString& text) {
    if (applyingExternalValue_) return;
    // A plain text edit has no validator to stop characters beforehand, so they are removed after
    // the change.
    if (textField_->plainTextEdit() && filter_) {
        const QString kept = filter_->filtered(text);
        if (kept != text) {
            // Typed or pasted characters outside the filter: the edit reported is the filtered one.
            QPlainTextEdit* edit = textField_->plainTextEdit();
            // The caret moves back by the number of characters removed before it. With letters
            // only, "ab1c" and the caret at 3, the part before it filters to "ab", so the caret
            // lands at 2 in "abc".
            const int position = static_cast<int>(filter_->filtered(text.left(edit->textCursor().position())).size());
            edit->setPlainText(kept);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(position);
            edit->setTextCursor(cursor);
            // Setting the kept text has already run this method again, and that inner call did the
            // validating and reporting.
            return;
        }
    }
    suppressNextOverlayOpen_ = false;
    if (args().mode == FieldDisplayMode::fill) textField_->validate();
    reportChange(toJson(text));
    if (hasSuggestionSource()) refreshSuggestions();
}

// Acts as a toggle: a tap closes an open list, and otherwise the sync after the frame opens it if
// the field has focus and something matches.
void PackageTextInput::onTapped() {
    suppressNextOverlayOpen_ = false;
    reportInteraction();
    if (!hasSuggestionSource()) return;
    if (popover_ && popover_->isShowing()) {
        popover_->hidePopover();
        return;
    }
    refreshSuggestions();
}

void PackageTextInput::applySuggestion(const QString& suggestion) {
    // Leaves before any text is written or reported.
    if (suggestion == kCreateNewClassSuggestion) {
        popover_->hidePopover();
        if (environment_.navigate) environment_.navigate(QStringLiteral("/classes/new"));
        return;
    }
    // Must be set before the refresh below, whose sync would otherwise open the list again.
    suppressNextOverlayOpen_ = true;
    // Going through the normal edit path would clear the flag just set, so the text is written
    // quietly and validation and reporting are done here instead.
    setTextQuietly(suggestion);
    popover_->hidePopover();
    if (args().mode == FieldDisplayMode::fill) textField_->validate();
    refreshSuggestions();
    reportChange(toJson(suggestion));
}

void PackageTextInput::setTextQuietly(const QString& text) {
    applyingExternalValue_ = true;
    textField_->setText(text);
    if (QLineEdit* line = textField_->lineEdit()) line->setCursorPosition(static_cast<int>(text.size()));
    if (QPlainTextEdit* edit = textField_->plainTextEdit()) edit->moveCursor(QTextCursor::End);
    applyingExternalValue_ = false;
}

void PackageTextInput::argsUpdated(const FieldInputArgs& previous) {
    // Only the presence of the callback is compared, as it decides whether the action exists at
    // all.
    if (!(previous.field == args().field) ||
        static_cast<bool>(previous.onSuggestionSourceSelected) != static_cast<bool>(args().onSuggestionSourceSelected)) {
        const bool hadFocus = textField_->input()->hasFocus();
        buildControls(textField_->text());
        if (hadFocus) textField_->input()->setFocus();
    }
    DeferredTextSyncOptions options;
    options.focusNode = textField_->input();
    options.beforeSet = [this] { applyingExternalValue_ = true; };
    options.afterSet = [this] {
        applyingExternalValue_ = false;
        // The quiet write skipped the refresh in onTextChanged, so the list would still match the
        // former text.
        refreshSuggestions();
    };
    options.scheduler = &environment_.frames;
    if (QLineEdit* line = textField_->lineEdit())
        scheduleDeferredTextControllerSync(this, line, startingText(args()), options);
    else
        scheduleDeferredTextControllerSync(this, textField_->plainTextEdit(), startingText(args()), options);
    if (popover_) popover_->recalculatePosition();
}

bool PackageTextInput::eventFilter(QObject* watched, QEvent* event) {
    if (textField_ && watched == textField_->input()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: onTapped(); break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (hasSuggestionSource()) scheduleOverlaySync();
            break;
        // An open list gets the keys first, and those it does not handle go on to the text field.
        // On a closed list, Down opens it at once without waiting for the frame and is consumed,
        // so the caret of a multiline field stays where it is.
        case QEvent::KeyPress: {
            if (!popover_) break;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (popover_->isShowing()) {
                if (key == Qt::Key_Escape) {
                    popover_->hidePopover();
                    return true;
                }
                if (list_->handleKey(key)) return true;
            } else if (key == Qt::Key_Down && !list_->suggestions().isEmpty()) {
                popover_->setPreferredWidth(width() > 0 ? width() : unboundedOverlayWidth);
                popover_->showPopover();
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return FieldInput::eventFilter(watched, event);
}

void PackageTextInput::resizeEvent(QResizeEvent* event) {
    FieldInput::resizeEvent(event);
    if (popover_) popover_->setPreferredWidth(width() > 0 ? width() : unboundedOverlayWidth);
}

}  // namespace sk
