/*
 * Shows a heading, an explaining line and a capped list of class tiles. `show` cuts the classes to
 * the limit, compares them with those on display and replaces the tiles if they differ. A click
 * leaves as `opened` with the tile's route, and the owner does the navigation.
 */
#include "features/home/home_notes_fallback.h"

#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/text/wrapped_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace sk {

HomeNotesClassFallback::HomeNotesClassFallback(std::size_t maxRows, bool rowsShareHeight, QWidget* parent)
    : QWidget(parent), maxRows_(maxRows), rowsShareHeight_(rowsShareHeight) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    title_ = new WrappedLabel;
    title_->setFont(sizedFont(font(), 13, QFont::Bold));
    message_ = new WrappedLabel;
    restyle();
    rows_ = new QWidget;
    auto* rows = new QVBoxLayout(rows_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    column->addWidget(title_);
    column->addWidget(message_);
    column->addWidget(rows_, rowsShareHeight_ ? 1 : 0);
    if (!rowsShareHeight_) column->addStretch(1);
}

void HomeNotesClassFallback::show(const std::vector<HomeListRow>& classes) {
    // The texts are set before the early return below, so a new language reaches them even when
    // the rows are the same.
    title_->setText(HomeTexts::notesFallbackTitle());
    message_->setText(HomeTexts::notesFallbackMessage());
    // The smaller number keeps the end inside the vector: with a limit of 5, 3 classes give 3 rows
    // and 8 give 5.
    const std::vector<HomeListRow> wanted(classes.begin(), classes.begin() + std::ptrdiff_t(std::min(maxRows_, classes.size())));
    if (wanted == shown_) return;
    shown_ = wanted;
    QLayout* rows = rows_->layout();
    // `takeAt` hands over the item without deleting its widget, so both are deleted here, the
    // widget first because it is reached through the item.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const HomeListRow& row : shown_) {
        auto* tile = new HomePreviewTile(row);
        if (rowsShareHeight_) tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // The route is copied into the handler, as `row` refers into `shown_`, which a later
        // `show` replaces.
        connect(tile, &HomePreviewTile::clicked, this, [this, route = row.route] { Q_EMIT opened(route); });
        rows->addWidget(tile);
    }
}

void HomeNotesClassFallback::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) restyle();
}

// The line's own colour is set on it, so a new theme's palette does not reach it by itself.
void HomeNotesClassFallback::restyle() { setTextColour(*message_, installedColorScheme().onSurfaceVariant); }

std::vector<HomeListRow> HomeNotesClassFallback::rows() const {
    std::vector<HomeListRow> shown;
    // Read from the tiles themselves and not from `shown_`, so the answer is what is really on
    // display.
    for (const HomePreviewTile* tile : rows_->findChildren<HomePreviewTile*>()) shown.push_back(tile->row());
    return shown;
}

}  // namespace sk
