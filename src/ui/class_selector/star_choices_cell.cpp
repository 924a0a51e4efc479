/*
 * Draws the chosen option as one square and opens the radial menu from it. Changes of value,
 * options, language or palette go through refresh(), which recomputes the square's look, texts,
 * cursor and enabled state together. A pick is only passed on as a signal: the cell keeps showing
 * the old value until setValue() is called.
 */
#include "ui/class_selector/star_choices_cell.h"

#include "ui/class_selector/star_choice_square.h"
#include "ui/class_selector/star_choice_square_button.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace sk {

StarChoicesCell::StarChoicesCell(Options options, QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent), options_(std::move(options)), seams_(seams),
      square_(new StarChoiceSquareButton(options_.fullWidth, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(square_);
    setFocusProxy(square_);
    setSizePolicy(options_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(square_, &QAbstractButton::clicked, this, &StarChoicesCell::openMenu);
    refresh();
}

StarChoicesCell::~StarChoicesCell() {
    // The menu is a child of the window, not of the cell, so it has to be closed here. square_
    // still exists at this point, which the closed() handler needs.
    if (menu_) menu_->close();
}

StarChoicesMenu* StarChoicesCell::menu() const { return menu_; }

void StarChoicesCell::setValue(const std::optional<QString>& value) {
    if (value == options_.value) return;
    options_.value = value;
    refresh();
}

void StarChoicesCell::setOptions(const QList<ClassSelectorStarChoiceOption>& options) {
    options_.options = options;
    refresh();
}

void StarChoicesCell::refresh() {
    const StarChoicesCellFace face =
        starChoicesCellFace(options_.options, options_.value, options_.emptyOutlineColorValue, installedColorScheme());
    square_->setLook(face.look);
    square_->setToolTip(face.tooltip);
    square_->setAccessibleName(face.accessibleLabel);
    square_->setEnabled(face.enabled);
    square_->setCursor(face.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StarChoicesCell::openMenu() {
    if (menu_ || options_.options.isEmpty() || !square_->isVisible()) return;
    QWidget* window = this->window();
    // The menu measures its room in window coordinates, hence the mapping from the square's own.
    const QRectF anchor(square_->mapTo(window, QPoint(0, 0)), square_->size());
    StarChoicesMenu::Options menuOptions{
        options_.options, options_.value, options_.showAllOptions,
        starChoicesMenuInitialPage(options_.options, options_.value, options_.showAllOptions,
                                   options_.openOnSelectedPage)};
    menu_ = new StarChoicesMenu(window, anchor, std::move(menuOptions), seams_);
    connect(menu_, &StarChoicesMenu::picked, this, &StarChoicesCell::picked);
    // closed() arrives before the menu's deferred deletion. Clearing menu_ now, instead of waiting
    // for the QPointer, lets openMenu() open a new menu straight away.
    connect(menu_, &StarChoicesMenu::closed, this, [this] {
        menu_ = nullptr;
        if (square_->isVisible()) square_->setFocus(Qt::PopupFocusReason);
    });
    menu_->show();
}

void StarChoicesCell::keyPressEvent(QKeyEvent* event) {
    // The focus sits on square_ through the focus proxy, so F4 gets here only after the square has
    // left it unhandled.
    if (event->key() == Qt::Key_F4 && square_->isEnabled()) {
        openMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StarChoicesCell::changeEvent(QEvent* event) {
    // The face holds translated texts and scheme colours as they were at the last refresh(), so
    // both have to be fetched again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace sk
