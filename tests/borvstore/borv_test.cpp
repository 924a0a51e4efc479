/*
 * Exercises the store's registry of open boxes: opening, looking up, closing and deleting boxes by
 * name, and the files each step leaves in the fixture's folder. Names are folded to lower case, so
 * one box answers to any spelling. Lookups through box throw a BorvError, while openBox and
 * deleteBoxFromDisk hand failures back as a status. The later tests add a second store on the same
 * folder, to show the lock at work, and run init on threads of different names to see which ones
 * are warned about.
 */
#include "borvstore/borv.h"

#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <thread>

namespace borv {
namespace borv_test {
namespace {

class BorvTest : public test::StoreFixture {};

TEST_F(BorvTest, OpeningAnOpenBoxInAnyLetterCaseGivesTheSameBox) {
    auto first = open("Forms");
    auto second = open("FORMS");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), "forms");
    EXPECT_TRUE(store->isBoxOpen("forms"));
    EXPECT_EQ(store->box<Value>("fOrMs"), first);
    EXPECT_EQ(store->getBoxWithoutCheckInternal("forms"), first);
}

TEST_F(BorvTest, LookupsNameWhatIsWrong) {
    try {
        store->box<Value>("never");
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.toString(), "BorvError: Box not found. Did you forget to call Borv.openBox()?");
    }
    // A box opened as Value is reported as Box<dynamic>, so asking for it as std::string is a type
    // mismatch even though the name is found. The lookup throws the message and openBox returns
    // the same one in its status.
    open("Settings");
    try {
        store->box<std::string>("SETTINGS");
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.message(), "The box \"settings\" is already open and of type Box<dynamic>.");
    }
    const auto reopened = store->openBox<std::string>("settings");
    EXPECT_EQ(reopened.status().message(), "The box \"settings\" is already open and of type Box<dynamic>.");
}

TEST_F(BorvTest, OpeningBeforeInitFails) {
    BorvImpl fresh;
    const auto box = fresh.openBox<Value>("notes");
    EXPECT_EQ(box.status().toString(),
              "BorvError: You need to initialize Borv or provide a path to store the box.");
    EXPECT_FALSE(fresh.isBoxOpen("notes"));
}

TEST_F(BorvTest, AFailedOpenLeavesTheNameClosedAndTheNextOpenStartsAfresh) {
    std::filesystem::create_directory(file("notes.borv"));  // a folder where the box file belongs
    const auto failed = store->openBox<Value>("notes");
    EXPECT_EQ(failed.status().kind(), Status::Kind::io);
    EXPECT_FALSE(store->isBoxOpen("notes"));
    // The failed open must also take its lock file away, not just leave the name out of the
    // registry.
    EXPECT_FALSE(std::filesystem::exists(file("notes.lock")));

    std::filesystem::remove(file("notes.borv"));
    EXPECT_TRUE(store->openBox<Value>("notes").isOk());
}

TEST_F(BorvTest, AClosedBoxLeavesTheRegistryAndReopensFromItsFile) {
    auto box = open("notes");
    ASSERT_TRUE(box->put("k", 1));
    box->close();
    EXPECT_FALSE(store->isBoxOpen("notes"));
    EXPECT_EQ(store->getBoxWithoutCheckInternal("notes"), nullptr);
    auto again = open("notes");
    // The test still holds the closed box, so its address cannot be reused, and unequal pointers
    // prove that a new object was made.
    EXPECT_NE(again, box);
    EXPECT_EQ(again->read("k"), Value(1));
}

TEST_F(BorvTest, DeletingABoxFromDiskRemovesItsFiles) {
    auto box = open("backgroundInfo");
    ASSERT_TRUE(box->put("k", 1));
    ASSERT_TRUE(store->deleteBoxFromDisk("backgroundinfo"));
    EXPECT_FALSE(store->isBoxOpen("backgroundinfo"));
    EXPECT_FALSE(*store->boxExists("backgroundinfo"));

    open("closed")->close();
    // A leftover .borvc copy belongs to the box as well, so deleting a box that is not open has to
    // remove it along with the .borv file.
    test::writeBytes(file("closed.borvc"), {1, 2});
    ASSERT_TRUE(store->deleteBoxFromDisk("Closed"));
    EXPECT_FALSE(*store->boxExists("closed"));
}

TEST_F(BorvTest, ABoxOpenElsewhereIsNeitherOpenedNorDeletedNorChanged) {
    auto held = open("notes");
    ASSERT_TRUE(held->put("k", 1));
    test::writeBytes(file("notes.borvc"), {1, 2, 3});  // as if its holder were compacting
    const auto boxBytes = test::readBytes(file("notes.borv"));

    // Both stores live in one process, so a lock that told only processes apart would not refuse
    // the second one.
    BorvImpl other;
    other.init(folder.path().string(), events.dispatcher());
    const auto refused = other.openBox<Value>("notes");
    EXPECT_EQ(refused.status().kind(), Status::Kind::io);
    EXPECT_NE(refused.status().message().find("Cannot lock"), std::string::npos);
    EXPECT_EQ(other.deleteBoxFromDisk("notes").kind(), Status::Kind::io);

    EXPECT_EQ(test::readBytes(file("notes.borv")), boxBytes);
    // Neither refused call may treat the .borvc file as a leftover to clean up: it belongs to the
    // holder until the lock is free.
    EXPECT_EQ(test::readBytes(file("notes.borvc")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::filesystem::file_size(file("notes.lock")), 18u);
    ASSERT_TRUE(held->put("k", 2));
    EXPECT_EQ(held->read("k"), Value(2));
}

// Runs init on a thread of the given name.
std::size_t warningsFromThread(BorvImpl& store, const std::string& path, const char* threadName,
                               test::EngineLog& log, test::QueuedDispatcher& events) {
    log.lines.clear();
    std::thread worker([&] {
        // Linux takes thread names of at most 15 characters and refuses longer ones, leaving the
        // old name in place; the result is not looked at here, so names passed in must stay short.
        pthread_setname_np(pthread_self(), threadName);
        store.init(path, events.dispatcher());
    });
    // The join comes before the log is read, so the worker's lines are complete and no two threads
    // touch them at once.
    worker.join();
    return log.lines.size();
}

TEST_F(BorvTest, InitWarnsOffTheMainThread) {
    const std::string path = folder.path().string();
    store->init(path, events.dispatcher());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(warningsFromThread(*store, path, "_borv_isolate", log, events), 0u);
    EXPECT_EQ(warningsFromThread(*store, path, "test_suite_7", log, events), 0u);
    ASSERT_EQ(warningsFromThread(*store, path, "worker", log, events), 1u);
    EXPECT_EQ(log.lines[0],
              "\u26A0\uFE0F WARNING: BORV MULTI-ISOLATE RISK DETECTED \u26A0\uFE0F\n\n"
              "Accessing Borv from an unsafe isolate (current isolate: \"worker\")\n"
              "This can lead to DATA CORRUPTION as Borv boxes are not designed for concurrent\n"
              "access across isolates. Each isolate would maintain its own box cache,\n"
              "potentially causing data inconsistency and corruption.\n\n"
              "RECOMMENDED ACTIONS:\n"
              "- Use IsolatedBorv instead\n\n");
}

}  // namespace
}  // namespace borv_test
}  // namespace borv
