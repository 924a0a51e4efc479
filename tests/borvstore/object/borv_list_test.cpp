/*
 * Tests how a list of stored keys resolves to the live objects of its box, keeps their link counts
 * and survives being written and read. The fixture fills a box with three students and enters it
 * in a root, through which a list finds its box by name. Each test builds a list, changes the list
 * or the box, then checks length, order, links or the error raised.
 */
#include "borvstore/object/borv_list.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/borv_error.h"
#include "borvstore/bytes.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/test_box.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace borv {
namespace borv_list_test {
namespace {

using test::Student;
using ObjectPtr = BorvListImpl::ObjectPtr;

// A store root that knows the boxes of the test.
class TestRoot : public TypeRegistryImpl {
public:
    std::shared_ptr<BoxBase> getBoxWithoutCheckInternal(const std::string& name) const override {
        const auto found = boxes.find(name);
        return found == boxes.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<BoxBase>> boxes;
};

class BorvListTest : public ::testing::Test {
protected:
    BorvListTest() {
        for (const char* key : {"a", "b", "c"}) {
            students[key] = std::make_shared<Student>(key);
            box->put(key, students[key]);
        }
        // The map lookup is case-sensitive and the lists name their box "Students", so they
        // resolve only because the name is in lower case by the time it reaches the root.
        root.boxes["students"] = box;
    }
    std::shared_ptr<BorvListImpl> listOf(std::vector<Key> keys) {
        return std::make_shared<BorvListImpl>("Students", std::move(keys), root);
    }

    test::QueuedDispatcher events;
    TestRoot root;
    // Created with events, so it must be declared after it.
    std::shared_ptr<test::TestBox> box = test::TestBox::create("students", events);
    std::map<std::string, std::shared_ptr<Student>> students;
};

TEST_F(BorvListTest, ResolvesTheLiveKeysInStoredOrder) {
    // The deletion frame goes straight into the keystore, which leaves "b" a dead key: three
    // stored keys resolve to two objects.
    box->keystore->insert(std::make_shared<Frame>(Frame::deletion("b")));
    auto list = listOf({"c", "b", "a"});
    ASSERT_EQ(list->length(), 2u);
    EXPECT_EQ((*list)[0], students["c"]);
    EXPECT_EQ((*list)[1], students["a"]);
}

TEST_F(BorvListTest, CountsEachPlaceThatHoldsAnObject) {
    auto list = listOf({"a", "a"});
    list->delegate();
    // "a" fills two places and so carries two links; cutting the length to 1 drops just one of
    // them.
    EXPECT_EQ(students["a"]->linkCount(list.get()), 2);
    list->setLength(1);
    EXPECT_EQ(students["a"]->linkCount(list.get()), 1);
}

TEST_F(BorvListTest, AReplacedObjectLeavesTheResolvedList) {
    auto list = listOf({"a", "b"});
    list->delegate();
    box->put("a", std::make_shared<Student>("new a"));
    ASSERT_EQ(list->length(), 1u);
    EXPECT_EQ((*list)[0], students["b"]);
}

TEST_F(BorvListTest, NeedsItsBoxOpen) {
    // No box called "closed" is in root.boxes, so the lookup gives null.
    auto list = std::make_shared<BorvListImpl>("closed", std::vector<Key>{"a"}, root);
    try {
        list->delegate();
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.message(), "To use this list, you have to open the box \"closed\" first.");
    }
}

TEST_F(BorvListTest, TakesOnlyObjectsOfItsBox) {
    auto list = listOf({});
    list->addAll({students["a"], students["b"]});
    EXPECT_EQ(list->length(), 2u);
    EXPECT_EQ(students["b"]->linkCount(list.get()), 1);
    try {
        // The first object is valid and only the second is in no box. The checks below show that
        // nothing of a refused call remains, neither a longer list nor a link on "c".
        list->addAll({students["c"], std::make_shared<Student>("loose")});
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.message(), "BorvObjects needs to be in the box \"Students\".");
    }
    EXPECT_EQ(list->length(), 2u);
    EXPECT_EQ(students["c"]->linkCount(list.get()), 0);
}

TEST_F(BorvListTest, ForEachRefusesAChangeOfLength) {
    auto list = listOf({"a"});
    EXPECT_THROW(list->forEach([&](const ObjectPtr&) { list->add(students["b"]); }), std::logic_error);
}

TEST_F(BorvListTest, IsWrittenAsBoxNameAndLiveKeys) {
    // The box has no "gone", so the count written is 2 (02 00 00 00), not 3. The name follows as
    // its length, 08, and its ASCII letters in the case given.
    auto list = listOf({"a", "gone", "b"});
    BinaryWriterImpl writer(root);
    writer.write(Value(list));
    const auto bytes = test::copy(writer.toBytes());
    EXPECT_EQ(bytes, test::hex("0C 02 00 00 00 08 53 74 75 64 65 6E 74 73 01 01 61 01 01 62"));

    BinaryReaderImpl reader(bytes, root);
    const Value read = reader.read();
    const auto readList = read.as<std::shared_ptr<BorvListImpl>>();
    EXPECT_EQ(readList->boxName(), "Students");
    EXPECT_EQ(readList->length(), 2u);
}

}  // namespace
}  // namespace borv_list_test
}  // namespace borv
