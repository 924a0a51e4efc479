#pragma once

#include "core/time/timestamp.h"
#include "features/home/home_image_panel.h"
#include "features/home/home_panel_chrome.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QToolButton;

namespace sk {

class HomeFeaturedNotesBody;
class HomePanelEmptyState;
class SlidingPager;
struct HomeListRow;
struct HomeTodoNote;

// The two featured panels, in this order: the timetable image (or wallpaper) and the personal notes.
enum class HomeFeaturedPanel { image, notes };

struct HomeFeaturedSeams {
    AnimationSeams animation = AnimationSeams::system();
    HomeImagePanelSeams images;
    TimerSource* timers = nullptr;  // the chrome's hide timer
};

// A featured panel's card: the image panel without chrome; the notes panel with its picture,
// "Personal Notes" and "Manage Notes" (to "/home/notes") above the notes' body while it has no
// notes, and with notes the notes filling the card under its chrome: that header along the top
// and the pills in a dark box along the bottom, over a scrim that darkens both edges, shown as
// HomePanelChrome says (hover, presses, the keyboard's focus inside the card).
class HomeFeaturedCard final : public QWidget {
    Q_OBJECT
public:
    HomeFeaturedCard(HomeFeaturedPanel panel, const HomeFeaturedSeams& seams, QWidget* parent = nullptr);

    HomeFeaturedPanel panel() const { return panel_; }
    QPushButton* action() const { return action_; }
    // The notes panel's body; null in the image panel.
    HomeFeaturedNotesBody* notesBody() const { return notesBody_; }
    // The notes panel's chrome; null in the image panel.
    HomePanelChrome* chrome() const { return chrome_; }
    // Whether the header and pills lie over the notes (the panel has notes).
    bool chromeOverContent() const { return overContent_; }
    // Shows the notes (in the panel's order), else the recent classes' rows; the notes panel only.
    void showNotes(const std::vector<HomeTodoNote>& notes, const std::vector<HomeListRow>& classes, const Timestamp& now);
    // The image panel; null in the notes panel.
    HomeImagePanel* imagePanel() const { return imagePanel_; }
    void showImagePanel(const HomeImagePanelContent& content);

signals:
    void opened(const QString& route);
    // The image panel's picture measured this wide to high.
    void pictureRatioMeasured(double ratio);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void setOverContent(bool over);
    void applyChrome();
    void placeChrome();

    HomeFeaturedPanel panel_;
    QVBoxLayout* column_ = nullptr;
    QWidget* header_ = nullptr;
    HomePanelChrome* chrome_ = nullptr;
    QWidget* scrim_ = nullptr;
    QWidget* overlay_ = nullptr;
    bool overContent_ = false;
    QLabel* title_ = nullptr;
    QPushButton* action_ = nullptr;
    HomeFeaturedNotesBody* notesBody_ = nullptr;
    HomeImagePanel* imagePanel_ = nullptr;
};

// One dot per page, 8 high with round ends, 4 apart on either side: the current page's 22 wide in
// the primary colour, the others 8 wide in the outline-variant colour, moving over 180 ms.
class HomePageDots final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMoveMilliseconds = 180;

    HomePageDots(int count, const AnimationSeams& seams, QWidget* parent = nullptr);
    ~HomePageDots() override;

    void setCurrent(int page);
    int current() const { return current_; }
    // The dot's width now, mid-move or settled.
    double dotWidth(int page) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress() const;

    int count_;
    int current_ = 0;
    int previous_ = 0;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::optional<Timestamp> moveStart_;
};

// The compact layout's featured carousel: the panels paged one at a time (sliding over 220 ms,
// easing out), then a row with the previous arrow, the dots and the next arrow; an arrow is
// enabled only where there is a page to go to, and a swipe of the pointer across the panels asks
// for the page on that side. `pageChosen` asks for a page; `showPage` shows it. A panel's card is
// made when its page is first shown or the card is first asked for (`cardMade` then says so), so
// that a page nobody has turned to costs nothing.
class HomeFeaturedCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMilliseconds = 220;

    explicit HomeFeaturedCarousel(const HomeFeaturedSeams& seams, QWidget* parent = nullptr);

    // The height of the featured pages.
    void setFeaturedHeight(int height);

    void showPage(int page);
    int page() const;
    QToolButton* previousArrow() const { return previous_; }
    QToolButton* nextArrow() const { return next_; }
    HomePageDots* dots() const { return dots_; }
    SlidingPager* pager() const { return pager_; }
    // The panel's card, made now if it has not been yet.
    HomeFeaturedCard* card(HomeFeaturedPanel panel);
    // The panel's card if it has been made; else null.
    HomeFeaturedCard* madeCard(HomeFeaturedPanel panel) const;

    // How far the pointer moves across the panels to turn the page.
    static constexpr int kSwipeDistance = 48;

signals:
    void pageChosen(int page);
    void opened(const QString& route);
    void pictureRatioMeasured(double ratio);
    // The panel's card has just been made, empty.
    void cardMade(HomeFeaturedPanel panel);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    // The arrows drawn in the installed theme's ink, again when the theme changes.
    void paintArrows();

    HomeFeaturedSeams seams_;
    SlidingPager* pager_;
    std::vector<HomeFeaturedCard*> cards_;  // null until made
    std::optional<double> swipeFrom_;
    QToolButton* previous_;
    QToolButton* next_;
    HomePageDots* dots_;
};

}  // namespace sk
