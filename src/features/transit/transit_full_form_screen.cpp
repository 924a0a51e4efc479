/*
 * Switches a page between a status text and the fill view of a prepared transit form, following
 * the controller's state. Each `changed` of the controller leads to refresh(), which shows the
 * text or builds the fill view on first need and hands it new options afterwards. Edits made in
 * the fill view and its class selector go to the controller, and the blocks read their values
 * again when the fill or the controller's sources change. Saving and exporting start at the
 * buttons; the outcome of a save comes back through the `recordSaved` and `notice` signals.
 */
#include "features/transit/transit_full_form_screen.h"

#include "domain/common/uri_components.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/inline_fill/inline_fill_texts.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/transit/transit_full_form_texts.h"
#include "features/transit/transit_pdf_preview_sheet.h"
#include "features/transit/transit_subpage_texts.h"
#include "features/transit/transit_texts.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/template_inline_fill_sources.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

using FullFormView = TransitFullFormController::View;
using FullFormNotice = TransitFullFormController::Notice;

// The icon is drawn in the foreground colour of the role, so a filled button and a text button
// each get an icon that matches their label.
QPushButton* fullFormButton(const QString& objectName, ButtonRole role, QStringView icon, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    applyButtonRole(*button, role);
    button->setIcon(materialIcon(icon, buttonRoleForeground(role)));
    return button;
}

// "Save Record" checks with the fill's own English messages and the field texts of the language.
InlineFillSubmissionMessages saveMessages() {
    InlineFillSubmissionMessages messages = inlineFillSubmissionMessages();
    messages.classSelectionRequiredMessage = QStringLiteral("Please select a class first");
    messages.validationBlockedMessage = QStringLiteral("Please fix validation errors");
    messages.recordTypeRequiredMessage = QStringLiteral("Please select a record type");
    messages.recordsRequiredMessage = QStringLiteral("Please select at least one record");
    return messages;
}

// "Export" blocks with one sentence whatever is missing.
InlineFillSubmissionMessages previewMessages() {
    InlineFillSubmissionMessages messages = inlineFillSubmissionMessages();
    const QString notReady = InlineFillTexts::notReadyForPreview();
    messages.classSelectionRequiredMessage = notReady;
    messages.validationBlockedMessage = notReady;
    messages.recordTypeRequiredMessage = notReady;
    messages.recordsRequiredMessage = notReady;
    return messages;
}

}  // namespace

// The buttons must exist before the last two calls: retranslate() writes their texts, and
// refresh() may pass their row to the fill view. The closing refresh() also shows a state the
// controller reached before its signals were connected.
TransitFullFormScreen::TransitFullFormScreen(std::unique_ptr<TransitFullFormController> controller,
                                             TransitFullFormScreenSeams seams, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("TransitFullFormScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    message_ = new QLabel(pages_);
    message_->setObjectName(QStringLiteral("TransitFullFormMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    pages_->addWidget(message_);
    actions_ = buildActions();
    connect(controller_.get(), &TransitFullFormController::changed, this, &TransitFullFormScreen::refresh);
    connect(controller_.get(), &TransitFullFormController::notice, this, &TransitFullFormScreen::showNotice);
    // The id is encoded before it joins the path, so that a character such as "/" inside it does
    // not start a new path segment.
    connect(controller_.get(), &TransitFullFormController::recordSaved, this, [this](const QString& recordId) {
        if (seams_.go) seams_.go(QStringLiteral("/records/") + encodeUriComponent(recordId));
    });
    // The fill reports its own changes, its saving flag among them, without the controller's
    // `changed`. Only the buttons follow here: a whole refresh() would hand the view its options
    // again, with forceTemplateReset set, at every edit.
    connect(&controller_->fill(), &ProviderState::changed, this, &TransitFullFormScreen::refreshButtons);
    retranslate();
    refresh();
}

// When the form never became ready, fill_ is null and deleting it does nothing.
TransitFullFormScreen::~TransitFullFormScreen() {
    // The fill view and its blocks call into the controller: they go first, then what waits is
    // written, and the fill's sources go last.
    delete fill_.data();
    controller_->flushPendingWork();
    // controller_ is declared before seams_, and members are destroyed in reverse order. Without
    // this reset the fill sources in seams_ would be gone while the controller still existed.
    controller_.reset();
}

QWidget* TransitFullFormScreen::buildActions() {
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("TransitFullFormActions"));
    auto* row = new FlowLayout(actions, 8, 8);
    row->setContentsMargins(0, 8, 0, 8);
    cancel_ = fullFormButton(QStringLiteral("TransitFullFormCancel"), ButtonRole::text, u"close", actions);
    export_ = fullFormButton(QStringLiteral("TransitFullFormExport"), ButtonRole::text, u"picture_as_pdf", actions);
    save_ = fullFormButton(QStringLiteral("TransitFullFormSave"), ButtonRole::filled, u"check_circle", actions);
    for (QPushButton* button : {cancel_, export_, save_}) row->addWidget(button);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (seams_.back) seams_.back();
    });
    connect(export_, &QPushButton::clicked, this, &TransitFullFormScreen::openPreview);
    connect(save_, &QPushButton::clicked, this, &TransitFullFormScreen::saveRecord);
    // The row is in no layout yet, so as a visible child it would lie over the top left of the
    // pages. ensureFill() passes it to the fill view as its bottom actions.
    actions->hide();
    return actions;
}

// Creates the fill view once and afterwards only replaces its options, so the host callbacks and
// the seams are set up a single time. The template and route are read from the controller at each
// call, which lets a newly prepared form reach the existing view.
void TransitFullFormScreen::ensureFill() {
    TemplateInlineFillOptions options;
    options.formTemplate = controller_->preparedTemplate();
    options.routePath = controller_->routePath();
    options.forceTemplateReset = true;
    options.loadDraft = false;
    if (fill_) {
        fill_->setOptions(std::move(options));
        return;
    }
    // The callbacks capture this screen and reach the controller through it. They stay valid
    // because the destructor deletes the fill view before it lets the controller go.
    TemplateInlineFillHostParts host;
    host.bottomActions = actions_;
    host.onCommonValueChanged = [this](const FormField& field, const Json& value) {
        controller_->commonValueChanged(field, value);
    };
    host.classSelectorBlockBuilder = [this](const FormField& field, int ordinal, const InlineFillState&,
                                            InlineFillController& fill) {
        return buildClassSelector(field, ordinal, fill);
    };
    host.statisticsBlockBuilder = [this](const FormField& field, int ordinal, const InlineFillState&,
                                         InlineFillController& fill) { return buildStatistics(field, ordinal, fill); };
    host.onEscape = [this] {
        if (seams_.back) seams_.back();
    };
    // fillSources is dereferenced here, so it must not be null by the time the form is ready.
    fill_ = new TemplateInlineFill(std::move(options), seams_.fill(*seams_.fillSources), std::move(host), pages_);
    pages_->addWidget(fill_);
}

// Wires a class selector to two owners: student values are read from and written to the
// controller, while notes and expanded rows are read from the fill's state. The callbacks hold
// references to both, so the block must not outlive either of them.
QWidget* TransitFullFormScreen::buildClassSelector(const FormField& field, int ordinal, InlineFillController& fill) {
    TransitFullFormController& form = *controller_;
    ClassSelectorBlockArgs args;
    args.fillState = &fill.state();
    args.field = field;
    args.label = field.label.value_or(QString());
    args.className = form.state().classLabel;
    args.students = form.students();
    args.attachmentRecordId = fill.state().attachmentDraftRecordId();
    args.ordinal = ordinal;
    ClassSelectorBlockCallbacks& on = args.callbacks;
    on.onStudentValueChanged = [&form](const QString& student, const QString& fieldId, const Json& value) {
        form.chooseValue(student, fieldId, value);
    };
    on.onStudentValuesPasted = [&form](const QString& fieldId, const QList<std::pair<QString, Json>>& values) {
        form.pasteValues(fieldId, values);
    };
    on.onBulkStudentValuesChanged = [&form](const QStringList& students, const QString& fieldId, const Json& value) {
        form.chooseValues(students, fieldId, value);
    };
    on.studentValueResolver = [&form](const QString& student, const QString& fieldId) {
        return form.studentValue(student, fieldId);
    };
    on.onStudentNoteChanged = [&form](const QString& student, const QString& note) { form.editNote(student, note); };
    // A student without a note gets an empty string, as value() returns a default for an unknown
    // key.
    on.studentNoteResolver = [&fill](const QString& student) { return fill.state().studentNotes.value(student); };
    on.isNoteRowExpanded = [&fill](const QString& student) { return fill.state().expandedNoteRows.contains(student); };
    on.onNoteRowExpandedChanged = [&fill](const QString& student, bool expanded) {
        fill.setStudentNoteRowExpanded(student, expanded);
    };
    // The field is captured by copy, since the reference given to this builder may be gone when an
    // attachment changes.
    on.onNoteAttachmentsChanged = [&form, field] { form.noteAttachmentsChanged(field); };
    auto* block = new ClassSelectorBlock(std::move(args), seams_.classSelectorSources(), seams_.environment,
                                         seams_.compiler);
    // Another common field's edit changes nothing the block shows.
    connect(&fill, &ProviderState::changed, block, [block, &fill, fieldId = field.id] {
        // For a block of field "a", a commonValue change of "b" is skipped, while one of "a" or a
        // change of any other scope updates it. The block is the connection's context, so deleting
        // it ends the connection.
        const InlineFillChange& change = fill.lastChange();
        if (change.scope != InlineFillChange::Scope::commonValue || change.fieldId == fieldId) block->fillChanged();
    });
    // Changes in the controller's sources do not come through the fill's signal, so the block
    // needs this second connection.
    connect(controller_.get(), &TransitFullFormController::sourcesChanged, block, &ClassSelectorBlock::fillChanged);
    return block;
}

QWidget* TransitFullFormScreen::buildStatistics(const FormField& field, int ordinal, InlineFillController& fill) {
    // The same function gives the first inputs and those of each recount. The fill supplies the
    // base, then the student values are replaced by the controller's, because that is where the
    // class selector writes the choices.
    const auto inputs = [this, &fill] {
        StatisticsFieldInputs counted = StatisticsFieldBlock::inputsOfFill(fill.state(), controller_->students());
        counted.studentValues = controller_->statisticsValues();
        return counted;
    };
    auto* block = new StatisticsFieldBlock(field, inputs(), ordinal);
    const auto recount = [block, inputs] { block->setInputs(inputs()); };
    connect(&fill, &ProviderState::changed, block, recount);
    connect(controller_.get(), &TransitFullFormController::sourcesChanged, block, recount);
    return block;
}

// Picks the page for the controller's view. When a ready form falls back to loading or an error,
// the fill view stays in the stack behind the message and is used again later.
void TransitFullFormScreen::refresh() {
    const auto& state = controller_->state();
    QString text;
    switch (state.view) {
        case FullFormView::loading:
        case FullFormView::studentsLoading:
            text = TransitTexts::loading();
            break;
        case FullFormView::tableFailed:
            text = TransitTexts::failedToLoadTable();
            break;
        case FullFormView::tableMissing:
            text = TransitTexts::tableNotFound();
            break;
        case FullFormView::studentsFailed:
            text = TransitTexts::failedToLoadStudents();
            break;
        case FullFormView::templatesFailed:
            text = TransitTexts::somethingWentWrong();
            break;
        case FullFormView::ready:
            break;
    }
    if (state.view != FullFormView::ready) {
        message_->setText(text);
        pages_->setCurrentWidget(message_);
        return;
    }
    // This has to come before the page switch, as fill_ is null until the first call.
    ensureFill();
    pages_->setCurrentWidget(fill_);
    refreshButtons();
}

// Either kind of save turns off all three buttons, "Cancel" too: the controller's record save and
// the fill's own save are separate flags, and neither covers the other.
void TransitFullFormScreen::refreshButtons() {
    const bool saving = controller_->state().savingRecord || controller_->fill().state().isSaving;
    for (QPushButton* button : {cancel_, export_, save_}) button->setEnabled(!saving);
}

// The messages are put together at each click, so their translated parts follow a language change.
void TransitFullFormScreen::saveRecord() { controller_->saveRecord(saveMessages()); }

// Goes through its gates in order: a blocked form ends with a warning, empty optional fields need
// a confirmation, and without an export service nothing opens.
void TransitFullFormScreen::openPreview() {
    const TransitFullFormController::PreviewCheck check = controller_->checkPreview(previewMessages());
    if (!check.ready) {
        seams_.notifications.showWarning(check.blockingMessage.value_or(InlineFillTexts::finishRequiredFields()));
        return;
    }
    if (check.hasEmptyOptionalFields) {
        QuestionDialog dialog({InlineFillTexts::exportTitle(), InlineFillTexts::emptyOptionalFields(),
                               InlineFillTexts::cancel(), InlineFillTexts::confirm()},
                              this);
        // Closing the question in any way other than confirming counts as a refusal.
        if (seams_.desktop.runModal(dialog) != QDialog::Accepted) return;
    }
    if (!seams_.previewExports) return;
    TransitFullFormController* form = controller_.get();
    // The text is taken once and copied into both actions, which run later from the sheet. The
    // same text goes to the PDF, so all three outputs name a missing class alike.
    const QString missingClass = InlineFillTexts::classNotFoundForPreview();
    TransitPdfPreviewSheet::Actions actions{[form, missingClass] { return form->exportSpreadsheet(false, missingClass); },
                                            [form, missingClass] { return form->exportSpreadsheet(true, missingClass); }};
    TransitPdfPreviewSheet::show(this, *seams_.previewExports, seams_.desktop, form->pdfFileName(), std::move(actions),
                                 form->previewPdf(missingClass));
}

// Only saveFailed shows the message that came with the notice; the others have fixed texts.
// Opening the saved record's page is not done here but by the separate `recordSaved` signal.
void TransitFullFormScreen::showNotice(FullFormNotice notice, const QString& message) {
    switch (notice) {
        case FullFormNotice::recordSaved:
            seams_.notifications.showSuccess(TransitSubpageTexts::recordSaved(), {TransitSubpageTexts::goodJob(), {}});
            return;
        case FullFormNotice::subtopicDefaultsFailed:
            seams_.notifications.showError(TransitFullFormTexts::subtopicDefaultsFailed());
            return;
        case FullFormNotice::tableNotFound:
            seams_.notifications.showError(TransitTexts::tableNotFound());
            return;
        case FullFormNotice::studentsFailed:
            seams_.notifications.showError(TransitTexts::failedToLoadStudents());
            return;
        case FullFormNotice::saveFailed:
            seams_.notifications.showError(message);
            return;
        case FullFormNotice::somethingWentWrong:
            seams_.notifications.showError(TransitTexts::somethingWentWrong());
            return;
    }
}

void TransitFullFormScreen::retranslate() {
    cancel_->setText(TransitFullFormTexts::cancel());
    export_->setText(TransitFullFormTexts::exportForm());
    save_->setText(TransitFullFormTexts::saveRecord());
}

// The status text is made in refresh() and the button labels in retranslate(), so a language
// change needs both. With a ready form, refresh() also hands the fill view its options again.
void TransitFullFormScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refresh();
    }
    QWidget::changeEvent(event);
}

// Leaving is never refused: waiting work is flushed first, then the answer is given without
// awaiting anything.
QCoro::Task<LeaveAnswer> TransitFullFormScreen::canLeave() {
    controller_->flushPendingWork();
    co_return LeaveAnswer::leave;
}

void TransitFullFormScreen::flushPendingWork() { controller_->flushPendingWork(); }

}  // namespace sk
