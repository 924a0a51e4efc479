#pragma once

#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "state/home/home_screen_sources.h"
#include "state/home/home_screen_state.h"

#include <QObject>

#include <memory>
#include <vector>

namespace sk {

// The sections the home page's two list cards switch between.
enum class HomeListSection { timeline, forms, records, classes, groups };
enum class HomeListCard { activity, collections };

// "Teaching Activity" offers the timeline, forms and records; "Teaching Collections" the classes
// and groups; in that order.
const std::vector<HomeListSection>& sectionsOf(HomeListCard card);

// The home page's state holder: the state of its sources, worked out again only when one of them
// changes, the page's own view choices (kept while the page lives, whatever its layout), and the
// time its relative labels count from, moved on once a minute by the timer so that the labels of
// a page left open stay true (no source is read again for it). Main thread only.
class HomeScreenController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFeaturedPanelCount = 2;
    static constexpr std::chrono::milliseconds kLabelRefresh{60'000};
    static constexpr double kRatioStep = 0.001;

    struct ViewState {
        HomeListSection activity = HomeListSection::timeline;
        HomeListSection collections = HomeListSection::classes;
        int featuredPage = 0;
        double featuredAspectRatio = 16.0 / 9.0;

        bool operator==(const ViewState&) const = default;
    };
    struct State {
        HomeScreenState content;
        ViewState view;
        Timestamp now;  // what the relative times count from

        bool operator==(const State&) const = default;
    };

    // `clock` and `timers` must outlive the controller.
    HomeScreenController(std::unique_ptr<HomeScreenSources> sources, const Clock& clock, TimerSource& timers,
                         QObject* parent = nullptr);
    ~HomeScreenController() override;

    const State& state() const { return state_; }
    HomeListSection sectionOf(HomeListCard card) const;

    // Shows `section` in the card that offers it.
    void chooseSection(HomeListSection section);
    // The featured page the compact layout shows, kept within the panels.
    void showFeaturedPage(int page);
    // The image panel's picture measured `ratio` wide to high: the featured ratio from now on when
    // it is finite, above 0 and at least 0.001 from the current one; otherwise ignored. It is
    // never set back, so a panel that stops showing a picture keeps the last ratio.
    void reportPictureRatio(double ratio);

signals:
    void changed();

private:
    void takeSourceChange();
    void deriveContent();
    void refreshLabels();
    void setState(State next);

    std::unique_ptr<HomeScreenSources> sources_;
    const Clock& clock_;
    TimerSource& timers_;
    std::unique_ptr<PlannedCall> refresh_;
    HomeFormUsageTally usage_;
    State state_;
    bool firstDerivationPlanned_ = false;
};

}  // namespace sk
