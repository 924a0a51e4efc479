#pragma once

#include "domain/entities/form_note.h"
#include "ui/drawers/form_info_cards.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace sk {

class FormBuilderController;
class FormInfoDrawerShell;
class FormInfoSummaryCard;
class FormInfoTextCard;
class FormNoteEditorCard;
struct FormBuilderState;
class Timestamp;

// The "Created" and "Updated" times: in local time, "d MMM y, h:mm a".
QString formInfoTimestampText(const Timestamp& time);

// The summary rows of the builder's drawer, in order: "Form Name" (the trimmed name, else "Not
// filled"), "Code" (the code the form shows), "Version" ("v" and the number), "Author Name",
// "Created" and "Updated" (only when the form has them) and "Fields" ("<count> fields").
// `openRevisionHistory` is offered only when the form has revisions: then "Author Name" runs it
// with a timeline icon, and a blank author reads "Anonymous"; without revisions it reads "Not
// filled" and does nothing.
QList<FormInfoDetailRowData> builderInfoRows(const FormBuilderState& state,
                                             const std::function<void()>& openRevisionHistory);

// The form builder's "Form Info" drawer: a live summary of the form being edited ("Basic
// Information"), its "Description" and the Form Note editor, whose operations go straight to the
// controller. It shows the state it is given and holds none of its own; what only the screen can
// do (pick a picture, open the revision history, close the drawer) goes out as signals.
class BuilderInfoDrawer final : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the drawer.
    explicit BuilderInfoDrawer(FormBuilderController& controller, QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);

    FormInfoDrawerShell* shell() const { return shell_; }
    FormInfoSummaryCard* summary() const { return summary_; }
    FormInfoTextCard* descriptionCard() const { return description_; }
    FormNoteEditorCard* noteEditor() const { return note_; }

signals:
    void revisionHistoryRequested();
    void selectImageRequested(const sk::FormNoteImageBlock& block);
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FormBuilderController& controller_;
    FormInfoDrawerShell* shell_;
    FormInfoSummaryCard* summary_;
    FormInfoTextCard* description_;
    FormNoteEditorCard* note_;
};

}  // namespace sk
