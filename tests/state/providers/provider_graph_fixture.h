#pragma once

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "support/fake_platform_directories.h"
#include "support/fixed_uuid_source.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace sk::test {

// The provider container as start-up makes it, over a data layer opened in a fresh home folder,
// with the clock and the ids of the test.
class ProviderGraphFixture : public ::testing::Test {
protected:
    ProviderGraphFixture() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids)});
    }
    ~ProviderGraphFixture() override { container.reset(); }

    // Turns of the event loop until `done` holds, a bounded number of times; never sleeps.
    template <class Done>
    static bool spinUntil(Done done) {
        for (int turn = 0; turn < 50 && !done(); ++turn) QCoreApplication::processEvents();
        return done();
    }

    TempDir home;
    FakePlatformDirectories platform = FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    ManualClock clock;
    FixedUuidSource ids;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace sk::test
