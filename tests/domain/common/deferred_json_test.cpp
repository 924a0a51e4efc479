/*
 * Checks a JSON value whose decoding waits for the first read. Copies share one decoding, an edit
 * separates the edited copy from the others, and threads that read at once still cause a single
 * decoding. Where the number of decodings matters, the decoder handed in counts its own calls.
 */
#include "domain/common/deferred_json.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace sk {
namespace deferred_json_test {
namespace {

TEST(DeferredJsonTest, ADeferredValueIsDecodedOnceWhenFirstReadAndSharedByItsCopies) {
    int decodes = 0;
    const DeferredJson stored = DeferredJson::decodedWhenRead([&] {
        ++decodes;
        return Json{{"s1", {{"f1", 7}}}};
    });
    // Copied before anything is read, so the two can share the result only if the pending decoding
    // itself is shared.
    const DeferredJson copy = stored;
    EXPECT_EQ(decodes, 0) << "nothing read yet";
    EXPECT_EQ(copy["s1"]["f1"], 7);
    EXPECT_TRUE(stored.is_object());
    EXPECT_EQ(stored, copy);
    EXPECT_EQ(decodes, 1);
}

TEST(DeferredJsonTest, AnEditChangesOnlyTheCopyEdited) {
    const DeferredJson stored = DeferredJson::decodedWhenRead([] { return Json{{"s1", {{"f1", 7}}}}; });
    DeferredJson edited = stored;
    // Changes a nested member, so the edited copy needs its own "s1" object too; the stored value
    // must still show 7.
    edited["s1"]["f1"] = 8;
    edited["s2"] = Json::object();
    EXPECT_EQ(stored.get(), (Json{{"s1", {{"f1", 7}}}}));
    EXPECT_EQ(edited.get(), (Json{{"s1", {{"f1", 8}}}, {"s2", Json::object()}}));

    DeferredJson moved = std::move(edited);
    EXPECT_EQ(moved, edited) << "a value moved from still reads as itself";
}

TEST(DeferredJsonTest, EmptyValuesAreEmptyObjectsThatAnEditChangesOneAtATime) {
    DeferredJson first;
    DeferredJson second;
    // Taken before the first edit. This copy, and the new value made at the end, would show any
    // edit that leaked into a common empty object.
    const DeferredJson copy = first;
    EXPECT_EQ(first.get(), Json::object());
    first["s1"]["f1"] = 7;
    second.edit()["s2"] = Json::object();
    EXPECT_EQ(first.get(), (Json{{"s1", {{"f1", 7}}}}));
    EXPECT_EQ(second.get(), (Json{{"s2", Json::object()}}));
    EXPECT_EQ(copy.get(), Json::object());
    EXPECT_EQ(DeferredJson().get(), Json::object()) << "an empty value made after the edits";
}

TEST(DeferredJsonTest, ThreadsReadingAtOnceDecodeOnce) {
    // Atomic because the decoder runs on whichever reader thread gets there first.
    std::atomic<int> decodes = 0;
    const DeferredJson stored = DeferredJson::decodedWhenRead([&] {
        ++decodes;
        return Json{{"s1", Json::object()}};
    });
    std::vector<std::thread> readers;
    for (int n = 0; n < 8; ++n)
        readers.emplace_back([copy = stored] { EXPECT_TRUE(copy.contains("s1")); });
    // Every thread must be joined before the vector goes, as destroying a joinable std::thread
    // ends the program; it also means the count is final when checked.
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(decodes.load(), 1);
}

}  // namespace
}  // namespace deferred_json_test
}  // namespace sk
