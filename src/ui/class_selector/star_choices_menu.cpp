/*
 * Fans one page of options out on an arc, animates it and reports at most one pick. buildPage()
 * makes the buttons and their angles, step() reads the clock to see how far the opening and any
 * page turn have come, and layoutSquares() places the buttons. The ticker only prompts a redraw,
 * so a late frame skips ahead instead of slowing the motion. squares_ and angles_ share their
 * indexes, as do leaving_ and leavingAngles_, which hold the old page during a turn. A pick,
 * Escape and a press outside the squares all end in close().
 */
#include "ui/class_selector/star_choices_menu.h"

#include "core/time/clock.h"
#include "ui/class_selector/star_choice_square_button.h"
#include "ui/class_selector/star_choice_texts.h"
#include "ui/theme/theme_installer.h"

#include <QEasingCurve>
#include <QKeyEvent>

#include <algorithm>

namespace sk {
namespace {

constexpr double kStarMenuAnimationMs = 220;
// The share of the menu's width a page slides while turning: 12.6 px for a box 210 px wide.
constexpr double kPageSlideShare = 0.06;

// Gives 0.5 at 110 ms. The clamp holds the end state after the run and the start state if the
// clock steps back.
double clampedProgress(double elapsedMs) { return std::clamp(elapsedMs / kStarMenuAnimationMs, 0.0, 1.0); }

}  // namespace

// The initialisers depend on the declaration order of the members: pageCount_ reads options_, and
// page_ and geometry_ read pageCount_. The inner max keeps the clamp's range valid with no pages
// at all.
StarChoicesMenu::StarChoicesMenu(QWidget* window, const QRectF& anchorRect, Options options,
                                 const AnimationSeams& seams)
    : QWidget(window, Qt::Popup | Qt::FramelessWindowHint),
      options_(std::move(options)),
      pageCount_(starChoicesMenuPageCount(int(options_.options.size()), options_.showAllOptions)),
      page_(std::clamp(options_.initialPage, 0, std::max(0, pageCount_ - 1))),
      geometry_(StarChoicesMenuGeometry::from(pageCount_, window->size(), options_.showAllOptions, anchorRect)),
      clock_(seams.clock),
      ticker_(seams.makeTicker()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    // Rounds outwards, so a fractional box loses nothing at its edges. The popup is a top-level
    // window and needs global coordinates.
    const QRect box = geometry_.box.toAlignedRect();
    setGeometry(QRect(window->mapToGlobal(box.topLeft()), box.size()));
    openedMicros_ = clock_->now().microsecondsSinceEpoch();
    connect(ticker_.get(), &FrameTicker::frame, this, &StarChoicesMenu::step);
    buildPage(page_, 0);
    // Places the first frame by hand, so the squares start transparent at the cell's centre and
    // not wherever Qt puts new children.
    step();
    ticker_->start();
}

StarChoicesMenu::~StarChoicesMenu() = default;

QStringList StarChoicesMenu::squareKeys() const {
    QStringList keys;
    for (const StarChoicesMenuItem& item : starChoicesMenuPageItems(options_.options, page_, pageCount_)) keys << item.key;
    return keys;
}

void StarChoicesMenu::showNextPage() {
    if (pageCount_ > 1) turnTo((page_ + 1) % pageCount_, true);
}

// Drops the old buttons from squares_ without deleting them, so a caller replacing a page must
// first move them to leaving_, as turnTo() does.
void StarChoicesMenu::buildPage(int page, int focusIndex) {
    page_ = page;
    squares_.clear();
    angles_.clear();
    const ColorScheme scheme = installedColorScheme();
    for (const StarChoicesMenuItem& item : starChoicesMenuPageItems(options_.options, page, pageCount_)) {
        auto* square = new StarChoiceSquareButton(false, this);
        if (item.optionIndex) {
            const ClassSelectorStarChoiceOption& option = options_.options[*item.optionIndex];
            square->setLook({option.symbol, false, starChoiceBorderColor(option, scheme),
                             options_.selectedValue == option.id, false, false});
            square->setAccessibleName(StarChoiceTexts::selectedLabel(option.value));
            square->setToolTip(StarChoiceTexts::displayValue(option.value));
            const QString id = option.id;
            connect(square, &QAbstractButton::clicked, this, [this, id] {
                // The menu outlives close() until its deferred deletion, so a second click could
                // still arrive. The flag keeps it to one pick.
                if (reported_) return;
                reported_ = true;
                Q_EMIT picked(id);
                close();
            });
        } else {
            square->setLook({QStringLiteral("%1/%2").arg(page + 1).arg(pageCount_), false, scheme.primary, false, false,
                             false});
            square->setAccessibleName(StarChoiceTexts::pagerLabel(page + 1, pageCount_));
            square->setToolTip(StarChoiceTexts::pagerTooltip(page + 1, pageCount_));
            connect(square, &QAbstractButton::clicked, this, &StarChoicesMenu::showNextPage);
        }
        squares_.append(square);
        angles_.append(item.angleDegrees);
        square->show();
    }
    // During construction the menu is still hidden, and showEvent() chooses the focus instead.
    if (isVisible()) focusSquare(focusIndex);
}

void StarChoicesMenu::turnTo(int page, bool focusPager) {
    // A turn begun during another drops the page still leaving, so at most two pages exist. A
    // clicked pager is in squares_ at this point: it moves to leaving_ and is not deleted inside
    // its own signal.
    qDeleteAll(leaving_);
    leaving_ = squares_;
    leavingAngles_ = angles_;
    // The old squares stay visible while they fade, but must take neither focus nor clicks.
    for (StarChoiceSquareButton* square : leaving_) {
        square->setFocusPolicy(Qt::NoFocus);
        square->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    buildPage(page, 0);
    // The pager is last on its page, so keeping the focus there lets repeated presses of Enter
    // leaf through the pages.
    if (focusPager) focusSquare(int(squares_.size()) - 1);
    for (StarChoiceSquareButton* square : leaving_) square->clearFocus();
    pageTurnMicros_ = clock_->now().microsecondsSinceEpoch();
    step();
    ticker_->start();
}

double StarChoicesMenu::elapsedMs(qint64 sinceMicros) const {
    return double(clock_->now().microsecondsSinceEpoch() - sinceMicros) / 1000.0;
}

void StarChoicesMenu::step() {
    const double opening = clampedProgress(elapsedMs(openedMicros_));
    double slideIn = 0, fadeIn = 1, slideOut = 0, fadeOut = 0;
    bool turning = false;
    if (pageTurnMicros_) {
        const double turned = clampedProgress(elapsedMs(*pageTurnMicros_));
        const double in = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(turned);
        // Halfway through the turn `in` is 0.875 and `out` 0.125: the new page has an eighth of
        // its slide left, while the old one has done seven eighths of its own, to the right.
        const double out = QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - turned);
        const double travel = kPageSlideShare * width();
        slideIn = travel * (1 - in), fadeIn = in;
        slideOut = travel * (1 - out), fadeOut = out;
        turning = turned < 1;
        if (!turning) {
            qDeleteAll(leaving_);
            leaving_.clear();
            leavingAngles_.clear();
            pageTurnMicros_.reset();
        }
    }
    const double spring = QEasingCurve(QEasingCurve::OutBack).valueForProgress(opening);
    openProgress_ = spring;
    layoutSquares(squares_, angles_, slideIn, fadeIn);
    layoutSquares(leaving_, leavingAngles_, slideOut, fadeOut);
    // Stops only after the layout above has applied the final values, and only when neither
    // animation is running.
    if (opening >= 1 && !turning) ticker_->stop();
}

void StarChoicesMenu::layoutSquares(const QList<StarChoiceSquareButton*>& squares, const QList<double>& angles,
                                    double slide, double fade) {
    // The position uses the raw spring value and overshoots the arc, while size and opacity stop
    // at their full values. At 0.5 the scale is 0.94 and the opacity 0.75 before the page fade.
    const double grown = std::clamp(openProgress_, 0.0, 1.0);
    const double scale = 0.88 + 0.12 * grown;
    const double opacity = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(grown) * fade;
    for (int i = 0; i < squares.size(); ++i) {
        const QPointF at = starChoiceSquarePosition(geometry_, angles[i], openProgress_) + QPointF(slide, 0);
        squares[i]->move(at.toPoint());
        squares[i]->setAnimationFrame(scale, opacity);
    }
}

void StarChoicesMenu::focusSquare(int index) {
    if (squares_.isEmpty()) return;
    // The clamp makes the arrow keys stop at the ends of the arc instead of wrapping.
    squares_[std::clamp(index, 0, int(squares_.size()) - 1)]->setFocus(Qt::TabFocusReason);
}

int StarChoicesMenu::focusedIndex() const {
    for (int i = 0; i < squares_.size(); ++i)
        if (squares_[i]->hasFocus()) return i;
    return -1;
}

void StarChoicesMenu::moveFocusBy(int step) {
    const int current = focusedIndex();
    focusSquare(current < 0 ? 0 : current + step);
}

void StarChoicesMenu::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: moveFocusBy(-1); return;
    case Qt::Key_Down:
    case Qt::Key_Right: moveFocusBy(1); return;
    case Qt::Key_Home: focusSquare(0); return;
    case Qt::Key_End: focusSquare(int(squares_.size()) - 1); return;
    case Qt::Key_PageDown:
        if (pageCount_ > 1) turnTo((page_ + 1) % pageCount_, false);
        return;
    case Qt::Key_PageUp:
        // Adding pageCount_ first keeps the remainder from going negative: from page 0 of 3 this
        // gives 2.
        if (pageCount_ > 1) turnTo((page_ + pageCount_ - 1) % pageCount_, false);
        return;
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(event);
    }
}

// Squares take their own presses: a press that reaches the menu is outside them.
void StarChoicesMenu::mousePressEvent(QMouseEvent*) { close(); }

void StarChoicesMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // When the chosen option is on another page, or there is none, the first square takes the
    // focus.
    const auto chosen = std::find_if(squares_.begin(), squares_.end(),
                                     [](const StarChoiceSquareButton* square) { return square->look().selected; });
    focusSquare(chosen == squares_.end() ? 0 : int(chosen - squares_.begin()));
}

void StarChoicesMenu::closeEvent(QCloseEvent* event) {
    ticker_->stop();
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

}  // namespace sk
