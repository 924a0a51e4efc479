/*
 * Keeps a record's page in step with its controller. Drawer and preview toggles go to the
 * controller, its changed signal comes back to showState(), and that method decides what to redo:
 * the column only for a different record, the floating button and app bar on every call. The
 * pointers into the column (title_, form_, strip_) are renewed together in rebuildColumn(), and
 * shown_ holds the copy of the record that the sheets and drawer actions start from. Questions and
 * the PDF preview hold their caller until they close, so the record can change while such a call
 * is still waiting.
 */
#include "features/records/saved_record_detail_content.h"

#include "features/records/record_path_bar.h"
#include "features/records/record_pdf_preview_sheet.h"
#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_detail_texts.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "features/records/widgets/record_export_sheet.h"
#include "state/records/saved_record_readiness.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/theme/button_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/decor/form_background_body.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kRecordTitlePixelSize = 22;
constexpr int kFloatingMargin = 16;

void dressStripButton(QPushButton& button, ButtonRole role, QStringView icon) {
    applyButtonRole(button, role);
    button.setIcon(materialIcon(icon, buttonRoleForeground(role)));
}

}  // namespace

// preview_ takes its renderer from the member seams_, because the parameter has already been moved
// from; this relies on seams_ being declared before preview_.
SavedRecordDetailContent::SavedRecordDetailContent(SavedRecordDetailController& controller,
                                                   SavedRecordDetailContentSeams seams, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      seams_(std::move(seams)),
      preview_(std::make_unique<SavedRecordPdfPreviewController>(seams_.render)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar gets callbacks rather than a list, so it reads the segments from the controller's
    // current state when it asks for them.
    pathBar_ = new RecordPathBar([this] { return controller_.state().pathSegments; },
                                 [this](std::size_t index) { controller_.openPathSegment(index); }, this);
    outer->addWidget(pathBar_);
    column_ = new QWidget;
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(12, 0, 12, 0);
    columnLayout_->setSpacing(12);
    auto* scroll = new AppSilkySingleChildScrollView(column_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);  // the scroll area turned it on
    background_ = new FormBackgroundBody(scroll, this);
    outer->addWidget(background_, 1);

    // The floating button and the drawer are children of the page outside its layout, so that they
    // can lie over the form. Nothing but placeOverlays() gives them a position.
    floating_ = new QPushButton(this);
    floating_->setObjectName(QStringLiteral("SavedRecordFloatingExport"));
    floating_->setAutoDefault(false);
    connect(floating_, &QPushButton::clicked, this, &SavedRecordDetailContent::showPdfPreview);

    drawer_ = new SavedRecordDetailsDrawer(seams_.notes, this);
    drawer_->hide();
    connect(drawer_, &SavedRecordDetailsDrawer::closeRequested, this, [this] { controller_.setDrawerOpen(false); });
    connect(drawer_, &SavedRecordDetailsDrawer::triggered, this, &SavedRecordDetailContent::runDrawerAction);
    // *this goes in as the asker of questions: an action that needs an answer comes back through
    // confirm().
    actions_ = new SavedRecordDetailsActions({seams_.records, seams_.reconstruction, seams_.notifications,
                                              seams_.createdClassNotice, *this,
                                              [this](const QString& route) { controller_.navigate(route); }},
                                             this);
    appBar_ = new DeferredAppBarActions(
        seams_.appBar, controller_.routePath(),
        [this]() -> std::optional<ShellAppBarActions> {
            ShellAppBarButtonConfig info;
            info.type = ShellAppBarButtonType::text;
            info.label = SavedRecordDetailTexts::info();
            info.isTonal = true;
            // The action is handed to a registry that outlives the page, so it holds a guarded
            // pointer and does nothing once the page is gone.
            QPointer<SavedRecordDetailContent> self(this);
            info.onPressed = makeShellAppBarAction([self] {
                if (self) self->controller_.toggleDrawer();
            });
            ShellAppBarActions actions;
            actions.primary = info;
            return actions;
        },
        this);
    connect(&controller_, &SavedRecordDetailController::changed, this, &SavedRecordDetailContent::showState);
    retranslate();
    // The controller worked out its first state in its own constructor, before the connection
    // above existed, so that state has to be fetched here. It comes last because showState() uses
    // the overlays and appBar_.
    showState();
}

// Defined here, where the preview controller is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
SavedRecordDetailContent::~SavedRecordDetailContent() = default;

QList<QPushButton*> SavedRecordDetailContent::stripButtons() const { return strip_; }

RecordPdfPreviewSheet* SavedRecordDetailContent::openPreviewSheet() const { return sheet_; }

void SavedRecordDetailContent::showState() {
    const SavedRecordDetailState& state = controller_.state();
    // A state without a record (loading, error, leaving) keeps the last column and shown_ as they
    // are. An equal record is skipped too, so toggling the drawer does not rebuild the form.
    if (state.record && state.record != shown_) {
        shown_ = state.record;
        pathBar_->showPath();
        rebuildColumn();
        drawer_->showRecord(*shown_, controller_.transitTables());
    }
    floating_->setEnabled(state.pdfReady);
    const bool previewOpen = state.previewOpen;
    // The icon is drawn in a given colour, so the disabled look has to be chosen here along with
    // the enabled one.
    const QColor foreground = state.pdfReady ? installedColorScheme().onPrimaryContainer
                                             : withOpacity(installedColorScheme().onSurface, 0.42);
    floating_->setIcon(materialIcon(previewOpen ? u"share" : u"picture_as_pdf", foreground));
    // Acts only when the state and the drawer disagree. Otherwise each unrelated change, such as
    // pdfReady, would move the keyboard focus again.
    if (state.drawerOpen && !drawer_->isVisible()) {
        placeOverlays();
        drawer_->show();
        drawer_->setFocus(Qt::OtherFocusReason);
    } else if (!state.drawerOpen && drawer_->isVisible()) {
        drawer_->hide();
        floating_->setFocus(Qt::OtherFocusReason);
    }
    syncAppBar();
}

void SavedRecordDetailContent::rebuildColumn() {
    // takeAt() hands over the layout item but not its widget, so both need deleting; spacers and
    // the stretch have no widget. deleteLater() lets a call that came from one of these widgets
    // finish first.
    while (QLayoutItem* item = columnLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // The old buttons still exist until the event loop deletes them. Clearing the list keeps
    // retranslate() off them, and form_ stays null if the record has no fields.
    strip_.clear();
    form_ = nullptr;
    const SavedRecord& record = *shown_;
    // Each end of the gradient is optional by itself; the cast keeps the low 32 bits of the stored
    // value.
    background_->setColors(
        record.templateSnapshot.backgroundStartColorValue
            ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*record.templateSnapshot.backgroundStartColorValue))
            : std::nullopt,
        record.templateSnapshot.backgroundEndColorValue
            ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*record.templateSnapshot.backgroundEndColorValue))
            : std::nullopt);

    title_ = new QLabel(record.templateSnapshot.title);
    title_->setObjectName(QStringLiteral("SavedRecordTitle"));
    title_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(kRecordTitlePixelSize);
    title_->setFont(titleFont);
    title_->setContentsMargins(0, 8, 0, 0);
    // Shown at a window width of 599, hidden at 600; resizeEvent() applies the same test
    // afterwards.
    title_->setVisible(window()->width() < kNarrowWidth);
    columnLayout_->addSpacing(8);
    columnLayout_->addWidget(title_);
    // A record without form fields gets the empty state alone: no strips, so strip_ stays empty
    // and form_ null.
    if (savedRecordFormFields(record).isEmpty()) {
        EmptyState::Options options;
        options.materialIcon = QStringLiteral("description");
        options.title = SavedRecordDetailTexts::recordNotFound();
        columnLayout_->addWidget(new EmptyState(options));
    } else {
        // Called once above and once below the form, which leaves four buttons in strip_: export,
        // preview, export, preview.
        columnLayout_->addWidget(actionStrip());
        form_ = new SavedRecordFormBody(record, seams_.form);
        columnLayout_->addWidget(form_);
        columnLayout_->addWidget(actionStrip());
    }
    // Room under the last card for the floating button.
    columnLayout_->addSpacing(88);
    columnLayout_->addStretch(1);
    // The strip buttons were made without text; this gives them their labels.
    retranslate();
}

QWidget* SavedRecordDetailContent::actionStrip() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* exportButton = new QPushButton(row);
    exportButton->setObjectName(QStringLiteral("SavedRecordStripExport"));
    dressStripButton(*exportButton, ButtonRole::filled, u"share");
    auto* previewButton = new QPushButton(row);
    previewButton->setObjectName(QStringLiteral("SavedRecordStripPreview"));
    dressStripButton(*previewButton, ButtonRole::tonal, u"picture_as_pdf");
    // With autoDefault on, Enter presses the focused button just as Space does; outside a dialog
    // Qt leaves it off.
    for (QPushButton* button : {exportButton, previewButton}) button->setAutoDefault(true);
    layout->addWidget(exportButton);
    layout->addStretch(1);
    layout->addWidget(previewButton);
    connect(exportButton, &QPushButton::clicked, this, &SavedRecordDetailContent::showExportSheet);
    connect(previewButton, &QPushButton::clicked, this, &SavedRecordDetailContent::showPdfPreview);
    // retranslate() tells the buttons apart by position, so export must go in before preview.
    strip_ << exportButton << previewButton;
    return new ContentCard(row);
}

void SavedRecordDetailContent::showPdfPreview() {
    // A sheet_ that is set means an earlier call is still waiting in runModal(); a second preview
    // is not opened over it.
    if (!isVisible() || !shown_ || sheet_) return;
    QPointer<SavedRecordDetailContent> self(this);
    controller_.setPreviewOpen(true);
    preview_->open(*shown_);
    DesktopSeam& desktop = seams_.desktop;
    // The sheet's own export request returns to showExportSheet(), which finds sheet_ set and
    // opens over the preview.
    sheet_ = new RecordPdfPreviewSheet(*preview_, [self] {
        if (self) self->showExportSheet();
    }, this);
    desktop.runModal(*sheet_);
    // The window may have gone while the sheet was open, and the sheet with it.
    delete sheet_.data();
    if (!self) return;
    preview_->close();
    controller_.setPreviewOpen(false);
}

void SavedRecordDetailContent::showExportSheet() {
    if (!shown_) return;
    // While the preview is open it is the modal window, so the export sheet must belong to it
    // rather than to the page behind.
    QWidget* host = sheet_ ? static_cast<QWidget*>(sheet_.data()) : this;
    RecordExportSheet::show(host, {*shown_}, {seams_.exports, seams_.desktop});
}

// Places both overlays from the current page size, so it has to run after each change of size or
// label. On an 800 by 600 page, a button hint of 100 by 40 grows to 120 by 48 and lands at x = 800
// - 120 - 16 = 664, y = 600 - 48 - 16 = 536.
void SavedRecordDetailContent::placeOverlays() {
    floating_->adjustSize();
    const QSize size = floating_->sizeHint().expandedTo(QSize(120, 48));
    floating_->setGeometry(width() - size.width() - kFloatingMargin, height() - size.height() - kFloatingMargin,
                           size.width(), size.height());
    floating_->raise();
    const int top = pathBar_->height();
    // The drawer never gets wider than the page: a hint of 400 on a page of 360 gives 360,
    // starting at x = 0.
    const int drawerWidth = std::min(drawer_->sizeHint().width(), width());
    drawer_->setGeometry(width() - drawerWidth, top, drawerWidth, height() - top);
    // Raised after the floating button, so an open drawer covers it.
    drawer_->raise();
}

void SavedRecordDetailContent::runDrawerAction(SavedRecordDetailsDrawer::Action action) {
    if (!shown_) return;
    using Action = SavedRecordDetailsDrawer::Action;
    // The drawer closes before the action shows or changes anything.
    const SavedRecord record = *shown_;
    // This reaches showState() before it returns, and a question asked later may outlast the shown
    // record. The actions therefore use the copy taken above, while the preview and export sheets
    // read shown_ when they open.
    controller_.setDrawerOpen(false);
    switch (action) {
        case Action::edit: actions_->editRecord(record); return;
        case Action::reuse:
            actions_->logReuseTapped(record);
            // Returns without waiting for the flow, which receives the page as a guarded pointer.
            seams_.reuseInForm(this, record);
            return;
        case Action::createForm: actions_->createForm(record); return;
        case Action::createClass: actions_->createClass(record); return;
        case Action::pdfPreview: showPdfPreview(); return;
        case Action::exportRecord: showExportSheet(); return;
        case Action::toggleArchived: actions_->toggleArchived(record); return;
        case Action::remove: actions_->remove(record); return;
    }
}

// Gives true only if the user accepted and the page still exists; a hidden page counts as a
// refusal without asking.
bool SavedRecordDetailContent::confirm(const QString& title, const QString& message, const QString& confirmLabel,
                                       bool destructive) {
    if (!isVisible()) return false;
    // The page may go while the question is open (the window closed): the dialog goes with it.
    QPointer<SavedRecordDetailContent> self(this);
    DesktopSeam& desktop = seams_.desktop;
    // The dialog is a child of the page and may be destroyed with it. The guarded pointer is then
    // null, and deleting null does nothing.
    QPointer<QuestionDialog> dialog = new QuestionDialog({title, message, SavedRecordDetailTexts::cancel(), confirmLabel}, this);
    if (destructive) applyButtonRole(*dialog->confirmButton(), ButtonRole::danger);
    const int answer = desktop.runModal(*dialog);
    delete dialog.data();
    return self && answer == QDialog::Accepted;
}

// The key is constant because the "Info" button does not depend on the state; a new label or
// palette needs forget() first, as in changeEvent().
void SavedRecordDetailContent::syncAppBar() { appBar_->sync(QStringLiteral("info")); }

// Renews colours as well as texts, so it serves language changes, palette changes and freshly
// built strips alike.
void SavedRecordDetailContent::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    ButtonLook floating = roleButtonLook(u"floating", scheme, false);
    floating.border = floating.disabledBorder = Qt::transparent;
    floating.focusRing = scheme.primary;
    floating.radius = 16;
    floating.inset = {20, 0};
    setButtonLook(*floating_, floating);
    setFontWeight(*floating_, QFont::DemiBold);
    floating_->setText(SavedRecordDetailTexts::exportLabel());
    floating_->setToolTip(SavedRecordDetailTexts::exportLabel());
    // Even positions are export buttons, odd ones preview buttons, in the order actionStrip() adds
    // them.
    for (qsizetype i = 0; i < strip_.size(); ++i)
        strip_[i]->setText(i % 2 == 0 ? SavedRecordDetailTexts::exportLabel() : SavedRecordDetailTexts::pdfPreview());
    // A new label changes the button's size hint, and with it the position counted from the right
    // edge.
    placeOverlays();
}

void SavedRecordDetailContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Narrow is the window's width, whatever the side panel leaves of it to the page.
    if (title_) title_->setVisible(window()->width() < kNarrowWidth);
    placeOverlays();
}

void SavedRecordDetailContent::changeEvent(QEvent* event) {
    // The floating button's icon carries its old colour; showState() draws it again from the
    // installed scheme.
    if (event->type() == QEvent::PaletteChange) showState();
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        retranslate();
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
