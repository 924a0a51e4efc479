/*
 * Lays out the import page and keeps it in step with its controller. Clicks, drops and card
 * choices go to the controller, whose `changed` signal leads back to render(), which copies the
 * state into the widgets; no import state is kept here. `previewChanged` also rebuilds the preview
 * cards, since their content belongs to one checked file. A language change rebuilds the whole
 * content from the same state, so a checked file and the choices made for it survive.
 */
#include "features/archive/archive_import_screen.h"

#include "features/archive/archive_import_cards.h"
#include "features/archive/archive_import_texts.h"
#include "features/archive/archive_safety_backup_dialog.h"
#include "features/archive/widgets/archive_inline_notice.h"
#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace sk {

ArchiveImportScreen::ArchiveImportScreen(ArchivePackageKind kind, QString returnRoute,
                                         ArchiveImportCollaborators collaborators, FilePicker& picker,
                                         DesktopSeam& desktop, QWidget* parent)
    : QWidget(parent), desktop_(desktop) {
    setObjectName(QStringLiteral("ArchiveImportScreen"));
    setAcceptDrops(true);
    // The callbacks call window() when a question is asked, not now, so a dialog gets the
    // top-level window the page sits in at that moment.
    ArchiveImportQuestions questions{
        .pickFiles =
            [this, &picker](const FilePickRequest& request) { return picker.pickFiles(window(), request); },
        .askSafetyBackup =
            [this] {
                ArchiveSafetyBackupDialog dialog(window());
                return ArchiveSafetyBackupDialog::decisionOf(desktop_.runModal(dialog));
            },
        .showLinkIdLimit =
            [this] {
                const std::unique_ptr<QDialog> dialog = makeConnectionLinkLimitDialog(window());
                desktop_.runModal(*dialog);
            },
    };
    // Must exist before build(), which reads the package kind and the state from it.
    controller_ = std::make_unique<ArchiveImportController>(kind, std::move(returnRoute),
                                                            std::move(collaborators), std::move(questions));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    connect(controller_.get(), &ArchiveImportController::changed, this, &ArchiveImportScreen::render);
    // The new cards start without the enabled state and section ticks that render() gives them, so
    // it has to run after buildPreview().
    connect(controller_.get(), &ArchiveImportController::previewChanged, this, [this] {
        buildPreview();
        render();
    });
    // The picker opens once the page is on screen.
    QTimer::singleShot(0, this, [this] { controller_->pickFile(); });
}

// Members are destroyed before the QWidget base deletes its children, so the controller is gone
// before the cards and buttons are.
ArchiveImportScreen::~ArchiveImportScreen() = default;

// Builds the page on first use and again after a language change. On the first call content_ is
// null and the delete does nothing; later it takes every widget below it along.
void ArchiveImportScreen::build() {
    delete content_;
    // These widgets lived under content_ and have just been deleted with it. Left set,
    // previewColumn_ would be deleted a second time in buildPreview().
    previewColumn_ = nullptr;
    previewCard_ = nullptr;
    existing_ = nullptr;
    sections_ = nullptr;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildActionCard());

    body_ = new QStackedWidget(content_);
    empty_ =
        new EmptyState({.title = ArchiveImportTexts::emptyTitle(),
                        .message = ArchiveImportTexts::emptyMessage(controller_->kind()),
                        .action = {ArchiveImportTexts::chooseArchive(), [this] { controller_->pickFile(); }},
                        .actionIcon = LineGlyph::folderOpen},
                       body_);
    body_->addWidget(empty_);
    scroll_ = new QScrollArea(body_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_->addWidget(scroll_);
    column->addWidget(body_, 1);
    layout()->addWidget(content_);
    // Restores the cards when the state already holds a preview, as on a rebuild; render() then
    // fills in texts, icons and enabled states, which the steps above leave out.
    buildPreview();
    render();
}

// Creates the notices and buttons without their changing content: render() decides whether a
// notice is visible and what the buttons say.
QWidget* ArchiveImportScreen::buildActionCard() {
    auto* content = new QWidget;
    actionColumn_ = new QVBoxLayout(content);
    actionColumn_->setContentsMargins(0, 4, 0, 4);
    actionColumn_->setSpacing(10);
    auto* title = settingsCardHeading(content);
    title->setText(ArchiveImportTexts::archiveFile());
    actionColumn_->addWidget(title);
    auto* description = settingsCardText(13, true, content);
    description->setText(ArchiveImportTexts::importDescription(controller_->kind()));
    actionColumn_->addWidget(description);
    fileNotice_ =
        new ArchiveInlineNotice(QStringLiteral("insert_drive_file"), ArchiveNoticeTone::neutral, content);
    actionColumn_->addWidget(fileNotice_);
    errorNotice_ =
        new ArchiveInlineNotice(QStringLiteral("error_outline"), ArchiveNoticeTone::error, content);
    actionColumn_->addWidget(errorNotice_);

    auto* buttons = new QWidget(content);
    auto* flow = new FlowLayout(buttons, 10, 10);
    choose_ = new QPushButton(buttons);
    choose_->setObjectName(QStringLiteral("ArchiveChooseButton"));
    applyButtonRole(*choose_, ButtonRole::tonal);
    // Outside a dialog a push button has autoDefault off and ignores Return; with it on, Return
    // and Enter press the focused button.
    choose_->setAutoDefault(true);
    flow->addWidget(choose_);
    import_ = new QPushButton(buttons);
    import_->setObjectName(QStringLiteral("ArchiveImportButton"));
    applyButtonRole(*import_, ButtonRole::filled);
    import_->setAutoDefault(true);
    flow->addWidget(import_);
    actionColumn_->addWidget(buttons);
    connect(choose_, &QPushButton::clicked, this, [this] { controller_->pickFile(); });
    connect(import_, &QPushButton::clicked, this, [this] { controller_->importArchive(); });
    return new ContentCard(content, QMargins(16, 12, 16, 12));
}

// Replaces the cards for the current preview. It runs for a new preview or a full rebuild, not on
// each `changed`, so ticking a section or choosing a mode leaves the cards and the scroll position
// in place.
void ArchiveImportScreen::buildPreview() {
    const ArchiveImportState& state = controller_->state();
    delete previewColumn_;
    previewColumn_ = nullptr;
    previewCard_ = nullptr;
    existing_ = nullptr;
    sections_ = nullptr;
    // Without a preview the card pointers stay null, which render() and the accessors' callers
    // have to allow for.
    if (!state.preview) return;
    previewColumn_ = new QWidget;
    auto* column = new QVBoxLayout(previewColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    previewCard_ = new ArchivePreviewCard(*state.preview, previewColumn_);
    column->addWidget(previewCard_);
    existing_ = new ArchiveExistingItemsCard(previewColumn_);
    existing_->showMode(state.duplicateMode);
    column->addWidget(existing_);
    connect(existing_, &ArchiveExistingItemsCard::modeChosen, this,
            [this](ArchiveDuplicateMode mode) { controller_->setDuplicateMode(mode); });
    // Only a full backup holds several sections to choose from; for any other kind sections_ stays
    // null.
    if (state.preview->expectedKind == ArchivePackageKind::master) {
        sections_ = new ArchiveSectionsCard(previewColumn_);
        column->addWidget(sections_);
        connect(sections_, &ArchiveSectionsCard::sectionToggled, this,
                [this](ArchivePackageKind kind, bool selected) {
                    controller_->setSectionSelected(kind, selected);
                });
    }
    column->addStretch(1);
    // The scroll area takes ownership here. The layout is set before this call, because a layout
    // added to the widget afterwards would leave it invisible.
    scroll_->setWidget(previewColumn_);
}

// Sets every changing property from the state on each call, so it can run at any time after
// build() and needs no record of what changed.
void ArchiveImportScreen::render() {
    const ArchiveImportState& state = controller_->state();
    const ColorScheme& scheme = installedColorScheme();
    fileNotice_->setVisible(state.fileName.has_value());
    fileNotice_->setMessage(state.fileName.value_or(QString()));
    errorNotice_->setVisible(state.errorText.has_value());
    errorNotice_->setMessage(state.errorText.value_or(QString()));

    choose_->setText(state.fileName ? ArchiveImportTexts::chooseDifferentFile()
                                    : ArchiveImportTexts::chooseArchive());
    choose_->setIcon(state.picking ? progressRingIcon(scheme.onSecondaryContainer)
                                   : materialIcon(u"folder_open", scheme.onSecondaryContainer));
    choose_->setEnabled(controller_->canChooseFile());
    import_->setText(state.importing ? ArchiveImportTexts::importing() : ArchiveImportTexts::importArchive());
    import_->setIcon(state.importing ? progressRingIcon(scheme.onPrimary)
                                     : materialIcon(u"download", scheme.onPrimary));
    import_->setEnabled(controller_->canImport());
    if (QPushButton* action = empty_->actionButton()) action->setEnabled(controller_->canChooseFile());

    // The cast gives both branches the common type QWidget*, which the conditional operator would
    // not find between two unrelated widget classes.
    body_->setCurrentWidget(state.preview ? static_cast<QWidget*>(scroll_) : empty_);
    // `changed` arrives before `previewChanged`, so a first preview can be in the state while its
    // cards do not exist yet.
    if (existing_) {
        existing_->showMode(state.duplicateMode);
        existing_->setEnabled(controller_->canChangeChoices());
    }
    if (sections_) {
        sections_->showSections(controller_->availableSections(), state.selectedSections);
        sections_->setEnabled(controller_->canChangeChoices());
    }
}

void ArchiveImportScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Several language events before the timer fires lead to one rebuild.
    if (event->type() != QEvent::LanguageChange || rebuildQueued_) return;
    // The event goes on to the children after this: they are rebuilt once it has passed.
    rebuildQueued_ = true;
    // With `this` as context the call is dropped if the page is destroyed first. The flag is
    // cleared before build(), so a later language change can queue again.
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        build();
    });
}

// Accepts exactly one local file whose name ends in an extension of this page's kind, in any case:
// "Term.KFRM" passes on the forms page. Only the name is judged here; the contents are checked
// after takeFile().
std::optional<QString> ArchiveImportScreen::droppedFile(const QMimeData* data) const {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return std::nullopt;
    const QString path = data->urls().first().toLocalFile();
    for (const QString& extension : saveExtensions(controller_->kind()))
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)) return path;
    return std::nullopt;
}

void ArchiveImportScreen::dragEnterEvent(QDragEnterEvent* event) {
    if (controller_->canChooseFile() && droppedFile(event->mimeData())) event->acceptProposedAction();
}

// Tests again what dragEnterEvent() tested, because a check or import may have begun while the
// file was held over the page.
void ArchiveImportScreen::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path || !controller_->canChooseFile()) return;
    event->acceptProposedAction();
    // The file is passed by value, so the coroutine keeps its own copy after this event has
    // returned.
    controller_->takeFile({QFileInfo(*path).fileName(), *path, std::nullopt});
}

}  // namespace sk
