/*
 * Checks the adapters for records of the former synchronisation feature: defaults for a sparse
 * state, truncated counts, a record cut short and an entry type that is refused outright. Tests
 * build the body of a record with recordBytes() and hand it to one adapter through readWith(),
 * without a box or the store's choice of adapter. The announced field count is given separately
 * from the fields, which is how a truncated record is made.
 */
#include "data/models/legacy_sync_records.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sk {
namespace legacy_sync_records_test {
namespace {

class LegacySyncRecordsTest : public test::DataStoreFixture {
protected:
    // The fields as written by an adapter: a count, then index and value pairs.
    std::vector<std::uint8_t> recordBytes(int announced,
                                          const std::vector<std::pair<int, borv::Value>>& fields) {
        // No type id is written, because the adapter is called directly and starts at the count.
        // That count is written as given and not taken from the number of fields, so a test can
        // promise more pairs than follow.
        borv::BinaryWriterImpl writer(*store);
        writer.writeByte(announced);
        for (const auto& [index, value] : fields) {
            writer.writeByte(index);
            writer.write(value);
        }
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }

    template <class Adapter>
    auto readWith(const std::vector<std::uint8_t>& bytes) {
        // The reader and the bytes are needed just for this call; the record returned is used
        // after the reader is gone.
        borv::BinaryReaderImpl reader(bytes, *store);
        return Adapter().read(reader);
    }

    // 1,700,000,000 seconds after the epoch, which is 2023-11-14 22:13:20 UTC, the time expected
    // in the text form below.
    static borv::Value time() {
        return borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'000, true));
    }
};

// The single pair at index 0 is the last synchronisation time. The schema version is the one
// number here whose default is 1 and not 0.
TEST_F(LegacySyncRecordsTest, ASyncStateWithOnlyItsTimeReadsWithTheDefaults) {
    const auto state = readWith<SyncStateAdapter>(recordBytes(1, {{0, time()}}));
    EXPECT_EQ(state->rev, 0);
    EXPECT_EQ(state->schemaVersion, 1);
    EXPECT_EQ(state->pending, 0);
    EXPECT_FALSE(state->syncing);
    EXPECT_FALSE(state->paused);
    EXPECT_EQ(state->errors, 0);
    EXPECT_EQ(toText(*state),
              "SyncState(lastSync=2023-11-14T22:13:20.000Z, rev=0, pending=0, syncing=false, errors=0)");
}

// Index 1 is the revision, and 7.9 reads as 7. The time at index 0 is missing as well, and the
// read still succeeds.
TEST_F(LegacySyncRecordsTest, AStoredRealCountIsTruncated) {
    EXPECT_EQ(readWith<SyncStateAdapter>(recordBytes(1, {{1, borv::Value(7.9)}}))->rev, 7);
}

TEST_F(LegacySyncRecordsTest, ADeviceIdentityCutShortFailsTheRead) {
    const std::vector<std::pair<int, borv::Value>> six = {{0, borv::Value("d1")},
                                                          {1, borv::Value("Laptop")},
                                                          {2, borv::Value("desktop")},
                                                          {3, time()},
                                                          {4, time()},
                                                          {5, borv::Value()}};
    try {
        // Seven fields are announced and six follow, so the reader runs out of bytes when it looks
        // for the seventh. With index 6 added below, the same count reads normally.
        readWith<DeviceIdentityAdapter>(recordBytes(7, six));
        FAIL() << "read a record cut short";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Not enough bytes available.");
    }
    auto complete = six;
    complete.emplace_back(6, borv::Value("1.0"));
    const auto identity = readWith<DeviceIdentityAdapter>(recordBytes(7, complete));
    EXPECT_EQ(toText(*identity), "DeviceIdentity(Laptop, type=desktop)");
}

// The record announces no fields, so the refusal cannot be blamed on its contents. The message has
// to contain 200, the entry's type id, so that a failure in old data can be traced to this record
// type.
TEST_F(LegacySyncRecordsTest, TheRetiredOutboxEntryIsRefusedNamingItsType) {
    try {
        readWith<MutationQueueEntryAdapter>(recordBytes(0, {}));
        FAIL() << "read a retired outbox entry";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("200"), std::string::npos);
    }
}

}  // namespace
}  // namespace legacy_sync_records_test
}  // namespace sk
