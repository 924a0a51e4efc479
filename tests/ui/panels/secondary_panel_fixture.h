#pragma once

#include "state/panels/panel_sources.h"
#include "state/providers/provider_graph_fixture.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/panels/secondary_panel_frame.h"
#include "ui/panels/secondary_panel_view.h"
#include "ui/router/route_table.h"

#include <memory>

namespace sk::test {

// A secondary panel over the provider container of a fresh home folder and the program's router.
class SecondaryPanelFixture : public ProviderGraphFixture {
protected:
    ~SecondaryPanelFixture() override { panel.reset(); }

    // The section's panel at `location`, built once the watched streams have delivered.
    void open(NavDestination destination, const QString& location) {
        router.go(location);
        panel.reset(static_cast<SecondaryPanelView*>(createSecondaryPanel(destination, context(), nullptr)));
        settle();
    }
    // What the program's wiring hands every panel: its sources over the container, the router and
    // what runs after each navigation.
    SecondaryPanelContext context() {
        return {[this] { return std::make_unique<PanelSources>(*container); }, router, [this] { ++navigations; }};
    }
    // Lets queued events and rebuilds run.
    static void settle() {
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }
    const SecondaryPanelContent& shown() const { return panel->frame()->content(); }

    static QStringList titlesOf(const std::vector<SecondaryPanelItem>& items) {
        QStringList titles;
        for (const SecondaryPanelItem& item : items) titles << (item.separator ? QStringLiteral("---") : item.title);
        return titles;
    }
    static QStringList selectedOf(const std::vector<SecondaryPanelItem>& items) {
        QStringList titles;
        for (const SecondaryPanelItem& item : items)
            if (item.effectivelySelected()) titles << item.title;
        return titles;
    }

    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    std::unique_ptr<SecondaryPanelView> panel;
    int navigations = 0;
};

}  // namespace sk::test
