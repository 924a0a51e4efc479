#include "ui/video/mpv_runtime.h"

#include "support/log_capture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace mpv_runtime_test {
namespace {

bool libmpvIsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmpv");
}

// Nothing of the program loads libmpv before a video view asks for it: the first call loads it
// (or finds it missing, said once), and later calls answer the same without looking again.
TEST(MpvRuntimeTest, LibmpvIsLoadedOnTheFirstCallAndOnlyThen) {
    EXPECT_FALSE(libmpvIsMapped()) << "loaded before anything asked for it";
    test::LogCapture logs;
    const bool loaded = loadMpvRuntime();
    EXPECT_EQ(libmpvIsMapped(), loaded);
    EXPECT_EQ(logs.records().size(), 1);
    EXPECT_EQ(loadMpvRuntime(), loaded);
    EXPECT_EQ(logs.records().size(), 1);
}

}  // namespace
}  // namespace mpv_runtime_test
}  // namespace sk
