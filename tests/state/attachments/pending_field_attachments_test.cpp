/*
 * Tests the placeholders shown for attachments of a form field that are still being prepared. The
 * controller keeps one ordered list: enqueue appends and returns an id, updatePrepared fills in
 * details under that id, and remove or a clear takes entries out. A clear asked for while a frame
 * is being built waits for the end of the frame. withPendingAttachment ties an entry to a
 * coroutine, and a provider narrows the list to one field of one record.
 */
#include "state/attachments/pending_field_attachments.h"

#include "state/frame/manual_post_frame_scheduler.h"
#include "state/providers/infrastructure_providers.h"
#include "support/manual_clock.h"
#include "support/task_failure.h"

#include <QSignalSpy>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace sk {
namespace pending_field_attachments_test {
namespace {

using namespace std::chrono_literals;
using Kind = PendingFieldAttachmentKind;

class PendingFieldAttachmentsTest : public ::testing::Test {
protected:
    QStringList ids() const {
        QStringList result;
        for (const PendingFieldAttachment& placeholder : placeholders->state()) result << placeholder.id;
        return result;
    }

    // The controller is given this clock and a pointer to the frame scheduler, so both are
    // declared before it and outlive it.
    test::ManualClock clock;
    test::ManualPostFrameScheduler frames;
    // Held by pointer so that a test can destroy the controller while work it scheduled is still
    // waiting.
    std::unique_ptr<PendingFieldAttachmentsController> placeholders =
        std::make_unique<PendingFieldAttachmentsController>(clock, PendingFieldAttachmentsController::Options{&frames});
};

// An id is made of record, field, microseconds and counter. With the clock standing still, the
// counter alone keeps ids apart.
TEST_F(PendingFieldAttachmentsTest, IdsEndInACounterThatARemovalDoesNotReuse) {
    const QString micros = QString::number(clock.now().microsecondsSinceEpoch());
    const QString first = placeholders->enqueue("a.png", "photo", Kind::image, "draft:t1");
    const QString second = placeholders->enqueue("b.png", "photo", Kind::image, "draft:t1");
    EXPECT_EQ(first, "draft:t1_photo_" + micros + "_0");
    EXPECT_EQ(second, "draft:t1_photo_" + micros + "_1");

    placeholders->remove(first);
    // After the removal one placeholder is left, so a number taken from the list's length would be
    // 1 again and collide with the second id. The counter goes on to 2.
    const QString third = placeholders->enqueue("c.png", "photo", Kind::image, "draft:t1");
    EXPECT_EQ(third, "draft:t1_photo_" + micros + "_2");
    EXPECT_EQ(ids(), (QStringList{second, third}));
}

TEST_F(PendingFieldAttachmentsTest, APreparedPlaceholderShowsItsSizeAndKeepsItsPlace) {
    const QString first = placeholders->enqueue("a.png", "photo", Kind::image, "r1");
    const QString second = placeholders->enqueue("b.pdf", "files", Kind::file, "r1");
    placeholders->updatePrepared(first, QStringLiteral("image/jpeg"), 1536, QByteArray("thumb"));
    // The second update replaces the size, 2048 / 1024 giving "2.0 KB", but passes no thumbnail.
    placeholders->updatePrepared(first, QStringLiteral("image/jpeg"), 2048, std::nullopt);
    EXPECT_EQ(ids(), (QStringList{first, second}));
    const PendingFieldAttachment& prepared = placeholders->state().first();
    EXPECT_EQ(prepared.sizeLabel, "2.0 KB");
    EXPECT_EQ(prepared.mimeType, "image/jpeg");
    EXPECT_EQ(prepared.thumbnailBytes, QByteArray("thumb"));  // kept when none is given
    EXPECT_EQ(prepared.fileName, "a.png");

    QSignalSpy changes(placeholders.get(), &ProviderState::changed);
    // An id that is not in the list, such as one already removed, is ignored without a change
    // signal.
    placeholders->updatePrepared("unknown", std::nullopt, 1, std::nullopt);
    EXPECT_EQ(changes.count(), 0);
}

struct ByteSizeRow {
    std::int64_t bytes;
    const char* label;
};

// Joins the controller fixture with a table row, so that every size below gets a fresh controller.
class ByteSizeLabelTest : public PendingFieldAttachmentsTest, public testing::WithParamInterface<ByteSizeRow> {};

TEST_P(ByteSizeLabelTest, FollowsTheStoredAttachmentsSizeText) {
    const QString id = placeholders->enqueue("a", "f", Kind::file, "r");
    placeholders->updatePrepared(id, std::nullopt, GetParam().bytes, std::nullopt);
    EXPECT_EQ(placeholders->state().first().sizeLabel, GetParam().label);
}

// The rows sit at the edges of the units: 1023 is still told in whole bytes, 1024 is the first KB.
// From there on one decimal is shown, so 1536 / 1024 gives "1.5 KB".
INSTANTIATE_TEST_SUITE_P(Sizes, ByteSizeLabelTest,
                         testing::Values(ByteSizeRow{0, "0 B"}, ByteSizeRow{1023, "1023 B"},
                                         ByteSizeRow{1024, "1.0 KB"}, ByteSizeRow{1536, "1.5 KB"},
                                         ByteSizeRow{1'048'576, "1.0 MB"}, ByteSizeRow{1'073'741'824, "1.0 GB"}));

TEST_F(PendingFieldAttachmentsTest, CountsAndClearsKeepToTheirRecordAndField) {
    placeholders->enqueue("a", "photo", Kind::image, "r1");
    placeholders->enqueue("b", "photo", Kind::image, "r2");
    placeholders->enqueue("c", "files", Kind::file, "r1");
    EXPECT_EQ(placeholders->countForField("photo", "r1"), 1);
    EXPECT_EQ(placeholders->countForField("photo", "r3"), 0);

    // Takes out "a" alone. "b" has the same field in another record, and "c" the same record under
    // another field.
    placeholders->clearForField("photo", "r1");
    EXPECT_EQ(placeholders->countForField("photo", "r1"), 0);
    EXPECT_EQ(placeholders->countForField("photo", "r2"), 1);
    placeholders->clearForRecord("r1");
    ASSERT_EQ(placeholders->state().size(), 1);
    EXPECT_EQ(placeholders->state().first().recordEntryId, "r2");

    // Nothing of the record: no new list, no rebuild.
    QSignalSpy changes(placeholders.get(), &ProviderState::changed);
    // QList shares its data between copies, so an unchanged data pointer shows that the list was
    // neither replaced nor detached.
    const auto* before = placeholders->state().constData();
    placeholders->clearForRecord("r9");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(placeholders->state().constData(), before);
}

TEST_F(PendingFieldAttachmentsTest, AClearAskedForDuringABuildRunsAfterItAndNotOnceTheListIsGone) {
    placeholders->enqueue("a", "photo", Kind::image, "r1");
    {
        // The inner block ends the build before endFrame is called. Within it the clear must leave
        // the list as it is, which the size of 1 confirms.
        FrameBuildScope build;
        placeholders->clearForRecord("r1");
        EXPECT_EQ(placeholders->state().size(), 1);
    }
    frames.endFrame();
    EXPECT_TRUE(placeholders->state().isEmpty());

    placeholders->enqueue("b", "photo", Kind::image, "r1");
    {
        FrameBuildScope build;
        placeholders->clearForField("photo", "r1");
    }
    // The clear is still waiting in the scheduler when its controller goes. The scheduled work
    // must therefore notice at the end of the frame that its target no longer exists.
    placeholders.reset();
    frames.endFrame();  // nothing left to change, nothing crashes
}

TEST_F(PendingFieldAttachmentsTest, APlaceholderStandsExactlyWhileItsTaskRuns) {
    QString seen;
    // The task is handed the id of its own placeholder, so it can report the prepared size while
    // it runs. It finishes without suspending, whereas the failing one below suspends first; the
    // placeholder must go in both cases.
    auto task = [&](const QString& id) -> QCoro::Task<int> {
        seen = id;
        EXPECT_EQ(placeholders->countForField("photo", "r1"), 1);
        placeholders->updatePrepared(id, QStringLiteral("image/png"), 10, std::nullopt);
        co_return 3;
    };
    EXPECT_EQ(QCoro::waitFor(placeholders->withPendingAttachment(task, "a.png", "photo", Kind::image, "r1")), 3);
    EXPECT_TRUE(seen.startsWith("r1_photo_"));
    EXPECT_TRUE(placeholders->state().isEmpty());

    auto failing = [](const QString&) -> QCoro::Task<> {
        QTimer timer;
        timer.start(1ms);
        co_await timer;
        throw std::runtime_error("not stored");
    };
    EXPECT_EQ(test::failureOf(placeholders->withPendingAttachment(failing, "b.png", "photo", Kind::image, "r1")),
              "not stored");
    EXPECT_TRUE(placeholders->state().isEmpty());
}

TEST(PendingFieldAttachmentsForFieldTest, FollowsTheListForItsFieldAndRecord) {
    test::ManualClock clock;
    ProviderContainer container({clockProvider.overrideWith(clock)});
    auto& placeholders = container.read(pendingFieldAttachmentsControllerProvider);
    // The provider is keyed by field and record together, so "photo" of r2 must stay out of its
    // list.
    const auto& ofPhoto = pendingFieldAttachmentsForFieldProvider({"photo", "r1"});
    int rebuilds = 0;
    // The subscription is held in a named variable so that it lasts through the enqueues that
    // follow.
    const auto subscription = container.listen(ofPhoto, [&] { ++rebuilds; });
    EXPECT_TRUE(container.read(ofPhoto).isEmpty());

    const QString first = placeholders.enqueue("a", "photo", Kind::image, "r1");
    placeholders.enqueue("b", "photo", Kind::image, "r2");
    const QString third = placeholders.enqueue("c", "photo", Kind::image, "r1");
    const auto& shown = container.read(ofPhoto);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].id, first);
    EXPECT_EQ(shown[1].id, third);
    // A lower bound, since three enqueues follow the listen and the exact number of notices is not
    // part of the promise.
    EXPECT_GE(rebuilds, 3);
}

}  // namespace
}  // namespace pending_field_attachments_test
}  // namespace sk
