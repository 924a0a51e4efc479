/*
 * Shows the featured area of the home page: a carousel of two cards, one with notes and one with
 * an image panel, above arrows and animated page dots. The carousel makes a card when its page is
 * first shown or asked for, and emits cardMade() once it is in place. Arrows and swipes just emit
 * pageChosen(); the page turns when showPage() is called. While there are notes, their card floats
 * a header, a scrim and a pill bar above them, and HomePanelChrome, told of hover, presses and
 * focus, decides how visible these are.
 */
#include "features/home/home_featured.h"

#include "core/time/clock.h"
#include "features/home/home_featured_notes.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/cards/content_card.h"
#include "ui/cards/content_card_decoration.h"
#include "ui/theme/box_look.h"
#include "ui/theme/widget_palette.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/sliding_pager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainterPath>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sk {
namespace {

// The current page's dot is a pill 22 wide, the others are circles of 8. The gap lies on both
// sides of a dot, so two neighbours stand 8 apart.
constexpr int kHomeDotHeight = 8;
constexpr int kHomeDotWide = 22;
constexpr int kHomeDotGap = 4;

// The arrow comes without icon and texts: paintArrows() and retranslate() set them, and set them
// again when the palette or the language changes.
QToolButton* homeCarouselArrow() {
    auto* arrow = new QToolButton;
    arrow->setAutoRaise(true);
    arrow->setFocusPolicy(Qt::StrongFocus);
    arrow->setIconSize(QSize(22, 22));
    return arrow;
}

// Mixes each channel in a straight line, alpha included: red 0.2 to 0.6 at `t` 0.5 gives 0.4. `t`
// has to lie between 0 and 1, which progress() ensures.
QColor homeDotColor(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t), float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The scrim under the chrome: black at 54 % along the top, clear from 22 % to 64 % of the
// height, black at 70 % along the bottom; it never takes pointer input.
class HomePanelScrim final : public QWidget {
public:
    explicit HomePanelScrim(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setOpacity(double opacity) {
        // applyChrome() passes the opacity on at each change of the chrome, so an equal value is
        // dropped here to save a repaint.
        if (opacity == opacity_) return;
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (opacity_ <= 0) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity_);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 138));
        // Qt::transparent is black with alpha 0, so the shade fades out without taking on another
        // tint.
        shade.setColorAt(0.22, Qt::transparent);
        shade.setColorAt(0.64, Qt::transparent);
        shade.setColorAt(1, QColor(0, 0, 0, 179));
        QPainterPath shape;
        // Rounded like the card, so that the shade does not show outside its corners.
        shape.addRoundedRect(QRectF(rect()), kContentCardRadius, kContentCardRadius);
        painter.fillPath(shape, shade);
    }

private:
    double opacity_ = 1;
};

}  // namespace

// Just the notes card gets a header, a chrome, a scrim and an overlay; the other one gets an image
// panel. The methods below test these members for null to tell the two kinds apart, so a new
// member of one kind needs the same test.
HomeFeaturedCard::HomeFeaturedCard(HomeFeaturedPanel panel, const HomeFeaturedSeams& seams, QWidget* parent)
    : QWidget(parent), panel_(panel) {
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    if (panel == HomeFeaturedPanel::notes) {
        const ColorScheme scheme = installedColorScheme();
        auto* picture = new QLabel;
        picture->setPixmap(buildIcons8Icon(QStringLiteral("assets/images/icons/icons8-Home-Home Notes.svg"), u"sticky_note_2",
                                           22, scheme.onSurface, devicePixelRatioF()));
        title_ = new QLabel;
        title_->setFont(sizedFont(font(), 16, QFont::Bold));
        action_ = new QPushButton;
        applyButtonRole(*action_, ButtonRole::text);
        connect(action_, &QPushButton::clicked, this, [this] { Q_EMIT opened(QStringLiteral("/home/notes")); });
        header_ = new QWidget;
        auto* header = new QHBoxLayout(header_);
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(10);
        header->addWidget(picture);
        header->addWidget(title_, 1);
        header->addWidget(action_);
        column_->addWidget(header_);
        notesBody_ = new HomeFeaturedNotesBody(seams.animation);
        connect(notesBody_, &HomeFeaturedNotesBody::opened, this, &HomeFeaturedCard::opened);
        column_->addWidget(notesBody_, 1);
        chrome_ = new HomePanelChrome(seams.animation, seams.timers, this);
        connect(chrome_, &HomePanelChrome::changed, this, &HomeFeaturedCard::applyChrome);
        // Scrim and overlay are children of the card outside any layout; placeChrome() gives them
        // their place.
        scrim_ = new HomePanelScrim(this);
        overlay_ = new QWidget(this);
        setBoxLook(*overlay_, {QColor(0, 0, 0, 107), Qt::transparent, 14});
        auto* overlayRow = new QHBoxLayout(overlay_);
        overlayRow->setContentsMargins(10, 8, 10, 8);
        // The pill bar is made by the notes body but moves into the overlay, so that it floats
        // above the notes and fades with the chrome.
        notesBody_->pillBar()->setParent(overlay_);
        notesBody_->pillBar()->show();
        overlayRow->addWidget(notesBody_->pillBar());
        // An effect can serve one widget only, so each layer gets its own. applyChrome() casts
        // these effects without a test, so they must be set before its first call.
        for (QWidget* layer : {static_cast<QWidget*>(header_), overlay_}) layer->setGraphicsEffect(new QGraphicsOpacityEffect(layer));
        // Every press inside the card counts, whichever child takes it.
        qApp->installEventFilter(this);
        // Handles focus that leaves the card, or the application, where `now` is null. Focus that
        // comes in is left to eventFilter(), which can see the reason for it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now || !isAncestorOf(now)) chrome_->focusInside(false);
        });
    } else {
        imagePanel_ = new HomeImagePanel(seams.images);
        connect(imagePanel_, &HomeImagePanel::ratioMeasured, this, &HomeFeaturedCard::pictureRatioMeasured);
        column_->addWidget(imagePanel_, 1);
    }
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    // The image panel's picture reaches the card's edges.
    const int inset = imagePanel_ ? 0 : 14;
    frame->addWidget(new ContentCard(content, QMargins(inset, inset, inset, inset)));
    retranslate();
    // Comes last, because it needs the scrim, the overlay and both effects; for the image card it
    // returns at once.
    applyChrome();
}

// Moves the header between two places: first in the content column when there are no notes,
// floating on the card when there are. An unchanged state returns early, so showing notes again
// does not move the header again.
void HomeFeaturedCard::setOverContent(bool over) {
    if (!header_ || over == overContent_) return;
    overContent_ = over;
    chrome_->setHasContent(over);
    if (over) {
        // The column lies 14 inside the card, the same inset placeChrome() uses for the header. A
        // header 36 high thus covers 14 to 50, and the notes start at 14 + 36 + 4 = 54.
        column_->removeWidget(header_);
        // The notes start below the header and end above the pills, so that the chrome never
        // hides a note at rest; they scroll beneath it.
        column_->setContentsMargins(0, header_->sizeHint().height() + 4, 0, overlay_->sizeHint().height() + 4);
        // setParent() hides the widget it moves, hence the show() after it, here and in the other
        // branch.
        header_->setParent(this);
        header_->show();
        // On the dark scrim the title has to be light; the other branch goes back to the scheme's
        // colour for the plain card.
        setTextColour(*title_, Qt::white);
        applyButtonRole(*action_, ButtonRole::tonal);
    } else {
        column_->setContentsMargins(0, 0, 0, 0);
        // The layout's parent widget is the content widget made in the constructor, which no
        // member keeps.
        header_->setParent(column_->parentWidget());
        column_->insertWidget(0, header_);
        header_->show();
        setTextColour(*title_, installedColorScheme().onSurface);
        applyButtonRole(*action_, ButtonRole::text);
    }
    applyChrome();
}

// Brings the layers in line with the chrome. Without notes the opacity is 1 whatever the chrome
// says, because the header is then an ordinary part of the column and has to stay visible and
// clickable.
void HomeFeaturedCard::applyChrome() {
    if (!chrome_) return;
    scrim_->setVisible(overContent_);
    overlay_->setVisible(overContent_);
    const double opacity = overContent_ ? chrome_->opacity() : 1.0;
    // The constructor makes scrim_ as a HomePanelScrim, which the cast relies on.
    static_cast<HomePanelScrim*>(scrim_)->setOpacity(opacity);
    const bool takesInput = !overContent_ || chrome_->isShown();
    for (QWidget* layer : {header_, overlay_}) {
        static_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect())->setOpacity(opacity);
        // A hidden chrome lets presses through to the notes beneath; the keyboard still reaches it.
        layer->setAttribute(Qt::WA_TransparentForMouseEvents, !takesInput);
    }
    placeChrome();
}

// No layout holds the floating layers, so this has to run again whenever the card's size or a
// layer's size hint may have changed. The scrim is raised first, then header and overlay, which
// leaves both above it. In a card 300 high, an overlay of 40 starts at 300 - 14 - 40 = 246.
void HomeFeaturedCard::placeChrome() {
    if (!overContent_) return;
    scrim_->setGeometry(rect());
    scrim_->raise();
    const int inset = 14;
    header_->setGeometry(inset, inset, width() - 2 * inset, header_->sizeHint().height());
    header_->raise();
    const QSize overlay = overlay_->sizeHint();
    overlay_->setGeometry(inset, height() - inset - overlay.height(), std::min(width() - 2 * inset, overlay.width()),
                          overlay.height());
    overlay_->raise();
}

void HomeFeaturedCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChrome();
}

void HomeFeaturedCard::enterEvent(QEnterEvent* event) {
    if (chrome_) chrome_->hover(true);
    QWidget::enterEvent(event);
}

void HomeFeaturedCard::leaveEvent(QEvent* event) {
    if (chrome_) chrome_->hover(false);
    QWidget::leaveEvent(event);
}

// Installed on the application, so it sees the events of other windows and of objects that are no
// widgets; both tests come before anything is done. Just the notes card installs it, after making
// chrome_, which is why chrome_ is not tested. It watches without consuming: the result is left to
// the base class.
bool HomeFeaturedCard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::FocusIn) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            if (type == QEvent::MouseButtonPress) {
                chrome_->pointerInteraction();
            } else {
                // The keyboard's focus shows the chrome; a click's focus leaves it to the press.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                chrome_->focusInside(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                     reason == Qt::ShortcutFocusReason);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The body takes the notes first, then their presence decides where the header goes. placeChrome()
// is called here as well, because setOverContent() returns early when notes were already showing,
// while the pill bar may now need another size.
void HomeFeaturedCard::showNotes(const std::vector<HomeTodoNote>& notes, const std::vector<HomeListRow>& classes,
                                 const Timestamp& now) {
    if (!notesBody_) return;
    notesBody_->show(notes, classes, now);
    setOverContent(!notes.empty());
    placeChrome();
}

void HomeFeaturedCard::showImagePanel(const HomeImagePanelContent& content) {
    if (imagePanel_) imagePanel_->showContent(content);
}

void HomeFeaturedCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void HomeFeaturedCard::retranslate() {
    if (!title_) return;
    title_->setText(HomeTexts::notesTitle());
    action_->setText(HomeTexts::manageNotes());
}

// An empty moveStart_ means that the dots are at rest. The frame handler stops the ticker at the
// end of a move but still calls update(), so that the settled dots get painted.
HomePageDots::HomePageDots(int count, const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), count_(count), clock_(seams.clock), ticker_(seams.makeTicker()) {
    connect(ticker_.get(), &FrameTicker::frame, this, [this] {
        if (progress() >= 1) {
            ticker_->stop();
            moveStart_.reset();
        }
        update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

HomePageDots::~HomePageDots() = default;

// Records where the move comes from and goes to; the painting works out the rest from the clock.
// While the dots are hidden there is no move, and they appear settled on the new page.
void HomePageDots::setCurrent(int page) {
    if (page == current_) return;
    previous_ = current_;
    current_ = page;
    if (!isVisible()) {
        moveStart_.reset();
    } else {
        moveStart_ = clock_->now();
        ticker_->start();
    }
    update();
}

// The timestamps are in microseconds, so dividing by 1000 gives milliseconds. With a move of 200
// ms, 50 ms after its start the result is 0.25; the clamp holds it at 1 when a frame comes late.
double HomePageDots::progress() const {
    if (!moveStart_) return 1;
    const double elapsed =
        double(clock_->now().microsecondsSinceEpoch() - moveStart_->microsecondsSinceEpoch()) / 1000.0;
    return std::clamp(elapsed / kMoveMilliseconds, 0.0, 1.0);
}

// Goes from the dot's settled width before the move to the one after it. Halfway, the old current
// dot has shrunk from 22 to 15 and the new one has grown from 8 to 15, so the total width stays
// the same during a move.
double HomePageDots::dotWidth(int page) const {
    const double t = progress();
    const auto settled = [](int each, int current) { return each == current ? double(kHomeDotWide) : double(kHomeDotHeight); };
    return settled(page, previous_) + (settled(page, current_) - settled(page, previous_)) * t;
}

// Two pages give 2 * 16 + 22 = 54, while the dots take up 22 + 8 + 2 * 8 = 46; paintEvent()
// centres them in whatever width there is.
QSize HomePageDots::sizeHint() const { return {count_ * (kHomeDotHeight + 2 * kHomeDotGap) + kHomeDotWide, kHomeDotHeight}; }

void HomePageDots::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double t = progress();
    double total = 0;
    for (int page = 0; page < count_; ++page) total += dotWidth(page) + 2 * kHomeDotGap;
    // `total` counts a gap on both sides of each dot, so the first dot starts one gap in: at a
    // width of 100 and a total of 46, at 27 + 4 = 31.
    double x = (width() - total) / 2 + kHomeDotGap;
    const double top = (height() - kHomeDotHeight) / 2.0;
    for (int page = 0; page < count_; ++page) {
        // The share of the primary colour: it goes from 1 to 0 on the page being left, from 0 to 1
        // on the page reached, and stays 0 on the others.
        const double from = page == previous_ ? 1 : 0;
        const double to = page == current_ ? 1 : 0;
        painter.setBrush(homeDotColor(scheme.outlineVariant, scheme.primary, from + (to - from) * t));
        const double w = dotWidth(page);
        painter.drawRoundedRect(QRectF(x, top, w, kHomeDotHeight), kHomeDotHeight / 2.0, kHomeDotHeight / 2.0);
        x += w + 2 * kHomeDotGap;
    }
}

HomeFeaturedCarousel::HomeFeaturedCarousel(const HomeFeaturedSeams& seams, QWidget* parent)
    : QWidget(parent), seams_(seams) {
    QList<QWidget*> pages;
    for (int page = 0; page < 2; ++page) {
        auto* inset = new QWidget;
        auto* frame = new QVBoxLayout(inset);
        // The side margins keep the cards 8 apart while one page slides out and the other in.
        frame->setContentsMargins(4, 0, 4, 0);
        pages << inset;
        // A null entry marks a page whose card is not made yet; card() fills it.
        cards_.push_back(nullptr);
    }
    pager_ = new SlidingPager(pages, nullptr, seams.animation, {kSlideMilliseconds, SlidingPager::Motion::Curve::easeOut});
    pager_->installEventFilter(this);
    previous_ = homeCarouselArrow();
    next_ = homeCarouselArrow();
    paintArrows();
    dots_ = new HomePageDots(int(pages.size()), seams.animation);
    // No bounds are tested here, because showPage() disables the arrow that would lead past either
    // end.
    connect(previous_, &QToolButton::clicked, this, [this] { Q_EMIT pageChosen(page() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { Q_EMIT pageChosen(page() + 1); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(pager_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(previous_);
    row->addWidget(dots_, 1);
    row->addWidget(next_);
    column->addLayout(row);
    // Needs the pager, the dots and both arrows. It also makes the first card, whose cardMade()
    // goes out before anyone can connect to this carousel; madeCard() tells afterwards that the
    // card is there.
    showPage(0);
    retranslate();
}

void HomeFeaturedCarousel::showPage(int page) {
    // Made before the slide, which moves the page in as it is.
    card(HomeFeaturedPanel(std::clamp(page, 0, int(cards_.size()) - 1)));
    pager_->setCurrentIndex(page);
    // Dots and arrows follow the index the pager reports, not the one asked for, so that they
    // match the page on show.
    dots_->setCurrent(pager_->currentIndex());
    previous_->setEnabled(pager_->currentIndex() > 0);
    next_->setEnabled(pager_->currentIndex() < 1);
}

void HomeFeaturedCarousel::setFeaturedHeight(int height) { pager_->setFixedHeight(height); }

// Gives the panel's card and makes it at the first call. The reference points into cards_, so the
// assignment fills the slot before cardMade() goes out, and a handler that calls card() or
// madeCard() gets this same card. The panel's value serves as the index of both card and page.
HomeFeaturedCard* HomeFeaturedCarousel::card(HomeFeaturedPanel panel) {
    HomeFeaturedCard*& card = cards_[std::size_t(panel)];
    if (card) return card;
    card = new HomeFeaturedCard(panel, seams_);
    connect(card, &HomeFeaturedCard::opened, this, &HomeFeaturedCarousel::opened);
    connect(card, &HomeFeaturedCard::pictureRatioMeasured, this, &HomeFeaturedCarousel::pictureRatioMeasured);
    QWidget* page = pager_->page(int(panel));
    page->layout()->addWidget(card);
    // On a page already showing it shows now rather than a turn later; else with its page.
    if (page->isVisible()) card->show();
    Q_EMIT cardMade(panel);
    return card;
}

// Null until the card has been made; unlike card(), it makes none.
HomeFeaturedCard* HomeFeaturedCarousel::madeCard(HomeFeaturedPanel panel) const { return cards_[std::size_t(panel)]; }

int HomeFeaturedCarousel::page() const { return pager_->currentIndex(); }

void HomeFeaturedCarousel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) paintArrows();
    QWidget::changeEvent(event);
}

// The ink is drawn into the icons, so a new palette needs new icons.
void HomeFeaturedCarousel::paintArrows() {
    const QColor ink = installedColorScheme().onSurface;
    previous_->setIcon(materialIcon(u"chevron_left", ink));
    next_->setIcon(materialIcon(u"chevron_right", ink));
}

// Reads a swipe from press and release on the pager itself; a press that a child accepts does not
// start one. Pressing at x 200 and letting go at 120 moves -80, which asks for the next page if
// kSwipeDistance is 80 or less.
bool HomeFeaturedCarousel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pager_ && event->type() == QEvent::MouseButtonPress) {
        swipeFrom_ = static_cast<QMouseEvent*>(event)->position().x();
        return true;
    }
    if (watched == pager_ && event->type() == QEvent::MouseButtonRelease && swipeFrom_) {
        // The exchange empties swipeFrom_, so a release without a press before it is not taken for
        // a swipe.
        const double moved = static_cast<QMouseEvent*>(event)->position().x() - *std::exchange(swipeFrom_, std::nullopt);
        if (std::abs(moved) >= kSwipeDistance) Q_EMIT pageChosen(page() + (moved < 0 ? 1 : -1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeFeaturedCarousel::retranslate() {
    previous_->setToolTip(tr("Previous page"));
    // The arrows show just an icon, so the accessible name is what a screen reader has to read
    // out.
    previous_->setAccessibleName(previous_->toolTip());
    next_->setToolTip(tr("Next page"));
    next_->setAccessibleName(next_->toolTip());
}

}  // namespace sk
