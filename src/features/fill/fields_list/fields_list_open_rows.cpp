/*
 * Builds the panels under the rows and keeps them in step with the controller. openRow reads the
 * state, makes the panel, label editor or note when first wanted, and afterwards only shows, hides
 * or updates them. What the user does goes back by signal to the controller, and the result shows
 * when openRow is next called for the row. Panels are held by weak pointers because the table that
 * takes one in also owns it.
 */
#include "features/fill/fields_list/fields_list_open_rows.h"

#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/placeholder_note_images.h"
#include "features/fill/fields_list/fields_list_block_controller.h"
#include "features/fill/fields_list/fields_list_texts.h"
#include "state/fields/attachment_field_controller.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

// One row's panel: the label editor over the note, each shown only while wanted.
class FieldsListRowPanel final : public QWidget {
public:
    // Starts with an empty column; openRow and noteFor fill in the parts, which stay null until
    // then.
    explicit FieldsListRowPanel(QWidget* parent = nullptr) : QWidget(parent), column_(new QVBoxLayout(this)) {
        column_->setContentsMargins(3, 3, 3, 3);
        column_->setSpacing(6);
    }

    QVBoxLayout* column() const { return column_; }
    FieldsListLabelEditor* editor = nullptr;
    bool editing = false;  // the editor holds the label of the edit under way
    ClassSelectorStudentNoteRow* note = nullptr;
    QPointer<ClassSelectorNoteImages> images;
    PlaceholderNoteImageRow* placeholders = nullptr;

private:
    QVBoxLayout* column_;
};

namespace {

QToolButton* rowPanelButton(QStringView icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(materialIcon(icon, SchemeColors::of(parent).onSurfaceVariant));
    button->setIconSize(QSize(20, 20));
    // A tool button takes focus by Tab only by default; this lets a click focus it too.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Hands over the text functions, not their results, so the wording is not fixed at this point.
ClassSelectorStudentNoteRow::Wording rowNoteWording() { return {&FieldsListTexts::notes, &FieldsListTexts::addNote}; }

}  // namespace

FieldsListLabelEditor::FieldsListLabelEditor(QWidget* parent) : QWidget(parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.minLines = 1;
    options.maxLines = 3;
    field_ = new AppTextField(std::move(options), this);
    field_->setObjectName(QStringLiteral("fields-list-label-editor"));
    // The filter sits on the input itself, so it sees Enter before the input can turn it into a
    // line break.
    field_->input()->installEventFilter(this);
    confirm_ = rowPanelButton(u"check", this);
    cancel_ = rowPanelButton(u"close", this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 0, 7, 0);
    row->setSpacing(4);
    row->addWidget(field_, 1);
    row->addWidget(confirm_, 0, Qt::AlignTop);
    row->addWidget(cancel_, 0, Qt::AlignTop);
    connect(confirm_, &QToolButton::clicked, this, [this] { Q_EMIT confirmed(field_->text()); });
    connect(cancel_, &QToolButton::clicked, this, &FieldsListLabelEditor::cancelled);
    // Focus given to the editor lands in its text input; openRow relies on this when it focuses
    // the editor as a whole.
    setFocusProxy(field_->input());
    retranslate();
}

void FieldsListLabelEditor::start(const QString& label) {
    field_->setText(label);
    // With everything selected, the first key typed replaces the old label. A field without a
    // plain text edit just skips this.
    if (QPlainTextEdit* input = field_->plainTextEdit()) input->selectAll();
}

bool FieldsListLabelEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Shift lets Enter through: Ctrl+Enter confirms like Enter, while Shift+Enter reaches
        // the input and breaks the line.
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            Q_EMIT confirmed(field_->text());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Q_EMIT cancelled();
            // Taken here, so the Escape that ends the edit does not travel on to a parent that
            // also listens for it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FieldsListLabelEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void FieldsListLabelEditor::retranslate() {
    field_->setLabelAndHint(FieldsListTexts::rowLabel(), {});
    confirm_->setToolTip(FieldsListTexts::confirmLabel());
    // The buttons show only an icon, so a screen reader needs the name as well as the tooltip.
    confirm_->setAccessibleName(FieldsListTexts::confirmLabel());
    cancel_->setToolTip(FieldsListTexts::cancel());
    cancel_->setAccessibleName(FieldsListTexts::cancel());
}

FieldsListOpenRows::FieldsListOpenRows(FieldsListBlockController& controller, const FieldInputEnvironment& environment,
                                       QObject* parent)
    : QObject(parent), controller_(controller), environment_(environment) {}

FieldsListOpenRows::~FieldsListOpenRows() {
    // The table owns the panels it took in; those it never took are ours.
    for (const QPointer<FieldsListRowPanel>& panel : std::as_const(panels_)) {
        // A panel the table has deleted reads as null here, so it is not deleted twice.
        if (panel && !panel->parentWidget()) delete panel.data();
    }
}

QWidget* FieldsListOpenRows::openRow(const QString& itemId, const QColor& color) {
    const FieldsListBlockController::State& state = controller_.state();
    const bool editing = state.editedLabel == itemId;
    // The list's option wins over the open mark: a row still marked open shows no note once the
    // rows take none.
    const bool open = state.config.allowRowNote && state.openRows.contains(itemId);
    // Returning nothing does not delete a panel made earlier; it stays in panels_ for the next
    // time.
    if (!editing && !open) return nullptr;
    FieldsListRowPanel* panel = panelFor(itemId);
    if (editing && !panel->editor) {
        panel->editor = new FieldsListLabelEditor(panel);
        // Index 0 keeps the editor above the note even when the note was made first.
        panel->column()->insertWidget(0, panel->editor);
        connect(panel->editor, &FieldsListLabelEditor::confirmed, this,
                [this](const QString& text) { controller_.confirmRelabel(text); });
        connect(panel->editor, &FieldsListLabelEditor::cancelled, this, [this] { controller_.cancelRelabel(); });
    }
    if (panel->editor) {
        // While the flag is set, further calls skip start(). Without this, a refresh in the middle
        // of an edit would put the old label over the typed text.
        if (editing && !std::exchange(panel->editing, true)) {
            for (const FieldsListItem& item : state.config.items) {
                if (item.id == itemId) panel->editor->start(item.label);
            }
        }
        panel->editing = editing;
        panel->editor->setVisible(editing);
    }
    if (open) {
        ClassSelectorStudentNoteRow* note = noteFor(*panel, itemId);
        note->setLabel(state.config.noteLabel);
        // Runs on every refresh; each edit has already reached the controller through writeNote,
        // so the text set here includes it.
        note->setNote(controller_.noteOf(itemId));
        note->setStudentColor(color);
        if (panel->placeholders) panel->placeholders->setCount(state.config.maxNoteImageAttachments);
    }
    // A panel may show for its editor alone, so a note made earlier has to be hidden here.
    if (panel->note) panel->note->setVisible(open);
    // The request waits until its row has something to show. The editor wins when both parts show,
    // and the target is never null, since one of the two was made above.
    if (focusPending_ == itemId) {
        focusPending_.clear();
        QWidget* target = editing ? static_cast<QWidget*>(panel->editor) : panel->note;
        // The panel is only now being returned to the caller, so the focus waits for the event
        // loop, when the table can have placed it. With the target as context, the call lapses if
        // the widget is deleted first.
        QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
    }
    return panel;
}

// One id is held at a time: a second request replaces a first that has not been met.
void FieldsListOpenRows::focusWhenShown(const QString& itemId) { focusPending_ = itemId; }

FieldsListRowPanel* FieldsListOpenRows::panelFor(const QString& itemId) {
    // An entry whose panel was deleted gives null, so a new panel is made and replaces it under
    // the same id.
    if (FieldsListRowPanel* made = panels_.value(itemId)) return made;
    // Made without a parent, which is how the destructor recognises a panel that no table took in.
    auto* panel = new FieldsListRowPanel;
    panel->setObjectName(QStringLiteral("fields-list-row-") + itemId);
    panels_.insert(itemId, panel);
    return panel;
}

// Whether the note can be edited and what image part it has are settled when it is made. Later
// calls return the same note, and openRow updates only its label, text, colour and placeholder
// count.
ClassSelectorStudentNoteRow* FieldsListOpenRows::noteFor(FieldsListRowPanel& panel, const QString& itemId) {
    if (panel.note) return panel.note;
    const FieldsListModeRules rules = controller_.rules();
    auto* note = new ClassSelectorStudentNoteRow(itemId, rules.notesEditable(), &panel, rowNoteWording());
    panel.note = note;
    panel.column()->addWidget(note);
    connect(note, &ClassSelectorStudentNoteRow::noteEdited, this,
            [this](const QString& id, const QString& text) { controller_.writeNote(id, text); });
    const FieldsListFieldConfig& config = controller_.state().config;
    if (!config.allowNoteImageAttachments) return note;
    using NoteImages = FieldsListModeRules::NoteImages;
    if (rules.noteImages() == NoteImages::placeholders) {
        // The button stays off: a builder preview adds no images.
        QToolButton* add = rowPanelButton(u"add_photo_alternate", note);
        add->setEnabled(false);
        add->setToolTip(FieldsListTexts::addImage());
        add->setAccessibleName(FieldsListTexts::addImage());
        panel.placeholders = new PlaceholderNoteImageRow(QStringLiteral("fields-list-preview-note-image-"),
                                                         config.maxNoteImageAttachments, note);
        note->setImageParts(add, panel.placeholders);
        return note;
    }
    const std::optional<QString>& record = controller_.inputs().recordId;
    // Images need a record to belong to and an attachment environment; lacking either, the row
    // gets a plain note.
    if (!record || record->isEmpty() || !environment_.attachments) return note;
    // The attachment id joins the field's id and the row's, so the rows of one list keep their
    // images apart. The last flag is true only where the rules let the user add images.
    auto* images = new ClassSelectorNoteImages(
        {*record, buildFieldsListNoteAttachmentFieldId(controller_.inputs().field.id, itemId),
         config.maxNoteImageAttachments, rules.noteImages() == NoteImages::input},
        *environment_.attachments, environment_.desktop, environment_.notifications, *note);
    panel.images = images;
    note->setImageParts(images->addButton(), images->list());
    // Two sources feed imagesChanged, the attachment controller and the images object, but only
    // the second also raises storedImagesChanged.
    connect(&images->controller(), &AttachmentFieldController::changed, this, &FieldsListOpenRows::imagesChanged);
    connect(images, &ClassSelectorNoteImages::changed, this, &FieldsListOpenRows::imagesChanged);
    connect(images, &ClassSelectorNoteImages::changed, this, &FieldsListOpenRows::storedImagesChanged);
    return note;
}

// This and the three lookups after it make nothing: they give null for a part not yet made, and
// may give one that is hidden at the moment.
ClassSelectorStudentNoteRow* FieldsListOpenRows::noteOf(const QString& itemId) const {
    const FieldsListRowPanel* panel = panels_.value(itemId);
    return panel ? panel->note : nullptr;
}

FieldsListLabelEditor* FieldsListOpenRows::labelEditorOf(const QString& itemId) const {
    const FieldsListRowPanel* panel = panels_.value(itemId);
    return panel ? panel->editor : nullptr;
}

ClassSelectorNoteImages* FieldsListOpenRows::imagesOf(const QString& itemId) const {
    const FieldsListRowPanel* panel = panels_.value(itemId);
    return panel ? panel->images.data() : nullptr;
}

PlaceholderNoteImageRow* FieldsListOpenRows::placeholdersOf(const QString& itemId) const {
    const FieldsListRowPanel* panel = panels_.value(itemId);
    return panel ? panel->placeholders : nullptr;
}

bool FieldsListOpenRows::hasImages(const QString& itemId) const {
    const ClassSelectorNoteImages* images = imagesOf(itemId);
    // Images still loading count as none; the signals connected in noteFor tell listeners when to
    // ask again.
    return images && images->controller().isLoaded() && images->hasImages();
}

}  // namespace sk
