/*
 * Shows one transit column by mirroring its controller's state into a stack of two pages: a
 * centred message, and a scrolling form. The controller's changed signal drives refresh, which
 * picks the page and, at the first ready state, builds the class selector and statistics blocks.
 * After that fillChanged feeds new values to both blocks, while edits in the selector go back to
 * the controller through callbacks. Notes can still be waiting in the controller, so opening the
 * full form, leaving, closing and destruction each flush them first.
 */
#include "features/transit/transit_column_subpage_screen.h"

#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/transit/transit_pdf_preview_sheet.h"
#include "features/transit/transit_subpage_texts.h"
#include "features/transit/transit_texts.h"
#include "state/fill/class_selector_sources.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

using View = TransitColumnSubpageController::View;

// Makes a button with an icon in the tonal role's foreground colour but without text; retranslate
// sets the texts, so that they can be set again when the language changes.
QPushButton* tonalButton(const QString& objectName, QStringView icon, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    applyButtonRole(*button, ButtonRole::tonal);
    button->setIcon(materialIcon(icon, buttonRoleForeground(ButtonRole::tonal)));
    button->setAutoDefault(true);  // Enter presses the focused button, as Space does
    return button;
}

}  // namespace

TransitColumnSubpageScreen::TransitColumnSubpageScreen(
    std::unique_ptr<TransitColumnSubpageController> controller, TransitColumnSubpageSeams seams,
    QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("TransitColumnSubpageScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    message_ = new QLabel(pages_);
    message_->setObjectName(QStringLiteral("TransitColumnSubpageMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    pages_->addWidget(message_);
    // The widgets must exist before retranslate and refresh run below, since both use the buttons
    // without a null check.
    buildContent();
    connect(controller_.get(), &TransitColumnSubpageController::changed, this,
            &TransitColumnSubpageScreen::refresh);
    connect(controller_.get(), &TransitColumnSubpageController::fillChanged, this,
            &TransitColumnSubpageScreen::refreshFill);
    connect(controller_.get(), &TransitColumnSubpageController::notice, this,
            &TransitColumnSubpageScreen::showNotice);
    retranslate();
    // The controller may already hold a state before the signals are connected, so the first
    // display is drawn directly instead of waiting for changed.
    refresh();
}

// Runs in the destructor body, while the controller and the other members still exist.
TransitColumnSubpageScreen::~TransitColumnSubpageScreen() { controller_->flushPendingNotes(); }

void TransitColumnSubpageScreen::buildContent() {
    scroll_ = new QScrollArea(pages_);
    // Lets the content follow the width of the viewport, so the flow layout can wrap the action
    // buttons on a narrow page instead of keeping one wide row.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll_);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);
    auto* actions = new QWidget(content_);
    auto* row = new FlowLayout(actions, 8, 8);
    row->setContentsMargins(0, 0, 0, 0);
    fullForm_ = tonalButton(QStringLiteral("TransitSubpageFullForm"), u"description", actions);
    export_ = tonalButton(QStringLiteral("TransitSubpageExport"), u"picture_as_pdf", actions);
    save_ = tonalButton(QStringLiteral("TransitSubpageSave"), u"save", actions);
    for (QPushButton* button : {fullForm_, export_, save_}) row->addWidget(button);
    column_->addWidget(actions);
    statisticsToggle_ = tonalButton(QStringLiteral("TransitSubpageStatisticsToggle"), u"bar_chart", content_);
    statisticsToggle_->setCheckable(true);
    column_->addWidget(statisticsToggle_, 0, Qt::AlignLeft);
    // This stretch stays the last item and keeps the form at the top; ensureBlocks counts on it
    // when it inserts the blocks.
    column_->addStretch(1);
    scroll_->setWidget(content_);
    pages_->addWidget(scroll_);

    connect(fullForm_, &QPushButton::clicked, this, [this] {
        // Waiting notes are handed over before the route is read and pushed. The push function is
        // optional, and calling an empty std::function would throw, hence the check.
        controller_->flushPendingNotes();
        if (seams_.push) seams_.push(controller_->fullFormRoute());
    });
    connect(export_, &QPushButton::clicked, this, &TransitColumnSubpageScreen::openPreview);
    connect(save_, &QPushButton::clicked, this, [this] { controller_->saveRecord(); });
    // Also fires when refresh changes the check state from code, but then it only passes back the
    // value the controller already holds. toggled is not emitted for an unchanged value, so the
    // two do not loop.
    connect(statisticsToggle_, &QPushButton::toggled, this,
            [this](bool on) { controller_->setShowStatisticsInExport(on); });
}

// Builds the two blocks once, on the first ready state; later calls return at once and keep the
// same widgets. It must only run when the view is ready, because it dereferences the state's
// column without a check.
void TransitColumnSubpageScreen::ensureBlocks() {
    if (classSelector_) return;
    TransitColumnSubpageController& page = *controller_;
    ClassSelectorBlockArgs args;
    args.fillState = &page.fill();
    args.field = page.classSelectorField();
    args.label = page.state().column->label;
    // Without a class group the name stays nullopt rather than becoming an empty string.
    args.className = page.classGroup() ? std::optional(page.classGroup()->name) : std::nullopt;
    args.students = page.students();
    args.attachmentRecordId = page.attachmentEntryId();
    args.ordinal = 1;
    ClassSelectorBlockCallbacks& on = args.callbacks;
    on.onStudentValueChanged = [&page](const QString& student, const QString&, const Json& value) {
        page.chooseValue(student, value);
    };
    // A paste carries a separate value for each student, so the pairs are applied one by one; the
    // bulk callback below has one value for many students and passes them in a single call.
    on.onStudentValuesPasted = [&page](const QString&, const QList<std::pair<QString, Json>>& values) {
        for (const auto& [student, value] : values) page.chooseValue(student, value);
    };
    on.onBulkStudentValuesChanged = [&page](const QStringList& students, const QString&, const Json& value) {
        page.chooseValues(students, value);
    };
    // The block asks for values through this resolver, and for notes through the one below, so
    // what it shows is read from the controller at the time of the call.
    on.studentValueResolver = [&page](const QString& student, const QString&) {
        return toJson(page.columnValue(student));
    };
    on.onStudentNoteChanged = [&page](const QString& student, const QString& note) {
        page.editNote(student, note);
    };
    on.studentNoteResolver = [&page](const QString& student) { return page.columnNote(student); };
    on.isNoteRowExpanded = [&page](const QString& student) {
        return page.fill().expandedNoteRows.contains(student);
    };
    on.onNoteRowExpandedChanged = [&page](const QString& student, bool expanded) {
        page.setNoteRowExpanded(student, expanded);
    };
    // The arguments are moved from here, callbacks included, so neither args nor the reference
    // into it may be used afterwards.
    classSelector_ = new ClassSelectorBlock(std::move(args), seams_.classSelectorSources(),
                                            seams_.environment, seams_.compiler, content_);
    // Index count - 1 is the place just before the closing stretch. With the actions, the toggle
    // and the stretch there are 3 items, so the selector goes to index 2; the count is then 4 and
    // the statistics go to index 3, below it.
    column_->insertWidget(column_->count() - 1, classSelector_);
    statistics_ = new StatisticsFieldBlock(page.statisticsField(),
                                           StatisticsFieldBlock::inputsOfFill(page.fill(), page.students()),
                                           2, std::nullopt, content_);
    column_->insertWidget(column_->count() - 1, statistics_);
}

// Does nothing unless both the export service and the desktop seam were supplied. The sheet's two
// actions run the same export and differ only in the flag; they are called on demand, while
// previewPdf is called right away.
void TransitColumnSubpageScreen::openPreview() {
    if (!seams_.previewExports || !seams_.desktop) return;
    TransitColumnSubpageController* page = controller_.get();
    TransitPdfPreviewSheet::Actions actions{[page] { return page->exportSpreadsheet(false); },
                                            [page] { return page->exportSpreadsheet(true); }};
    TransitPdfPreviewSheet::show(this, *seams_.previewExports, *seams_.desktop, page->pdfFileName(),
                                 std::move(actions), page->previewPdf());
}

// Maps the controller's view to a message or to the form. It can run any number of times, as it
// only sets properties on existing widgets and leaves the building to ensureBlocks.
void TransitColumnSubpageScreen::refresh() {
    const auto& state = controller_->state();
    QString text;
    switch (state.view) {
        case View::loading:
        case View::studentsLoading:
            text = TransitTexts::loading();
            break;
        case View::tableFailed:
            text = TransitTexts::failedToLoadTable();
            break;
        case View::tableMissing:
            text = TransitTexts::tableNotFound();
            break;
        case View::studentsFailed:
            text = TransitTexts::failedToLoadStudents();
            break;
        case View::noStudents:
            text = TransitTexts::noStudents();
            break;
        case View::templatesFailed:
            text = TransitTexts::somethingWentWrong();
            break;
        // Ready has no message: the text stays empty and is not used, since the branch below is
        // skipped.
        case View::ready:
            break;
    }
    // Returns before the blocks are touched, because the column and its students may not be there
    // yet. Blocks built earlier are kept, merely hidden behind the message.
    if (state.view != View::ready) {
        message_->setText(text);
        pages_->setCurrentWidget(message_);
        return;
    }
    ensureBlocks();
    // While a save is running the button is disabled and shows an hourglass, so a second click
    // cannot start another one.
    save_->setEnabled(!state.savingRecord);
    save_->setIcon(materialIcon(state.savingRecord ? u"hourglass_top" : u"save",
                                buttonRoleForeground(ButtonRole::tonal)));
    statisticsToggle_->setChecked(state.showStatisticsInExport);
    statisticsToggle_->setIcon(materialIcon(state.showStatisticsInExport ? u"check" : u"bar_chart",
                                            buttonRoleForeground(ButtonRole::tonal)));
    pages_->setCurrentWidget(scroll_);
}

void TransitColumnSubpageScreen::refreshFill() {
    // The fill can change before the first ready state, when neither block exists. Checking the
    // selector is enough, as ensureBlocks creates both together.
    if (!classSelector_) return;
    classSelector_->fillChanged();
    statistics_->setInputs(StatisticsFieldBlock::inputsOfFill(controller_->fill(), controller_->students()));
}

// Only recordSaved counts as success; any other notice shows the general error.
void TransitColumnSubpageScreen::showNotice(TransitColumnSubpageController::Notice notice) {
    if (notice == TransitColumnSubpageController::Notice::recordSaved)
        seams_.notifications.showSuccess(TransitSubpageTexts::recordSaved(),
                                         {TransitSubpageTexts::goodJob(), {}});
    else
        seams_.notifications.showError(TransitTexts::somethingWentWrong());
}

void TransitColumnSubpageScreen::retranslate() {
    fullForm_->setText(TransitSubpageTexts::fillFullForm());
    export_->setText(TransitSubpageTexts::exportColumn());
    save_->setText(TransitSubpageTexts::save());
    statisticsToggle_->setText(TransitSubpageTexts::showStatisticsInExport());
}

void TransitColumnSubpageScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The message page's text is set in refresh and not in retranslate, so both must run for
        // the whole page to change language.
        refresh();
    }
    QWidget::changeEvent(event);
}

// Never holds the user back: it flushes the waiting notes and then answers leave without asking.
QCoro::Task<LeaveAnswer> TransitColumnSubpageScreen::canLeave() {
    controller_->flushPendingNotes();
    co_return LeaveAnswer::leave;
}

void TransitColumnSubpageScreen::flushPendingWork() { controller_->flushPendingNotes(); }

}  // namespace sk
