/*
 * Builds the import sheet's widgets once and afterwards only updates them from the controller's
 * state. A picked or dropped file goes to the controller's chooseFile; the changed() signals this
 * raises run showState, which decides what is visible, enabled and written on the buttons. Only
 * then does focusAfterValidation move the keyboard focus, since it goes by what showState left
 * visible. The import button runs the import and accepts the dialog on success, and the static
 * show turns the dialog's result code into its answer.
 */
#include "features/records/widgets/record_import_sheet.h"

#include "features/records/widgets/record_export_outcome_cards.h"
#include "features/records/widgets/record_import_cards.h"
#include "features/records/widgets/record_import_controller.h"
#include "features/records/widgets/record_import_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The one local ".krcd" file a drag carries, or an empty text.
QString droppedArchive(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) return {};
    // The suffix is what follows the last dot, in any case: "Class.KRCD" is taken,
    // "class.krcd.zip" is not. A drag of two files was already turned away above, even if both are
    // packages.
    const QString path = data->urls().first().toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("krcd"), Qt::CaseInsensitive) == 0 ? path : QString();
}

}  // namespace

// The order matters here: buildFileCard creates browse_ and clear_, which the connections below
// use, and the cards must exist before the first showState, which touches all of them.
RecordImportSheet::RecordImportSheet(RecordImportSheetSeams seams, QWidget* parent)
    : BottomSheetDialog(parent),
      desktop_(seams.desktop),
      controller_(std::make_unique<RecordImportController>(seams.imports, seams.notifications)) {
    setAcceptDrops(true);
    QVBoxLayout* body = bodyLayout();
    body->addWidget(buildFileCard());
    errorCard_ = new RecordExportErrorCard(this);
    body->addWidget(errorCard_);
    results_ = new RecordImportResultsCard(this);
    body->addWidget(results_);
    duplicates_ = new RecordImportDuplicateCard(this);
    body->addWidget(duplicates_);
    import_ = new QPushButton(this);
    applyButtonRole(*import_, ButtonRole::filled);
    import_->setIconSize(QSize(18, 18));
    import_->setMinimumHeight(44);
    body->addWidget(import_);
    body->addStretch(1);
    // Tab goes from the last duplicate option straight to the import button.
    QWidget::setTabOrder(duplicates_->option(DuplicateMode::duplicate), import_);

    connect(browse_, &QPushButton::clicked, this, &RecordImportSheet::pickFile);
    // Clearing switches the file slot back to its first page, which hides the clear button just
    // pressed, so the focus is handed to the button now shown.
    connect(clear_, &QToolButton::clicked, this, [this] {
        controller_->clearFile();
        browse_->setFocus();
    });
    connect(duplicates_, &RecordImportDuplicateCard::modeChosen, controller_.get(),
            &RecordImportController::setDuplicateMode);
    connect(import_, &QPushButton::clicked, this, &RecordImportSheet::runImport);
    // A direct connection within one thread: when a controller call returns, the widgets already
    // show its outcome. pickFile and takeDroppedFile rely on this.
    connect(controller_.get(), &RecordImportController::changed, this, &RecordImportSheet::showState);
    retranslate();
    showState();
    browse_->setFocus();
}

RecordImportSheet::~RecordImportSheet() = default;

std::optional<bool> RecordImportSheet::show(RecordImportSheetSeams seams, QWidget* parent) {
    // The window may close while the sheet is open: the sheet then goes with its parent.
    QPointer<RecordImportSheet> sheet = new RecordImportSheet(seams, parent);
    const int result = seams.desktop.runModal(*sheet);
    // If the parent has already deleted the sheet, the QPointer is null and this does nothing; a
    // plain pointer would be deleted twice.
    delete sheet.data();
    // Accepted comes from runImport. Any code other than the two tested here, Escape's for
    // instance, ends as no answer.
    if (result == QDialog::Accepted) return true;
    if (result == kClosedByButton) return false;
    return std::nullopt;
}

QWidget* RecordImportSheet::buildFileCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    cardTitle_ = dialogText({}, DialogTextStyle::entryTitle, content);
    column->addWidget(cardTitle_);
    cardText_ = dialogText({}, DialogTextStyle::body, content);
    column->addWidget(cardText_);

    // The pages are addressed by index in showState: 0 is the browse button, 1 the tile with the
    // chosen file. Adding them in another order would swap the two.
    fileSlot_ = new QStackedWidget(content);
    browse_ = new QPushButton(fileSlot_);
    applyButtonRole(*browse_, ButtonRole::outlined);
    browse_->setIconSize(QSize(18, 18));
    browse_->setMinimumHeight(44);
    fileSlot_->addWidget(browse_);

    auto* tile = new QWidget(fileSlot_);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel(tile);
    icon->setPixmap(materialIcon(u"description", installedColorScheme().primary).pixmap(28, 28));
    row->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    fileName_ = dialogText({}, DialogTextStyle::entryTitle, tile);
    fileSize_ = dialogText({}, DialogTextStyle::small, tile);
    names->addWidget(fileName_);
    names->addWidget(fileSize_);
    row->addLayout(names, 1);
    clear_ = new QToolButton(tile);
    clear_->setIcon(materialIcon(u"close", installedColorScheme().onSurfaceVariant));
    clear_->setAutoRaise(true);
    row->addWidget(clear_);
    fileSlot_->addWidget(tile);
    column->addWidget(fileSlot_);
    return new ContentCard(content, {16, 14, 16, 14}, this);
}

// Marks the state as validating before the dialog opens, which disables the browse button for as
// long as the dialog is up. Each way out has to end that state: pickCancelled when nothing was
// picked, chooseFile otherwise.
void RecordImportSheet::pickFile() {
    controller_->pickStarted();
    const QStringList picked =
        desktop_.openFiles(this, {RecordImportTexts::selectArchive(), {}, {RecordImportTexts::archiveFilter()}}, false);
    if (picked.isEmpty()) {
        controller_->pickCancelled();
        // Disabling the button took its focus away. It can take it back only now, after
        // pickCancelled has enabled it, because a disabled widget refuses focus.
        browse_->setFocus();
        return;
    }
    controller_->chooseFile(picked.first());
    focusAfterValidation();
}

void RecordImportSheet::takeDroppedFile(const QString& path) {
    // Checked here as well as in dragEnterEvent, since an import may have begun after the drag
    // entered and this method can be called directly.
    if (controller_->state().isImporting) return;
    controller_->chooseFile(path);
    focusAfterValidation();
}

void RecordImportSheet::runImport() {
    // On failure the dialog stays open, and the state set by the controller has already put the
    // errors on the cards.
    if (controller_->importRecords()) accept();
}

void RecordImportSheet::focusAfterValidation() {
    const RecordImportController::State& state = controller_->state();
    // Goes to the next thing to decide: the duplicate option in force, else the import button,
    // else removing the file, else browsing again. A file refused for its size, for example, has a
    // name but no records, so the clear button gets the focus. isHidden is asked rather than
    // isVisible because it tells what showState set even while the sheet itself is not on screen.
    if (!duplicates_->isHidden()) {
        duplicates_->option(state.duplicateMode)->setFocus();
    } else if (!import_->isHidden()) {
        import_->setFocus();
    } else if (state.fileName) {
        clear_->setFocus();
    } else {
        browse_->setFocus();
    }
}

// Derives every state-dependent widget from the state alone, so it can run at any time and as
// often as needed. Nothing is remembered from the previous state.
void RecordImportSheet::showState() {
    const RecordImportController::State& state = controller_->state();
    fileSlot_->setCurrentIndex(state.fileName ? 1 : 0);
    browse_->setEnabled(!state.isValidating);
    browse_->setText(state.isValidating ? RecordImportTexts::validating() : RecordImportTexts::browseFiles());
    browse_->setIcon(state.isValidating ? progressRingIcon(installedColorScheme().primary)
                                        : materialIcon(u"folder_open", installedColorScheme().primary));
    fileName_->setText(state.fileName.value_or(QString()));
    fileSize_->setHidden(!state.fileSize);
    fileSize_->setText(state.fileSize ? RecordImportTexts::fileSize(*state.fileSize) : QString());

    errorCard_->setVisible(state.errorMessage.has_value());
    if (state.errorMessage) errorCard_->setMessage(*state.errorMessage);
    const ImportResult* result = state.validationResult.get();
    results_->setVisible(result != nullptr);
    if (result)
        results_->setFound(static_cast<int>(result->records.size()), result->duplicateCount(), controller_->errorMessages());
    // The validation's warnings, not the duplicate count, decide whether the question is asked.
    // The mode is set even while the card is hidden, so the card is right when it appears.
    duplicates_->setVisible(result && !result->warnings.isEmpty());
    duplicates_->setMode(state.duplicateMode);
    // Errors alone do not hide the button: a package with 5 readable records and 2 errors can
    // still be imported. With no records there is no button.
    import_->setVisible(result && !result->records.isEmpty());
    import_->setEnabled(!state.isImporting);
    import_->setText(state.isImporting ? RecordImportTexts::importing()
                                       : RecordImportTexts::importButton(controller_->importCount()));
    import_->setIcon(state.isImporting ? progressRingIcon(installedColorScheme().onPrimary)
                                       : materialIcon(u"download", installedColorScheme().onPrimary));
}

void RecordImportSheet::changeEvent(QEvent* event) {
    // The button texts depend on the state as well as on the language, which is why retranslate
    // ends in showState.
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

void RecordImportSheet::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only to a widget that accepted the drag's entry, so an unsuitable file or
    // a running import is turned away here.
    if (!droppedArchive(event->mimeData()).isEmpty() && !controller_->state().isImporting) event->acceptProposedAction();
}

void RecordImportSheet::dropEvent(QDropEvent* event) {
    const QString path = droppedArchive(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    takeDroppedFile(path);
}

void RecordImportSheet::retranslate() {
    setTitle(RecordImportTexts::title());
    cardTitle_->setText(RecordImportTexts::selectArchive());
    cardText_->setText(RecordImportTexts::selectArchiveText());
    clear_->setToolTip(RecordImportTexts::removeFile());
    showState();
}

}  // namespace sk
