#include "ui/dialogs/picture_decode.h"

#include "ui/dialogs/picture_fixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sk {
namespace picture_decode_test {
namespace {

// Runs the event loop until every decode has ended.
::testing::AssertionResult settled(const std::vector<std::unique_ptr<PictureDecode>>& decodes) {
    const bool done = QTest::qWaitFor(
        [&] { return std::none_of(decodes.begin(), decodes.end(), [](const auto& decode) { return decode->isRunning(); }); },
        10000);
    if (done) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a decode did not end";
}

// More pictures in one turn than there are workers: each decode ends once, with its own picture.
TEST(PictureDecodeTest, ManyStartedInOneTurnEachEndOnceWithTheirOwnPicture) {
    std::vector<std::unique_ptr<PictureDecode>> decodes;
    std::vector<std::unique_ptr<QSignalSpy>> ends;
    for (int n = 0; n < 12; ++n) {
        decodes.push_back(std::make_unique<PictureDecode>());
        ends.push_back(std::make_unique<QSignalSpy>(decodes.back().get(), &PictureDecode::finished));
        decodes.back()->startBytes(test::sunsetPng(40 + n, 30), 0);
        EXPECT_TRUE(decodes.back()->isRunning());
        EXPECT_TRUE(decodes.back()->picture().isNull());
    }
    ASSERT_TRUE(settled(decodes));
    QCoreApplication::processEvents();
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(ends[std::size_t(n)]->count(), 1) << n;
        EXPECT_EQ(decodes[std::size_t(n)]->picture().size(), QSize(40 + n, 30)) << n;
    }
}

// Started again before the first decode reports, in the same turn and after the workers took it:
// one end, with the second picture.
TEST(PictureDecodeTest, AStartAgainReplacesTheRunningOne) {
    for (const bool sameTurn : {true, false}) {
        std::vector<std::unique_ptr<PictureDecode>> decodes;
        decodes.push_back(std::make_unique<PictureDecode>());
        QSignalSpy ends(decodes.front().get(), &PictureDecode::finished);
        decodes.front()->startBytes(test::sunsetPng(80, 60), 0);
        if (!sameTurn) QCoreApplication::processEvents();
        decodes.front()->startBytes(test::sunsetPng(50, 20), 0);
        ASSERT_TRUE(settled(decodes)) << sameTurn;
        QTest::qWait(50);
        EXPECT_EQ(ends.count(), 1) << sameTurn;
        EXPECT_EQ(decodes.front()->picture().size(), QSize(50, 20)) << sameTurn;
    }
}

// One that goes away before its turn takes nothing from the others; bytes holding no picture end
// with a null picture; a limit on the edge fits the picture into it.
TEST(PictureDecodeTest, GoneBrokenAndFittedDecodesEndAsTheirSourcesSay) {
    std::vector<std::unique_ptr<PictureDecode>> decodes;
    auto gone = std::make_unique<PictureDecode>();
    gone->startBytes(test::sunsetPng(30, 30), 0);
    for (int n = 0; n < 2; ++n) decodes.push_back(std::make_unique<PictureDecode>());
    decodes[0]->startBytes(QByteArrayLiteral("not a picture"), 0);
    decodes[1]->startBytes(test::sunsetPng(400, 200), 100);
    gone.reset();
    ASSERT_TRUE(settled(decodes));
    EXPECT_TRUE(decodes[0]->picture().isNull());
    EXPECT_EQ(decodes[1]->picture().size(), QSize(100, 50));
}

// A finishing step is given the decoded picture (a null one when the bytes hold none) on the
// worker, and what it makes is the result.
TEST(PictureDecodeTest, AFinishingStepMakesTheResultFromTheDecodedPicture) {
    const struct {
        const char* name;
        QByteArray bytes;
        QSize result;
    } cases[] = {
        {"a picture fitted into its edge", test::sunsetPng(400, 200), QSize(101, 51)},
        {"bytes holding no picture", QByteArrayLiteral("not a picture"), QSize(1, 1)},
    };
    std::vector<std::unique_ptr<PictureDecode>> decodes;
    for (const auto& c : cases) {
        decodes.push_back(std::make_unique<PictureDecode>());
        decodes.back()->startBytes(c.bytes, 100, [](const QImage& decoded) {
            return decoded.isNull() ? QImage(1, 1, QImage::Format_ARGB32) : QImage(decoded.size() + QSize(1, 1), QImage::Format_ARGB32);
        });
    }
    ASSERT_TRUE(settled(decodes));
    for (std::size_t n = 0; n < decodes.size(); ++n) EXPECT_EQ(decodes[n]->picture().size(), cases[n].result) << cases[n].name;
}

}  // namespace
}  // namespace picture_decode_test
}  // namespace sk
