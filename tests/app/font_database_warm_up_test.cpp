#include "app/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace sk {
namespace font_database_warm_up_test {
namespace {

// The window's first text reads the fonts while the warm-up may still be reading them, after
// fontconfig's configuration has been read on a thread of its own: it gets the whole list either
// way, the same as once the warm-up is over.
TEST(FontDatabaseWarmUpTest, TheMainThreadReadsTheSameFontsWhileAndAfterTheWarmUpReadsThem) {
    QStringList whileReading;
    {
        const FontConfigurationRead configuration;
        const FontDatabaseWarmUp warmUp(configuration);
        whileReading = QFontDatabase::families();
    }
    const QStringList after = QFontDatabase::families();
    EXPECT_FALSE(after.isEmpty());
    EXPECT_EQ(whileReading, after);
}

// The read started at load is taken over by the first configuration made after it, and waited for
// by each of its callers; a configuration made after that one reads on a thread of its own.
TEST(FontConfigurationReadTest, TheReadStartedAheadIsTakenOverOnceAndTheNextObjectReadsAgain) {
    FontConfigurationRead::startAhead();
    {
        const FontConfigurationRead takenOver;
        std::jthread otherCaller([&takenOver] { takenOver.wait(); });
        takenOver.wait();
    }
    {
        const FontConfigurationRead ofItsOwn;
        ofItsOwn.wait();
        ofItsOwn.wait();
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

}  // namespace
}  // namespace font_database_warm_up_test
}  // namespace sk
