#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QPlainTextEdit;

namespace sk {

class AnchoredPopover;
class MoreInfoPopoverContent;

// The modal steps of the editable button. The real ones open the "Details" edit dialog and the
// "Delete More Info?" question; tests give ones that answer at once.
struct FormFieldMoreInfoDialogs {
    // The note as typed on Save, none on Cancel. `description` is the field's, untrimmed.
    using EditNote = std::function<std::optional<QString>(QWidget* parent, const std::optional<QString>& description,
                                                          const QString& initialText)>;
    // true when the teacher confirmed the delete.
    using ConfirmDelete = std::function<bool(QWidget* parent)>;

    EditNote editNote;            // showMoreInfoEditDialog when empty
    ConfirmDelete confirmDelete;  // askToDeleteMoreInfo when empty
};

// The small round button that opens a field's guidance note (its `moreInfo`) in a popover below
// it, lined up with its end edge: 360 px wide when read-only, 420 px when editable, never below
// 240 px while the window leaves room, and clear of the shell's rail and panel.
//
// Read-only (no editor given), it shows the note and is nothing at all (no size, no focus) while
// there is none. Editable (given the field card's more-info editor), the note shown is the
// editor's text when it holds more than blanks, else the stored `moreInfo`; the button follows the
// editor as it is typed in. With a note it is the information button "Details"; an editable one
// without a note is the add button "Add More Info". The popover then also offers "Edit" and, with
// a note, "Delete".
//
// "Edit" closes the popover and opens the edit dialog on the editor's text (empty too, even when
// a stored note shows). When the dialog answers a note whose trimmed text differs from the
// editor's, the editor takes the trimmed note and noteSaved() follows; the same note again changes
// nothing. "Delete" closes the popover and asks; on yes, deleteConfirmed() follows, and the card
// empties its editor and commits. Neither is reported once the button is hidden or gone.
//
// Keyboard: the trigger takes the focus; Space or Enter opens the popover, which takes the focus;
// Space or Enter there, or Escape, closes it and gives the focus back.
class FormFieldMoreInfoButton final : public QWidget {
    Q_OBJECT
public:
    FormFieldMoreInfoButton(std::optional<QString> moreInfo, std::optional<QString> description,
                            QPlainTextEdit* editor = nullptr, FormFieldMoreInfoDialogs dialogs = {},
                            QWidget* parent = nullptr);
    ~FormFieldMoreInfoButton() override;

    void setMoreInfo(const std::optional<QString>& moreInfo);
    void setDescription(const std::optional<QString>& description);

    bool isEditable() const { return editable_; }
    // The trimmed note shown; empty when there is none.
    QString displayedNote() const;
    bool hasNote() const { return !displayedNote().isEmpty(); }

    QAbstractButton* trigger() const { return trigger_; }
    // The popover and what it shows are made when it first opens (or is first asked for).
    AnchoredPopover& popover();
    MoreInfoPopoverContent& content();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void noteSaved();
    void deleteConfirmed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void makePopover();
    bool popoverShowing() const;
    void refresh();
    void edit();
    void confirmDelete();
    bool stillShown() const;

    std::optional<QString> moreInfo_;
    std::optional<QString> description_;
    bool editable_;
    QPointer<QPlainTextEdit> editor_;
    FormFieldMoreInfoDialogs dialogs_;
    QAbstractButton* trigger_;
    MoreInfoPopoverContent* content_ = nullptr;
    QPointer<AnchoredPopover> popover_;
};

// Asks "Delete More Info?" over `parent` (Cancel or Delete); true on Delete.
bool askToDeleteMoreInfo(QWidget* parent);

}  // namespace sk
