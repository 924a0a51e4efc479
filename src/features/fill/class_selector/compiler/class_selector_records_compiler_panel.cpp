/*
 * Shows the compiled records as chips, with a count, messages and a two-step filter, and in
 * editable mode lets the user add, remove and reorder them. Data runs in a circle: setInputs()
 * stores the payload, refresh() resolves it with the loaded sources into context_ and fills the
 * widgets, and user actions compute a new payload that leaves through report(). The panel does not
 * write that payload into inputs_ itself; it waits for the owner to send it back by setInputs().
 * Only the filter choice is kept locally, in choice_. Without seams_ the panel is read-only and
 * always locked.
 */
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"

#include "core/logging/log.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "features/fill/class_selector/compiler/records_picker_dialog.h"
#include "state/fill/class_selector_sources.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace sk {
namespace {

const QString kPanelLog = QStringLiteral("RecordsCompiler");
// From this panel width on, the two filter dropdowns stand next to each other; see resizeEvent().
constexpr int kSideBySideWidth = 640;

QLabel* smallText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

// Changes one role in a copy of the label's palette, so its other colours stay as they are.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A full-width box of one colour with corners of 12 and 12 inside.
void styleBox(QLabel* label, const QColor& background, const QColor& text) {
    label->setContentsMargins(12, 12, 12, 12);
    setBoxLook(*label, {background, Qt::transparent, 12});
    setTextColor(label, text);
}

// Text made of blanks counts as unset, just like a missing value.
bool isUnsetText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Made without label or choices; refreshFilter() supplies both on each pass.
AppAnchorDropdownField* filterDropdown(QWidget* parent) {
    AppAnchorDropdownField::Options options;
    options.overlayWidth = 320;
    options.maxOverlayWidth = 320;
    auto* field = new AppAnchorDropdownField({}, {}, options, parent);
    field->setFixedHeight(56);
    return field;
}

}  // namespace

// Read-only form: seams_ and onChanged_ stay empty, and the lock is set whatever the caller passed
// in.
ClassSelectorRecordsCompilerPanel::ClassSelectorRecordsCompilerPanel(RecordsCompilerPanelInputs inputs,
                                                                     const ClassSelectorRecordsCompilerService& service,
                                                                     QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), service_(service) {
    inputs_.locked = true;
    choice_ = RecordsCompilerFilterChoice::fromPayload(inputs_.payload);
    build();
    refresh();
}

// Editable form. The widgets must exist before refresh() fills them, and the choice is read from
// inputs_ because the parameter has already been moved from.
ClassSelectorRecordsCompilerPanel::ClassSelectorRecordsCompilerPanel(RecordsCompilerPanelInputs inputs,
                                                                     ChangeHandler onChanged,
                                                                     RecordsCompilerPanelSeams seams,
                                                                     const ClassSelectorRecordsCompilerService& service,
                                                                     QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), onChanged_(std::move(onChanged)), seams_(std::move(seams)),
      service_(service) {
    choice_ = RecordsCompilerFilterChoice::fromPayload(inputs_.payload);
    build();
    // Sources can finish loading after the panel is built, so each change in them resolves the
    // context again.
    connect(&seams_->sources, &ClassSelectorSources::changed, this, &ClassSelectorRecordsCompilerPanel::refresh);
    refresh();
}

ClassSelectorRecordsCompilerPanel::~ClassSelectorRecordsCompilerPanel() = default;

// Creates the widgets and their connections once, without texts; refresh() sets texts, colours and
// visibility, so that a change of language or theme can run through the same path.
void ClassSelectorRecordsCompilerPanel::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    filterBox_ = new QWidget(this);
    filterLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, filterBox_);
    filterLayout_->setContentsMargins(0, 0, 0, 10);
    filterLayout_->setSpacing(8);
    fieldDropdown_ = filterDropdown(filterBox_);
    fieldDropdown_->setObjectName(QStringLiteral("records-compiler-filter-field"));
    valueDropdown_ = filterDropdown(filterBox_);
    valueDropdown_->setObjectName(QStringLiteral("records-compiler-filter-value"));
    filterLayout_->addWidget(fieldDropdown_, 1);
    filterLayout_->addWidget(valueDropdown_, 1);
    column->addWidget(filterBox_);

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(8);
    count_ = new ElidedTextLabel({}, 2, QPalette::WindowText, this);
    QFont countFont = font();
    countFont.setPixelSize(14);
    countFont.setWeight(QFont::Medium);
    count_->setTextFont(countFont);
    countRow->addWidget(count_, 1);
    add_ = new QPushButton(this);
    add_->setObjectName(QStringLiteral("records-compiler-add"));
    applyButtonRole(*add_, ButtonRole::filled);
    add_->setAutoDefault(false);
    connect(add_, &QPushButton::clicked, this, &ClassSelectorRecordsCompilerPanel::openPicker);
    countRow->addWidget(add_);
    column->addLayout(countRow);

    column->addSpacing(8);
    hint_ = smallText(this);
    column->addWidget(hint_);
    warning_ = smallText(this);
    warning_->setObjectName(QStringLiteral("records-compiler-source-missing"));
    column->addWidget(warning_);
    validation_ = smallText(this);
    column->addWidget(validation_);
    column->addSpacing(10);
    chips_ = new RecordChipWrap(this);
    // The new payload is computed from the current inputs_ and only reported; the chips change
    // when the owner sends the result back.
    connect(chips_, &RecordChipWrap::removeRequested, this,
            [this](int index) { report(withoutCompiledRecord(inputs_.payload, index)); });
    connect(chips_, &RecordChipWrap::moveRequested, this,
            [this](int from, int to) { report(withCompiledRecordMoved(inputs_.payload, from, to)); });
    column->addWidget(chips_);
    empty_ = smallText(this);
    empty_->setObjectName(QStringLiteral("records-compiler-empty"));
    column->addWidget(empty_);
}

// Takes over new inputs while keeping the user's filter choice in step with them.
void ClassSelectorRecordsCompilerPanel::setInputs(RecordsCompilerPanelInputs inputs) {
    // A panel built without seams has no sources or change handler to edit with, so it stays
    // locked even if the caller says otherwise.
    if (!seams_) inputs.locked = true;
    // Needs both the old and the new payload, so it must run before inputs_ is overwritten.
    choice_ = choice_.followed(inputs_.payload, inputs.payload);
    inputs_ = std::move(inputs);
    refresh();
}

QString ClassSelectorRecordsCompilerPanel::countText() const { return count_->text(); }

// Recomputes context_ and then every widget from inputs_, choice_ and the sources. It can run at
// any time after build() and reports nothing.
void ClassSelectorRecordsCompilerPanel::refresh() {
    std::optional<QList<FormTemplate>> templates;
    std::optional<QList<SavedRecord>> records;
    if (seams_) {
        if (const auto& loaded = seams_->sources.formTemplates(); loaded.hasData())
            templates = QList<FormTemplate>(loaded.data().begin(), loaded.data().end());
        if (const auto& loaded = seams_->sources.activeSavedRecords(); loaded.hasData())
            records = savedRecordsOf(loaded.data());
    }
    // A null pointer means the data is not loaded, or that the panel is read-only and has no
    // sources; an empty list means loaded but with nothing in it.
    context_ = resolveRecordsCompilerContext(inputs_, choice_, templates ? &*templates : nullptr,
                                             records ? &*records : nullptr, service_);
    const ColorScheme scheme = installedColorScheme();
    const bool classChosen = inputs_.selectedClassId.has_value();
    // Adding and filtering need both a chosen class and a source that resolves. Without them the
    // controls may still be visible, but are disabled.
    const bool enabled = classChosen && context_.sourceResolves();
    refreshFilter(enabled);

    count_->setText(RecordsCompilerTexts::selectedRecords(static_cast<int>(inputs_.payload.records.size()),
                                                          inputs_.config.maxRecords));
    add_->setVisible(canMutate());
    add_->setEnabled(enabled);
    add_->setText(RecordsCompilerTexts::addRecords());
    add_->setIcon(materialIcon(u"add_link", enabled ? buttonRoleForeground(ButtonRole::filled) : scheme.onSurfaceVariant));
    hint_->setText(RecordsCompilerTexts::onlyShortValuesHint());
    setTextColor(hint_, scheme.onSurfaceVariant);

    const ClassSelectorRecordsCompilerConfig& config = inputs_.config;
    // A configuration that names no source by id or title gets no warning, since nothing it asked
    // for is missing; a locked panel gets none either.
    const bool namesSource = !isUnsetText(config.sourceTemplateId) || !isUnsetText(config.sourceTemplateTitle);
    const bool missing = namesSource && !context_.sourceResolves() && !inputs_.locked;
    warning_->setVisible(missing);
    if (missing) {
        // The title goes before the id. A title of "  " with an id of " t1 " gives "t1", as blanks
        // count as unset and the result is trimmed.
        const QString name = !isUnsetText(config.sourceTemplateTitle) ? config.sourceTemplateTitle->trimmed()
                             : !isUnsetText(config.sourceTemplateId) ? config.sourceTemplateId->trimmed()
                                                                 : RecordsCompilerTexts::recordType();
        warning_->setText(RecordsCompilerTexts::sourceUnavailable(name));
        styleBox(warning_, scheme.errorContainer, scheme.onErrorContainer);
    }
    warning_->setContentsMargins(0, 8, 0, 0);
    validation_->setVisible(!isUnsetText(inputs_.validationError));
    validation_->setText(inputs_.validationError.value_or(QString()).trimmed());
    setTextColor(validation_, scheme.error);

    const bool hasRecords = !inputs_.payload.records.isEmpty();
    chips_->setVisible(hasRecords);
    empty_->setVisible(!hasRecords);
    QList<RecordChipContent> chips;
    // The chips follow the payload's order and none is left out, because the indexes in the remove
    // and move signals are applied directly to the payload's records.
    for (const ClassSelectorCompiledRecordSnapshot& record : inputs_.payload.records)
        chips.append({record.savedAt, compiledRecordPreview(config, record), true, std::nullopt});
    chips_->setChips(std::move(chips), canMutate(), canMutate());
    empty_->setText(inputs_.locked ? RecordsCompilerTexts::noCompiledRecordsSaved()
                                   : RecordsCompilerTexts::noSourceRecordsYet());
    styleBox(empty_, scheme.surfaceContainerHighest, scheme.onSurfaceVariant);
}

// Fills both dropdowns from context_. A saved field or value that is no longer on offer is still
// listed, so an old filter remains readable instead of showing as blank.
void ClassSelectorRecordsCompilerPanel::refreshFilter(bool filterEnabled) {
    const ClassSelectorRecordsCompilerPayload& payload = inputs_.payload;
    // While editing, the filter shows as soon as there are fields to filter by. A locked panel
    // shows it only if the payload has a filter field or value saved, as there is nothing to
    // choose there.
    const bool shown = canMutate() ? !context_.filterFieldLabels.isEmpty()
                                   : inputs_.locked && (!isUnsetText(payload.filterFieldId) || !isUnsetText(payload.filterValue));
    filterBox_->setVisible(shown);
    if (!shown) return;
    const std::optional<QString>& field = context_.effectiveFilterField;
    const std::optional<QString> persisted = resolvePersistedFilterFieldLabel(context_.filterFieldLabels, payload, field);
    std::vector<AppAnchorDropdownOption> fields;
    // A chosen field that has dropped out of the offered ones is put first under its saved label;
    // without such a label it is not listed.
    if (field && persisted && !context_.filterFieldLabels.contains(*field)) fields.push_back({*field, *persisted});
    // The null QVariant is the "no filter" option; chooseFilterField() turns it back into an empty
    // optional.
    fields.push_back({QVariant(), RecordsCompilerTexts::none()});
    for (const auto& [id, label] : context_.filterFieldLabels) fields.push_back({id, label});
    fieldDropdown_->setLabelAndHint(RecordsCompilerTexts::filterRecordsBy(), RecordsCompilerTexts::none());
    fieldDropdown_->setChoices(std::move(fields));
    fieldDropdown_->setValue(field ? QVariant(*field) : QVariant());
    const bool reacts = filterEnabled && canMutate();
    // The handler is replaced on each pass, and an empty function takes it away when the dropdown
    // must not react.
    fieldDropdown_->setOnChanged(reacts ? [this](const QVariant& value) { chooseFilterField(value); }
                                        : std::function<void(const QVariant&)>());

    const QString* offered = field ? context_.filterFieldLabels.find(*field) : nullptr;
    // The saved label wins over the offered one; with neither, the header gets an empty label.
    const QString fieldLabel = persisted ? *persisted : offered ? *offered : QString();
    std::vector<AppAnchorDropdownOption> values;
    const std::optional<QString>& value = context_.selectedFilterValue;
    // With "B" selected and only "A" and "C" on offer, the list becomes "B", all values, "A", "C".
    if (value && !context_.filterValues.contains(*value)) values.push_back({*value, *value});
    // Without a field there is nothing to take values from, so even the "all values" entry is left
    // out and the hint asks for a field first.
    if (field) {
        values.push_back({QVariant(), RecordsCompilerTexts::allValues()});
        for (const QString& each : context_.filterValues) values.push_back({each, each});
    }
    valueDropdown_->setLabelAndHint(RecordsCompilerTexts::filterHeader(fieldLabel),
                                    field ? RecordsCompilerTexts::allValues() : RecordsCompilerTexts::selectFieldFirst());
    valueDropdown_->setChoices(std::move(values));
    valueDropdown_->setValue(value ? QVariant(*value) : QVariant());
    valueDropdown_->setOnChanged(reacts && field ? [this](const QVariant& chosen) { chooseFilterValue(chosen); }
                                                 : std::function<void(const QVariant&)>());
    fieldDropdown_->setEnabled(reacts);
    valueDropdown_->setEnabled(reacts && field.has_value());
}

// A value belongs to its field, so choosing another field drops the value. choice_ is set before
// report(), because the owner may answer at once with setInputs(), which derives the next choice
// from it.
void ClassSelectorRecordsCompilerPanel::chooseFilterField(const QVariant& value) {
    const std::optional<QString> field = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
    choice_ = {field, std::nullopt};
    report(persistRecordsCompilerFilter(inputs_, context_, service_, field, std::nullopt));
    // Shows the new choice even if the owner sends no new inputs in reply.
    refresh();
}

// Null stands for "all values". The field is taken from context_, the one the dropdown's values
// were listed for.
void ClassSelectorRecordsCompilerPanel::chooseFilterValue(const QVariant& value) {
    const std::optional<QString> chosen = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
    choice_.value = chosen;
    report(persistRecordsCompilerFilter(inputs_, context_, service_, context_.effectiveFilterField, chosen));
    refresh();
}

// The single way out for changes: chips, filter and picker all pass through here, so a panel that
// may not be edited never calls onChanged_.
void ClassSelectorRecordsCompilerPanel::report(const ClassSelectorRecordsCompilerPayload& payload) {
    if (canMutate()) onChanged_(payload);
}

// Runs the picker on a copy of the current context and reports its result. Each way out before
// report() leaves the payload as it was.
void ClassSelectorRecordsCompilerPanel::openPicker() {
    if (!canMutate()) return;
    if (!inputs_.selectedClassId) {
        log(QStringLiteral("Add Records ignored because no class is selected"), kPanelLog);
        return;
    }
    RecordsPickerOffer offer{context_.filterFieldLabels, context_.customLabelHeader, context_.dateHeader,
                             context_.sourceId(), context_.sourceTitle(), context_.effectiveFilterField,
                             context_.selectedFilterValue};
    log(QStringLiteral("Opening Add Records dialog: fieldId=") + orNoneForLog(inputs_.fieldId) +
            QStringLiteral(" selectedClassId=") + orNoneForLog(inputs_.selectedClassId) +
            QStringLiteral(" requiredSourceTemplateId=") + orNoneForLog(offer.sourceId) +
            QStringLiteral(" preselectedIds=") + idListForLog(inputs_.payload.sourceRecordIds()),
        kPanelLog);
    // The panel may be destroyed while the picker is open, and this local pointer can still be
    // asked afterwards, when the members cannot.
    const QPointer<ClassSelectorRecordsCompilerPanel> alive(this);
    // On the heap under the panel: a page that goes while the picker is open takes it along.
    const QPointer<RecordsPickerDialog> dialog =
        new RecordsPickerDialog(std::move(offer), inputs_, {seams_->sources, seams_->clock, seams_->pickDate}, service_, this);
    DesktopSeam& desktop = seams_->desktop;
    desktop.runModal(*dialog);
    // Must be the first step after runModal(): if the panel is gone, touching any member would be
    // a use after free, and its child dialog is gone too.
    if (!alive || !dialog) return;
    // Copied out before the dialog is deleted. An empty optional means closed without applying; a
    // payload with no records still counts as applied and is reported.
    const std::optional<ClassSelectorRecordsCompilerPayload> applied = dialog->applied();
    delete dialog.data();
    if (!applied) {
        log(QStringLiteral("Add Records dialog closed without applying changes"), kPanelLog);
        return;
    }
    log(QStringLiteral("Add Records applied: selectedRecordIds=") + idListForLog(applied->sourceRecordIds()), kPanelLog);
    // report() checks again whether editing is allowed, as the inputs may have been locked while
    // the picker was open.
    report(*applied);
}

void ClassSelectorRecordsCompilerPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of 639 stacks the dropdowns, 640 puts them side by side. The direction is set only
    // when it differs, so ordinary resizes do not disturb the layout.
    const auto direction = width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (filterLayout_->direction() != direction) filterLayout_->setDirection(direction);
}

void ClassSelectorRecordsCompilerPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Labels, icons and box colours are stored in the widgets by refresh(), so they have to be set
    // anew. The palettes it sets belong to child labels and do not bring this event back to the
    // panel.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace sk
