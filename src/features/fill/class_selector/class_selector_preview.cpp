/*
 * Shows a class selector field as a live sample: one part for the current layout, one static table
 * for the older slot layout, and a refresh that shows whichever fits the field. All state lives in
 * the controller; the widgets send edits to it, it emits changed, and refresh reads the whole
 * state back into them. Both parts are built once in the constructor, after the two table models
 * they use and before the first retranslate and refresh, which touch widgets of both. Columns are
 * rebuilt only when the configuration they came from differs, while note rows and compiled value
 * lists are made when a student's row first opens and then reused.
 */
#include "features/fill/class_selector/class_selector_preview.h"

#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/selector_runtime_fields.h"
#include "features/fill/class_selector/cells/slot_cells.h"
#include "features/fill/class_selector/class_selector_bulk_edit_run.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_table_columns.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/class_selector_table_layout.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "features/fill/class_selector/placeholder_note_images.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kSmallIcon = 16;

// Number and colour come from the student's place in the full made-up list, not in `listed`, so
// searching and sorting never renumber or recolour anyone. If a search leaves only the third
// student, position is 2 and the single row still shows number 3.
QList<ClassSelectorTableRow> previewRows(const QList<Student>& listed) {
    const QList<Student> all = classSelectorPreviewStudents();
    QList<ClassSelectorTableRow> rows;
    for (const Student& student : listed) {
        const auto position = static_cast<int>(
            std::find_if(all.cbegin(), all.cend(), [&student](const Student& s) { return s.id == student.id; }) -
            all.cbegin());
        rows.append({student, position + 1, classSelectorPreviewStudentColor(position)});
    }
    return rows;
}

// A rating slot's static stars: at most five.
FormField staticSlotField(FormField slot) {
    if (slot.type != FormFieldType::rating) return slot;
    const int count = classSelectorPreviewStarCount(slot.option("maxRating"));
    // The star count is read before this, and the keyed write below needs an object, so options of
    // another kind are replaced by an empty one first.
    if (!slot.options.is_object()) slot.options = Json::object();
    slot.options["maxRating"] = count;
    return slot;
}

// Turns each runtime slot into one answer column whose cell comes from the static form of the
// slot. The label is dereferenced only when it is present and not empty; otherwise the name of the
// slot's type stands in.
ClassSelectorTableColumns legacyPreviewColumns(const Json& options) {
    ClassSelectorTableColumns columns;
    columns.form = ClassSelectorTableForm::legacy;
    for (const FormField& slot : buildLegacySlotRuntimeFields(options)) {
        const QString label = slot.label.value_or(QString()).isEmpty() ? displayName(slot.type) : *slot.label;
        columns.answers.append(
            {slot.id, label, slot.required(), SlotCellBuilder::cellFor(staticSlotField(slot)), kLegacySlotColumnWidth});
    }
    return columns;
}

// A box that only displays the sample class: it is read-only and takes no focus, so tabbing skips
// it. Its label is left to retranslate, which sets it again when the language changes.
AppTextField* selectClassBox(QWidget* parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.readOnly = true;
    options.initialValue = ClassSelectorTexts::sampleClass();
    auto* box = new AppTextField(std::move(options), parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The title row of the carded form. The icon's colour is taken from the parent's scheme, so
// `parent` must not be null.
QWidget* cardTitle(const FormField& field, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    icon->setPixmap(materialIcon(u"groups", SchemeColors::of(parent).primary).pixmap(QSize(22, 22)));
    auto* title = new ElidedTextLabel({}, 2, QPalette::WindowText, row);
    showFieldCardTitle(*title, field);
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    return row;
}

}  // namespace

// Wraps the field in a controller of its own and hands over to the other constructor. That
// controller has no QObject parent, so the shared pointer alone owns it.
ClassSelectorPreview::ClassSelectorPreview(FormField field, std::optional<int> ordinal,
                                           const FieldInputEnvironment& environment,
                                           const ClassSelectorRecordsCompilerService& compiler,
                                           QWidget* parent)
    : ClassSelectorPreview(std::make_shared<ClassSelectorPreviewController>(std::move(field)), ordinal,
                           environment, compiler, parent) {}

ClassSelectorPreview::ClassSelectorPreview(std::shared_ptr<ClassSelectorPreviewController> controller,
                                           std::optional<int> ordinal,
                                           const FieldInputEnvironment& environment,
                                           const ClassSelectorRecordsCompilerService& compiler,
                                           QWidget* parent)
    : QWidget(parent), environment_(environment), compiler_(compiler), controller_(std::move(controller)) {
    const FormField& field = controller_->field();
    setObjectName(QStringLiteral("class-selector-preview-") + field.id);
    // The table model reaches the controller through these callbacks. A student has one answer
    // here, so the field id that comes with each call is ignored, and errorOf reports no error for
    // anyone.
    ClassSelectorTableAnswers answers;
    answers.valueOf = [this](const QString& studentId, const QString&) { return controller_->valueOf(studentId); };
    answers.errorOf = [](const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    answers.hasNote = [this](const QString& studentId) { return controller_->hasNote(studentId); };
    answers.isOpen = [this](const QString& studentId) { return controller_->state().openRows.contains(studentId); };
    answers.write = [this](const QString& studentId, const QString&, const Json& value) {
        controller_->writeValue(studentId, value);
    };
    // A whole column goes to the controller as one write, so it causes one changed signal and one
    // refresh instead of one per student.
    answers.writeColumn = [this](const QString&, const QList<std::pair<QString, Json>>& values) {
        controller_->writeValues(values);
    };
    model_ = new ClassSelectorStudentTableModel(answers, this);
    // The older table's answers are constant: every value is null and no student has a note or an
    // open row. isOpen simply reuses the function that answers false for hasNote.
    ClassSelectorTableAnswers still;
    still.valueOf = [](const QString&, const QString&) { return Json(); };
    still.errorOf = answers.errorOf;
    still.hasNote = [](const QString&) { return false; };
    still.isOpen = still.hasNote;
    legacyModel_ = new ClassSelectorStudentTableModel(std::move(still), this);
    legacyModel_->setEditable(false);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both parts are built whatever the layout, because the field may change layout later and
    // refresh then only switches which one is visible.
    modern_ = buildModern();
    legacy_ = buildLegacy();
    column->addWidget(modern_);
    column->addWidget(legacy_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without an ordinal the body fills the preview directly; with one it goes into a card below
    // the number, title, description and further information.
    if (!ordinal) {
        layout->addWidget(body);
    } else {
        auto* content = new QWidget;
        auto* card = new QVBoxLayout(content);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(12);
        card->addWidget(new FormFieldCardMetaRow(cardTitle(field, content), nullptr,
                                                 {.ordinal = ordinal, .moreInfo = field.moreInfo,
                                                  .description = field.description},
                                                 content));
        card->addWidget(body);
        layout->addWidget(new ContentCard(content, ContentCard::kDefaultPadding, this));
    }
    connect(controller_.get(), &ClassSelectorPreviewController::changed, this, &ClassSelectorPreview::refresh);
    // No changed signal has come yet, so the first fill is done by hand. Both calls use widgets
    // made by buildModern and buildLegacy and must stay after them.
    retranslate();
    refresh();
}

ClassSelectorPreview::~ClassSelectorPreview() {
    // A controller kept by the host outlives this: it calls nothing here any more.
    controller_->disconnect(this);
    // The table owns the note rows it took in; those it never took are ours.
    for (ClassSelectorStudentNoteRow* note : std::as_const(notes_)) {
        if (!note->parentWidget()) delete note;
    }
}

ClassSelectorStudentTableView* ClassSelectorPreview::table() const { return students_->table(); }

// Gives null for a student with no entry, and also when the list once made has since been
// destroyed, because the hash holds guarded pointers.
ClassSelectorCompiledValuesList* ClassSelectorPreview::compiledValuesOf(const QString& studentId) const {
    return compiledValues_.value(studentId);
}

// Builds the current layout from top to bottom: picture switch and class box, compiler slot,
// hints, student list. The part is returned without a parent and gets one when the constructor
// adds it to the body's layout.
QWidget* ClassSelectorPreview::buildModern() {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* classRow = new QHBoxLayout;
    classRow->setSpacing(8);
    picturesToggle_ = new QToolButton(part);
    picturesToggle_->setObjectName(QStringLiteral("class-selector-preview-pictures"));
    picturesToggle_->setAutoRaise(true);
    picturesToggle_->setCheckable(true);
    picturesToggle_->setIconSize(QSize(24, 24));
    picturesToggle_->setFocusPolicy(Qt::StrongFocus);
    // Connected to clicked and not to toggled: refreshModern calls setChecked, which emits toggled
    // but not clicked, so showing the state cannot flip it again.
    connect(picturesToggle_, &QToolButton::clicked, controller_.get(), &ClassSelectorPreviewController::togglePictures);
    classBox_ = selectClassBox(part);
    classRow->addWidget(picturesToggle_);
    classRow->addWidget(classBox_, 1);
    column->addLayout(classRow);

    // An empty holder that keeps the compiler panel's place above the hints, since the panel
    // itself is made only when a field first compiles records.
    compilerSlot_ = new QWidget(part);
    auto* slotLayout = new QVBoxLayout(compilerSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(compilerSlot_);

    auto* hints = new QVBoxLayout;
    hints->setSpacing(4);
    noteHint_ = new QLabel(part);
    QFont small = font();
    small.setPixelSize(12);
    noteHint_->setFont(small);
    noteHint_->setForegroundRole(QPalette::PlaceholderText);
    noteHint_->setWordWrap(true);
    hints->addWidget(noteHint_);
    imagesLine_ = new QWidget(part);
    auto* imagesRow = new QHBoxLayout(imagesLine_);
    imagesRow->setContentsMargins(0, 0, 0, 0);
    imagesRow->setSpacing(6);
    auto* imagesIcon = new QLabel(imagesLine_);
    // retranslate finds this label by its name to draw the icon, so the two strings must stay the
    // same.
    imagesIcon->setObjectName(QStringLiteral("images-line-icon"));
    imagesText_ = new QLabel(imagesLine_);
    imagesText_->setFont(small);
    imagesText_->setWordWrap(true);
    imagesRow->addStretch(1);
    imagesRow->addWidget(imagesIcon);
    imagesRow->addWidget(imagesText_);
    imagesRow->addStretch(1);
    hints->addWidget(imagesLine_);
    column->addLayout(hints);

    ClassSelectorTableViewSeams seams{environment_.desktop, environment_.clock, AnimationSeams::system()};
    students_ = new ClassSelectorStudentList(*model_, seams, part);
    column->addWidget(students_);
    connect(students_, &ClassSelectorStudentList::searchEdited, controller_.get(),
            &ClassSelectorPreviewController::setSearchQuery);
    ClassSelectorStudentTableView* view = students_->table();
    connect(view, &ClassSelectorStudentTableView::sortRequested, controller_.get(), &ClassSelectorPreviewController::cycleSort);
    // The view works with row numbers, while open rows are remembered by student id. openRow and
    // the handler below translate through the model's current rows, so an opened student stays
    // open when sorting or searching moves the row.
    view->setOpenRowWidgets([this](int row) { return openRow(row); });
    connect(view, &ClassSelectorStudentTableView::rowOpenRequested, this, [this](int row) {
        controller_->toggleRow(model_->rows().at(row).student.id);
    });
    connect(&view->tableHeader(), &ClassSelectorTableHeader::answerHeadingActivated, this,
            &ClassSelectorPreview::openBulkEdit);
    return part;
}

// Builds the older layout: the same class box over a table on legacyModel_, which the constructor
// has already filled with constant answers and made not editable.
QWidget* ClassSelectorPreview::buildLegacy() {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    legacyClassBox_ = selectClassBox(part);
    column->addWidget(legacyClassBox_);
    legacyTable_ = new ClassSelectorStudentTableView(
        *legacyModel_, {environment_.desktop, environment_.clock, AnimationSeams::system()}, part);
    legacyTable_->setObjectName(QStringLiteral("class-selector-preview-legacy-table"));
    // A picture of the table: it takes no pointer input.
    legacyTable_->setAttribute(Qt::WA_TransparentForMouseEvents);
    legacyTable_->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    legacyTable_->horizontalHeader()->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(legacyTable_);
    return part;
}

// Only the visible part is brought up to date; the hidden one keeps its last content until a
// change of layout shows it and its own refresh runs.
void ClassSelectorPreview::refresh() {
    const bool current = controller_->isCurrentLayout();
    modern_->setVisible(current);
    legacy_->setVisible(!current);
    if (current)
        refreshModern();
    else
        refreshLegacy();
}

// Runs after every change, even one typed letter of a search, so the costly steps compare first
// and the rest just set the present state again.
void ClassSelectorPreview::refreshModern() {
    const ClassSelectorPreviewController& c = *controller_;
    const ClassSelectorFieldConfig& config = c.config();
    const SchemeColors colors = SchemeColors::of(this);
    const bool pictures = c.picturesShown();
    picturesToggle_->setChecked(pictures);
    picturesToggle_->setIcon(materialIcon(u"account_circle",
                                          pictures ? colors.primary : colors.onSurfaceVariant));

    // The records compiler's panel, made once and given the made-up records of each field after.
    if (c.compilesRecords()) {
        if (compilerPanel_) {
            compilerPanel_->setInputs(c.compilerPanelInputs());
        } else {
            compilerPanel_ =
                new ClassSelectorRecordsCompilerPanel(c.compilerPanelInputs(), compiler_, compilerSlot_);
            compilerPanel_->setObjectName(QStringLiteral("class-selector-preview-compiler"));
            compilerSlot_->layout()->addWidget(compilerPanel_);
        }
    }
    // Hiding the slot hides the panel inside it. While the field compiles no records the panel
    // keeps its last inputs, and it gets new ones as soon as compiling is turned on again.
    compilerSlot_->setVisible(c.compilesRecords());
    noteHint_->setVisible(config.allowStudentNote);
    imagesLine_->setVisible(config.allowStudentNote && config.allowNoteImageAttachments);

    // Answers, searches and sorting leave the configuration alone, so the columns stay as they are
    // then. The same member serves refreshLegacy, which stores the raw options in it; here it
    // holds the configuration's map.
    Json from = config.toMap();
    if (from != columnsFrom_) {
        columnsFrom_ = from;
        const FormField runtime = buildClassSelectorRuntimeField(config);
        model_->setColumns(currentClassSelectorTableColumns(config, runtime.id, runtime.required()));
    }
    const QString number = config.numberLabel.trimmed();
    const QString name = config.nameLabel.trimmed();
    ClassSelectorStudentTableView* view = students_->table();
    // A heading of spaces only counts as empty and falls back to the app's own word, while a label
    // such as " No. " shows as "No.".
    view->tableHeader().setLabels({number.isEmpty() ? ClassSelectorTexts::number() : number,
                                   name.isEmpty() ? ClassSelectorTexts::name() : name, QStringLiteral("ID"), true, true});
    QList<ClassSelectorTableRow> rows = previewRows(c.listedStudents());
    // Counted before the rows are moved into the model below; afterwards the list could no longer
    // be relied on for its size.
    const int count = static_cast<int>(rows.size());
    // Equal rows mean that at most answers, notes or open rows changed, so the model keeps its
    // rows and only reads the answers again.
    if (rows != model_->rows())
        model_->setRows(std::move(rows));
    else
        model_->refreshAnswers();
    // Must follow the update of the rows: openRow looks a student up by row number in the model,
    // and an old order would give another student's note.
    view->placeOpenRows();
    students_->setSearchText(c.state().searchQuery);
    view->setProfilePicturesShown(pictures);
    view->setSort(c.state().sort);
    // The made-up list itself is fixed, so an empty result is shown as a search without a match.
    students_->showState(count == 0 ? ClassSelectorStudentList::Shown::noMatch : ClassSelectorStudentList::Shown::table,
                         count);
}

// Takes the full list of students and not the listed ones, so a search or sort kept from the
// current layout has no effect here. The answers are constant, so equal rows need no further step.
void ClassSelectorPreview::refreshLegacy() {
    const Json& options = controller_->field().options;
    if (options != columnsFrom_) {
        columnsFrom_ = options;
        legacyModel_->setColumns(legacyPreviewColumns(options));
    }
    legacyTable_->tableHeader().setLabels({ClassSelectorTexts::number(), ClassSelectorTexts::name(), QString(), false, false});
    QList<ClassSelectorTableRow> rows = previewRows(classSelectorPreviewStudents());
    if (rows != legacyModel_->rows()) legacyModel_->setRows(std::move(rows));
}

// Gives the widget to show beneath a row, or null when the row is out of range, closed or has
// nothing to show. Compiled values come before the note when a field has both. An existing widget
// is reused but filled again on each call, so it follows the latest configuration and answers.
QWidget* ClassSelectorPreview::openRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return nullptr;
    const ClassSelectorTableRow& shown = model_->rows().at(row);
    const QString& id = shown.student.id;
    const ClassSelectorPreviewController& c = *controller_;
    if (!c.state().openRows.contains(id)) return nullptr;
    if (c.compilesRecords()) {
        // A reference into the hash, so the list made below is stored by the assignment. The
        // pointer turns null by itself if the list is destroyed, and the next opening then makes a
        // new one.
        QPointer<ClassSelectorCompiledValuesList>& values = compiledValues_[id];
        if (!values) {
            values = new ClassSelectorCompiledValuesList;
            values->setObjectName(QStringLiteral("class-selector-compiled-values"));
        }
        values->setValues(c.config().recordsCompiler, c.compilerPayload(), id,
                          RecordsCompilerTexts::noSourceRecordsYet());
        return values;
    }
    // Open rows outlive a change of field: if notes are turned off while a row is open, its id
    // stays in the state and the row shows nothing, and it has its note again once notes are back
    // on.
    if (!c.config().allowStudentNote) return nullptr;
    ClassSelectorStudentNoteRow* note = noteFor(id);
    note->setLabel(c.config().noteLabel);
    note->setNote(c.noteOf(id));
    note->setStudentColor(shown.color);
    // A note made without image parts has no entry in the hash; value then gives null and the
    // count is skipped.
    if (PlaceholderNoteImageRow* images = images_.value(id)) images->setCount(c.config().maxNoteImageAttachments);
    return note;
}

// Keeps one note row per student for the life of the preview. It is made without a parent: the
// table becomes its parent when it takes the row in, and the destructor deletes those still
// without one.
ClassSelectorStudentNoteRow* ClassSelectorPreview::noteFor(const QString& studentId) {
    if (ClassSelectorStudentNoteRow* made = notes_.value(studentId)) return made;
    auto* note = new ClassSelectorStudentNoteRow(studentId, true);
    notes_.insert(studentId, note);
    connect(note, &ClassSelectorStudentNoteRow::noteEdited, controller_.get(), &ClassSelectorPreviewController::writeNote);
    const ClassSelectorFieldConfig& config = controller_->config();
    if (config.allowNoteImageAttachments) {
        // A preview adds no images: its button stays off, its images are placeholders.
        auto* add = new QToolButton(note);
        add->setAutoRaise(true);
        add->setEnabled(false);
        add->setIcon(materialIcon(u"add_photo_alternate", SchemeColors::of(this).onSurfaceVariant));
        add->setToolTip(ClassSelectorTexts::addImage());
        add->setAccessibleName(ClassSelectorTexts::addImage());
        auto* images =
            new PlaceholderNoteImageRow(QStringLiteral("preview-note-image-"), config.maxNoteImageAttachments, note);
        // Remembered apart from the note, so that openRow can adjust the number of placeholders
        // when the field's limit changes.
        images_.insert(studentId, images);
        note->setImageParts(add, images);
    }
    return note;
}

// Asks for one answer and writes it to the chosen students. Only listed students are offered: with
// a search that leaves two of the five, the request holds two ids and its wording speaks of two.
// Nothing is asked without rows, in the older layout, or for a column past the last.
void ClassSelectorPreview::openBulkEdit(int answerColumn) {
    const ClassSelectorPreviewController& c = *controller_;
    if (!c.isCurrentLayout() || model_->rowCount() == 0 || answerColumn >= model_->columns().answers.size()) return;
    // A copy, so the request does not depend on the model's columns staying as they are while the
    // question is open.
    const ClassSelectorAnswerColumn column = model_->columns().answers.at(answerColumn);
    ClassSelectorBulkEditRequest request{c.config(), column.fieldId, column.cell, c.listedRows(), {}};
    request.wording = ClassSelectorBulkWording::forStudents(c.config().effectiveLabel(),
                                                            static_cast<int>(request.rows.ids.size()));
    // The preview may be destroyed while the question is open, so the guard is checked before any
    // member is used. Without a result nothing is written.
    const QPointer<ClassSelectorPreview> alive(this);
    const auto write = askClassSelectorBulkEdit(this, environment_.desktop, table()->cellEnvironment(), request);
    if (alive && write) controller_->writeBulk(*write);
}

// Sets the texts that refresh does not touch; the table's headings are set in refreshModern and
// refreshLegacy. The small icon is drawn again here because its colour is baked into the pixmap.
void ClassSelectorPreview::retranslate() {
    const SchemeColors colors = SchemeColors::of(this);
    picturesToggle_->setToolTip(ClassSelectorTexts::profilePictures());
    picturesToggle_->setAccessibleName(ClassSelectorTexts::profilePictures());
    classBox_->setLabelAndHint(ClassSelectorTexts::selectClass(), {});
    legacyClassBox_->setLabelAndHint(ClassSelectorTexts::selectClass(), {});
    noteHint_->setText(ClassSelectorTexts::noteHint());
    imagesText_->setText(ClassSelectorTexts::previewImagesLine());
    if (auto* icon = imagesLine_->findChild<QLabel*>(QStringLiteral("images-line-icon")))
        icon->setPixmap(materialIcon(u"add_photo_alternate", colors.primary).pixmap(QSize(kSmallIcon, kSmallIcon)));
}

void ClassSelectorPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        retranslate();
        // Clearing the remembered source makes refresh build the columns again though the field is
        // the same, since their labels and cells may hold texts or colours of the old language or
        // palette.
        columnsFrom_ = Json();
        refresh();
    }
}

}  // namespace sk
