/*
 * Hosts one level widget at a time in a column below the path bar, with the import button floating
 * over it. The records folder decides what is shown: its changed signal runs showLevel(), which
 * keeps the present widget while it still fits the state and replaces it otherwise. A change of
 * the record lists reaches just showImportButton(), which counts both lists afresh. The path bar,
 * the column and the button must exist before the first showLevel(), which uses all three.
 */
#include "features/records/records_screen.h"

#include "features/records/record_folder_level_view.h"
#include "features/records/record_path_bar.h"
#include "features/records/records_root_view.h"
#include "features/records/records_texts.h"
#include "features/records/widgets/record_import_sheet.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/records_browser_sources.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace sk {

RecordsScreen::RecordsScreen(std::unique_ptr<RecordsBrowserSources> sources, RecordsScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pathBar_ = new RecordPathBar(sources_->folder(), this);
    column->addWidget(pathBar_);

    // The button is left out of the column so that it can float over the level; showImportButton()
    // sizes and places it by hand.
    import_ = new QPushButton(this);
    applyButtonRole(*import_, ButtonRole::filled);
    import_->setMinimumHeight(48);
    connect(import_, &QPushButton::clicked, this, &RecordsScreen::importRecords);

    auto* up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(up, &QShortcut::activated, this, [this] { sources_->folder().goBack(); });
    connect(&sources_->folder(), &ProviderState::changed, this, [this] { showLevel(); });
    connect(sources_.get(), &RecordsBrowserSources::listsChanged, this, &RecordsScreen::showImportButton);
    showLevel();
    retranslate();
}

RecordsScreen::~RecordsScreen() = default;

RecordsRootView* RecordsScreen::rootView() const { return qobject_cast<RecordsRootView*>(level_); }

RecordFolderLevelView* RecordsScreen::folderView() const { return qobject_cast<RecordFolderLevelView*>(level_); }

void RecordsScreen::showLevel(bool anew) {
    const RecordFolderState& state = sources_->folder().state();
    // A folder view is bound to the state it was made with, so an equal state needs no work and
    // any difference needs a new view. For the root view the location alone decides.
    if (auto* shown = folderView(); !anew && shown && shown->folderState() == state) return;
    if (!anew && rootView() && state.location == RecordLocation::root) return;
    // Read before the old level is hidden, because hiding a widget takes the focus away from it.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    if (level_) {
        // Later: the old level may be the one whose row was just opened.
        level_->hide();
        level_->deleteLater();
    }
    const auto importRecords = [this] { this->importRecords(); };
    if (state.location == RecordLocation::root) {
        level_ = new RecordsRootView(*sources_, seams_, importRecords, this);
    } else {
        level_ = new RecordFolderLevelView(state, *sources_, seams_, importRecords, this);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(level_, 1);
    level_->show();
    pathBar_->setVisible(state.location != RecordLocation::root);
    pathBar_->showPath();
    if (hadFocus) level_->setFocus(Qt::OtherFocusReason);
    // The new level is stacked above its older siblings and would cover the button, so the button
    // is raised again.
    showImportButton();
}

void RecordsScreen::showImportButton() {
    // A list that is still loading or has failed without data counts as 0. With 0 saved and 3
    // imported records the button shows, but at the root only.
    const auto count = [](const AsyncValue<SavedRecordList>& records) {
        return records.hasData() ? records.data().size() : 0;
    };
    const bool any = count(sources_->manualRecords()) > 0 || count(sources_->importedRecords()) > 0;
    import_->setVisible(sources_->folder().state().location == RecordLocation::root && any);
    import_->adjustSize();
    // Keeps 24 pixels to the right and bottom edges: in a screen of 800 by 600 a button of 160 by
    // 48 goes to x 616, y 528.
    import_->move(width() - import_->width() - 24, height() - import_->height() - 24);
    import_->raise();
}

void RecordsScreen::importRecords() {
    if (!seams_.imports) return;
    RecordImportSheet::show({*seams_.imports, seams_.view.desktop, seams_.notifications}, this);
}

void RecordsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showImportButton();
}

void RecordsScreen::retranslate() {
    import_->setText(RecordsTexts::tr("Import Records"));
    import_->setIcon(materialIcon(u"upload", installedColorScheme().onPrimary));
    showImportButton();
}

void RecordsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    // The list frame takes its search hint once: a level in the new language is made afresh.
    if (event->type() == QEvent::LanguageChange) showLevel(true);
    QWidget::changeEvent(event);
}

}  // namespace sk
