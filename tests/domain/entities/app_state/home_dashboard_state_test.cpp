/*
 * Checks a dashboard of images and to-do notes: how it is normalised, written as JSON and read
 * back. normalized leaves exactly one image active whenever there are images, and touches neither
 * notes nor times. The strict reader is given a read time to use where a time is missing or cannot
 * be parsed, and it fails with the path of a value of the wrong kind. The document reader replaces
 * such a value, lists it as a problem and keeps the stored text for a backup.
 */
#include "domain/entities/app_state/home_dashboard_json.h"
#include "domain/entities/app_state/iso_time.h"

#include <gtest/gtest.h>

namespace sk {
namespace home_dashboard_state_test {
namespace {

using test::isoTime;

// Differs from the fixed times in image and note, so a time filled in by the reader can be told
// from a stored one.
const Timestamp kReadTime = isoTime("2024-06-01T12:00:00Z");

HomeDashboardImage image(const char* sha, bool active,
                         Timestamp updatedAt = isoTime("2024-01-01T00:00:00Z")) {
    HomeDashboardImage image;
    image.sha256 = QString::fromLatin1(sha);
    image.isActive = active;
    image.createdAt = isoTime("2024-01-01T00:00:00Z");
    image.updatedAt = updatedAt;
    return image;
}

HomeTodoNote note(const char* id, bool completed) {
    return {QString::fromLatin1(id), QStringLiteral("Mark the essays"), completed,
            isoTime("2024-02-01T08:00:00Z"), isoTime("2024-02-02T08:00:00Z")};
}

TEST(HomeDashboardNormalized, ExactlyOneImageIsActiveWhenThereAreAny) {
    struct Case {
        const char* name;
        std::vector<bool> active;
        std::vector<bool> expected;
    };
    // The first active image wins, so {false, true, true} becomes {false, true, false}. If none is
    // active, the first image is switched on.
    const Case cases[] = {
        {"no images", {}, {}},
        {"none active", {false, false}, {true, false}},
        {"second and third active", {false, true, true}, {false, true, false}},
        {"only the last active", {false, false, true}, {false, false, true}},
        {"all active", {true, true, true}, {true, false, false}},
    };
    for (const Case& c : cases) {
        HomeDashboardState state = HomeDashboardState::empty(kReadTime);
        // Each image gets its index as its change time, so the loop below would also notice a
        // changed order.
        for (std::size_t i = 0; i < c.active.size(); ++i)
            state.images.push_back(image("a", c.active[i], Timestamp::fromMicrosecondsSinceEpoch(i)));
        const HomeDashboardState normal = state.normalized();
        std::vector<bool> active;
        for (std::size_t i = 0; i < normal.images.size(); ++i) {
            active.push_back(normal.images[i].isActive);
            // Switching an image off or on leaves its change time alone.
            EXPECT_EQ(normal.images[i].updatedAt, Timestamp::fromMicrosecondsSinceEpoch(i)) << c.name;
        }
        EXPECT_EQ(active, c.expected) << c.name;
        EXPECT_EQ(normal.activeImage() == nullptr, c.active.empty()) << c.name;
    }
}

TEST(HomeDashboardNormalized, KeepsNotesAndTheDocumentTime) {
    HomeDashboardState state = HomeDashboardState::empty(kReadTime);
    // The empty id and the unsorted order must survive. The notes "b" and "a" are the two
    // completed ones, which leaves three pending.
    state.todoNotes = {note("b", true), note("", false), note("a", true), note("c", false), note("d", false)};
    const HomeDashboardState normal = state.normalized();
    EXPECT_EQ(normal.todoNotes, state.todoNotes);
    EXPECT_EQ(normal.updatedAt, kReadTime);
    EXPECT_EQ(normal.completedTodoCount(), 2);
    EXPECT_EQ(normal.pendingTodoCount(), 3);
}

TEST(HomeDashboardJson, RoundTripKeepsEveryField) {
    // The time ends in half a millisecond, 500 microseconds, which must not be lost on the way
    // through text.
    HomeDashboardState state = HomeDashboardState::empty(isoTime("2024-05-05T05:05:05.000500Z"));
    HomeDashboardImage timetable = image("1111", true);
    timetable.displayName = QStringLiteral("Jadual waktu");
    timetable.mimeType = QStringLiteral("image/png");
    timetable.thumbnailSha256 = QStringLiteral("2222");
    // With exactly one active image the state already meets the rule that normalized enforces.
    state.images = {timetable, image("3333", false)};
    state.todoNotes = {note("n1", true), note("n2", false)};

    const Json json = homeDashboardStateToJson(state);
    const auto back = homeDashboardStateFromJson(*parseJson(dumpJson(json)), kReadTime);
    ASSERT_TRUE(back.isSuccess()) << toText(back.error()).toStdString();
    EXPECT_EQ(back.value(), state);
    // The second image was given no name, type or thumbnail, so its text shows the defaults, and a
    // missing thumbnail is written as null rather than left out.
    EXPECT_EQ(
        dumpJson(json["images"][1]),
        QStringLiteral(R"({"sha256":"3333","displayName":"Untitled image","mimeType":"image/jpeg",)"
                       R"("thumbnailSha256":null,"isActive":false,"createdAt":"2024-01-01T00:00:00.000Z",)"
                       R"("updatedAt":"2024-01-01T00:00:00.000Z"})"));
}

TEST(HomeDashboardJson, AnImageWithOnlyAHashTakesTheDefaults) {
    const auto read =
        homeDashboardStateFromJson(*parseJson(QStringLiteral(R"({"images":[{"sha256":"ab"}]})")), kReadTime);
    ASSERT_TRUE(read.isSuccess());
    HomeDashboardImage expected;
    expected.sha256 = QStringLiteral("ab");
    expected.isActive = true;  // the only image
    // Missing times come from the read time passed in and not from the clock, which lets the whole
    // image be compared.
    expected.createdAt = kReadTime;
    expected.updatedAt = kReadTime;
    ASSERT_EQ(read.value().images.size(), 1u);
    EXPECT_EQ(read.value().images[0], expected);
    EXPECT_EQ(read.value().updatedAt, kReadTime);
}

TEST(HomeDashboardJson, ListsThatAreNoArraysReadAsEmpty) {
    // An object in place of the image list gives no images, the number 1 among the notes is
    // skipped, and "soon", a text that is no time, becomes the read time. None of these fails the
    // strict read.
    const auto read = homeDashboardStateFromJson(
        *parseJson(
            QStringLiteral(R"({"images":{"sha256":"ab"},"todoNotes":[1,{"id":"n"}],"updatedAt":"soon"})")),
        kReadTime);
    ASSERT_TRUE(read.isSuccess());
    EXPECT_TRUE(read.value().images.empty());
    EXPECT_EQ(read.value().todoNotes.size(), 1u);
    EXPECT_EQ(read.value().updatedAt, kReadTime);
}

TEST(HomeDashboardJson, ValuesOfAWrongKindFailTheStrictRead) {
    struct Case {
        const char* json;
        const char* path;
    };
    // A text that is no time is forgiven, but a number or an object in its place is not. Likewise
    // the number 1 is not accepted as a boolean.
    const Case cases[] = {
        {R"({"updatedAt":5})", "updatedAt"},
        {R"({"todoNotes":[{"id":7}]})", "todoNotes[0].id"},
        {R"({"todoNotes":[{},{"isCompleted":"yes"}]})", "todoNotes[1].isCompleted"},
        {R"({"images":[{"thumbnailSha256":false}]})", "images[0].thumbnailSha256"},
        {R"({"images":[{"isActive":1}]})", "images[0].isActive"},
        {R"({"images":[{"createdAt":{}}]})", "images[0].createdAt"},
    };
    for (const Case& c : cases) {
        const auto result = homeDashboardStateFromJson(*parseJson(QString::fromLatin1(c.json)), kReadTime);
        ASSERT_TRUE(result.isFailure()) << c.json;
        EXPECT_EQ(result.error().path, QString::fromLatin1(c.path));
    }
}

TEST(HomeDashboardDocument, OneBadValueNeverEmptiesTheNotes) {
    const QString stored = QStringLiteral(
        R"({"images":[{"sha256":"ab","isActive":true}],"todoNotes":[)"
        R"({"id":"n1","text":"Collect forms","isCompleted":"yes"},{"id":"n2","text":"Call parents"}],)"
        R"("updatedAt":"2024-05-01T00:00:00Z"})");
    // The first note has the text "yes" where a boolean belongs. It reads as not completed and
    // gives the single problem, while its text, the other note, the image and the stored time are
    // kept. Keys the second note lacks are not problems.
    const auto read = readHomeDashboardStateDocument(stored, kReadTime);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.originalText, stored);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].path, QStringLiteral("todoNotes[0].isCompleted"));
    ASSERT_EQ(read.value.todoNotes.size(), 2u);
    EXPECT_EQ(read.value.todoNotes[0].text, QStringLiteral("Collect forms"));
    EXPECT_FALSE(read.value.todoNotes[0].isCompleted);
    EXPECT_EQ(read.value.todoNotes[1].text, QStringLiteral("Call parents"));
    EXPECT_EQ(read.value.images.size(), 1u);
    EXPECT_EQ(read.value.updatedAt, isoTime("2024-05-01T00:00:00Z"));
}

TEST(HomeDashboardDocument, UnreadableTextGivesTheEmptyStateToBeBackedUp) {
    // The text breaks off inside the array, so it does not parse and no part of it is recovered;
    // it is kept whole in originalText.
    const auto read = readHomeDashboardStateDocument(QStringLiteral("{\"todoNotes\":["), kReadTime);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.originalText, QStringLiteral("{\"todoNotes\":["));
    EXPECT_EQ(read.value, HomeDashboardState::empty(kReadTime));
    // Nothing stored counts as a fresh start and not as damage.
    EXPECT_FALSE(readHomeDashboardStateDocument(std::nullopt, kReadTime).damaged);
}

}  // namespace
}  // namespace home_dashboard_state_test
}  // namespace sk
