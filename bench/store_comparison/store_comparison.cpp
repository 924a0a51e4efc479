// Bulk put, reopen of the whole store with a read of every record, and random gets of the same
// 100,000 records of about 1 KB with string keys, written in batches of 100, in our box store,
// LevelDB, SQLite and a floor that only appends the bytes and reads them back with a CRC. Our
// box's gets run on a fresh open, so each record's first get reads it from the file. Prints one
// line per store:
//   <store> <put seconds> <reopen seconds> <get seconds, or - >
// Arguments name the stores to run (borv, leveldb, sqlite, floor); none runs all four.
// bench/compare_engines.sh runs it against an earlier engine too and prints the table.
#include "borvstore/borv.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <leveldb/db.h>
#include <leveldb/write_batch.h>
#include <random>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kRecords = 100000;
constexpr int kBatch = 100;

struct Data {
    std::vector<std::string> keys, values;
    std::vector<int> lookups;  // random order of gets
};

Data makeData() {
    Data data;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> size(900, 1100);
    for (int i = 0; i < kRecords; ++i) {
        data.keys.push_back("record-" + std::to_string(i * 7919 % kRecords));
        std::string value(static_cast<std::size_t>(size(random)), ' ');
        for (char& c : value) c = static_cast<char>(letter(random));
        data.values.push_back(std::move(value));
        data.lookups.push_back(static_cast<int>(random() % kRecords));
    }
    return data;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

struct Times {
    double put = 0, reopen = 0, get = -1;  // get -1: not measured
};

Times runBorv(const Data& data, const std::filesystem::path& folder) {
    Times times;
    auto store = std::make_unique<borv::BorvImpl>();
    store->init(folder.string(), [](std::function<void()>) {});
    auto box = *store->openBox<std::string>("records");
    times.put = seconds([&] {
        for (int first = 0; first < kRecords; first += kBatch) {
            std::vector<std::pair<borv::Key, std::string>> entries;
            for (int i = first; i < first + kBatch; ++i) entries.emplace_back(data.keys[i], data.values[i]);
            check(box->putAll(std::move(entries)).isOk(), "borv put");
        }
    });
    box->close();
    box.reset();
    const auto reopen = [&] {
        if (box) box->close();
        box.reset();
        store = std::make_unique<borv::BorvImpl>();
        store->init(folder.string(), [](std::function<void()>) {});
        box = *store->openBox<std::string>("records");
        check(box->length() == kRecords, "borv reopen");
    };
    // The box decodes a value when it is first read: the open and a read of every value in key
    // order, as LevelDB's open and scan.
    std::size_t scanned = 0;
    times.reopen = seconds([&] {
        reopen();
        for (const borv::FramePtr& frame : box->frames()) scanned += box->read(frame)->size();
    });
    check(scanned > 0, "borv scan");
    // The gets on a box opened afresh, so that each key's first get reads it from the file.
    reopen();
    std::size_t total = 0;
    times.get = seconds([&] {
        for (int index : data.lookups) total += box->read(data.keys[index])->size();
    });
    check(total > 0, "borv get");
    return times;
}

Times runLevelDb(const Data& data, const std::filesystem::path& folder) {
    Times times;
    leveldb::Options options;
    options.create_if_missing = true;
    leveldb::DB* raw = nullptr;
    check(leveldb::DB::Open(options, folder.string(), &raw).ok(), "leveldb open");
    std::unique_ptr<leveldb::DB> db(raw);
    times.put = seconds([&] {
        for (int first = 0; first < kRecords; first += kBatch) {
            leveldb::WriteBatch batch;
            for (int i = first; i < first + kBatch; ++i) batch.Put(data.keys[i], data.values[i]);
            check(db->Write(leveldb::WriteOptions(), &batch).ok(), "leveldb put");
        }
    });
    db.reset();
    // Reopening our box reads every record into memory; here that is open and a full scan.
    times.reopen = seconds([&] {
        check(leveldb::DB::Open(options, folder.string(), &raw).ok(), "leveldb reopen");
        db.reset(raw);
        std::vector<std::string> all;
        all.reserve(kRecords);
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
        for (it->SeekToFirst(); it->Valid(); it->Next()) all.push_back(it->value().ToString());
        check(all.size() == kRecords, "leveldb scan");
    });
    std::size_t total = 0;
    times.get = seconds([&] {
        std::string value;
        for (int index : data.lookups) {
            db->Get(leveldb::ReadOptions(), data.keys[index], &value);
            total += value.size();
        }
    });
    check(total > 0, "leveldb get");
    return times;
}

Times runSqlite(const Data& data, const std::filesystem::path& folder) {
    Times times;
    const std::string file = (folder / "records.db").string();
    sqlite3* db = nullptr;
    const auto exec = [&](const char* sql) {
        check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    };
    check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "sqlite open");
    // Journal in write-ahead mode without a sync per commit: as close as SQLite comes to an
    // append-only log that the system flushes.
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    exec("CREATE TABLE records (key TEXT PRIMARY KEY, value BLOB) WITHOUT ROWID;");
    times.put = seconds([&] {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO records VALUES (?, ?)", -1, &insert, nullptr);
        for (int first = 0; first < kRecords; first += kBatch) {
            exec("BEGIN");
            for (int i = first; i < first + kBatch; ++i) {
                sqlite3_bind_text(insert, 1, data.keys[i].c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_blob(insert, 2, data.values[i].data(), static_cast<int>(data.values[i].size()),
                                  SQLITE_STATIC);
                check(sqlite3_step(insert) == SQLITE_DONE, "sqlite put");
                sqlite3_reset(insert);
            }
            exec("COMMIT");
        }
        sqlite3_finalize(insert);
    });
    sqlite3_close(db);
    times.reopen = seconds([&] {
        check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "sqlite reopen");
        sqlite3_stmt* all = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &all, nullptr);
        std::vector<std::string> values;
        values.reserve(kRecords);
        while (sqlite3_step(all) == SQLITE_ROW)
            values.emplace_back(static_cast<const char*>(sqlite3_column_blob(all, 1)),
                                sqlite3_column_bytes(all, 1));
        sqlite3_finalize(all);
        check(values.size() == kRecords, "sqlite scan");
    });
    std::size_t total = 0;
    times.get = seconds([&] {
        sqlite3_stmt* get = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = ?", -1, &get, nullptr);
        for (int index : data.lookups) {
            sqlite3_bind_text(get, 1, data.keys[index].c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(get) == SQLITE_ROW)
                total += static_cast<std::size_t>(sqlite3_column_bytes(get, 0));
            sqlite3_reset(get);
        }
        sqlite3_finalize(get);
    });
    sqlite3_close(db);
    check(total > 0, "sqlite get");
    return times;
}

// The least any store of these records must do: append each batch's bytes (key, value and a
// CRC-32 per record) with one write, then read the whole file back with large plain reads and
// check every record's CRC with zlib. It keeps nothing in memory and answers no gets.
Times runFloor(const Data& data, const std::filesystem::path& folder) {
    Times times;
    const std::string file = (folder / "records.log").string();
    const auto append = [](std::string& out, const void* bytes, std::size_t size) {
        out.append(static_cast<const char*>(bytes), size);
    };
    times.put = seconds([&] {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        check(fd >= 0, "floor open");
        std::string batch;
        for (int first = 0; first < kRecords; first += kBatch) {
            batch.clear();
            for (int i = first; i < first + kBatch; ++i) {
                const std::size_t start = batch.size();
                const auto keySize = static_cast<std::uint32_t>(data.keys[i].size());
                const auto valueSize = static_cast<std::uint32_t>(data.values[i].size());
                append(batch, &keySize, 4);
                append(batch, data.keys[i].data(), keySize);
                append(batch, &valueSize, 4);
                append(batch, data.values[i].data(), valueSize);
                const auto crc = static_cast<std::uint32_t>(
                    ::crc32_z(0, reinterpret_cast<const Bytef*>(batch.data() + start), batch.size() - start));
                append(batch, &crc, 4);
            }
            check(::write(fd, batch.data(), batch.size()) == static_cast<ssize_t>(batch.size()), "floor put");
        }
        ::close(fd);
    });
    times.reopen = seconds([&] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        check(fd >= 0, "floor reopen");
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
        std::unique_ptr<char[]> bytes(new char[size]);
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::read(fd, bytes.get() + done, std::min<std::size_t>(size - done, 1 << 24));
            check(n > 0, "floor read");
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        int records = 0;
        for (std::size_t at = 0; at < size; ++records) {
            std::uint32_t keySize, valueSize, crc;
            std::memcpy(&keySize, bytes.get() + at, 4);
            std::memcpy(&valueSize, bytes.get() + at + 4 + keySize, 4);
            const std::size_t length = 8 + keySize + valueSize;
            std::memcpy(&crc, bytes.get() + at + length, 4);
            check(::crc32_z(0, reinterpret_cast<const Bytef*>(bytes.get() + at), length) == crc, "floor crc");
            at += length + 4;
        }
        check(records == kRecords, "floor scan");
    });
    return times;
}

void print(const std::string& name, const Times& times) {
    if (times.get < 0)
        std::printf("%s %.3f %.3f -\n", name.c_str(), times.put, times.reopen);
    else
        std::printf("%s %.3f %.3f %.3f\n", name.c_str(), times.put, times.reopen, times.get);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::pair<std::string, Times (*)(const Data&, const std::filesystem::path&)>> stores = {
        {"borv", runBorv}, {"leveldb", runLevelDb}, {"sqlite", runSqlite}, {"floor", runFloor}};
    std::vector<std::string> wanted(argv + 1, argv + argc);
    for (const std::string& name : wanted) {
        if (std::none_of(stores.begin(), stores.end(), [&](const auto& store) { return store.first == name; })) {
            std::fprintf(stderr, "unknown store %s (borv, leveldb, sqlite, floor)\n", name.c_str());
            return 2;
        }
    }
    if (wanted.empty())
        for (const auto& store : stores) wanted.push_back(store.first);

    const auto root =
        std::filesystem::temp_directory_path() / ("store-comparison-" + std::to_string(::getpid()));
    const Data data = makeData();
    int status = 0;
    try {
        for (const std::string& name : wanted) {
            const auto folder = root / name;
            std::filesystem::create_directories(folder);
            for (const auto& [storeName, run] : stores)
                if (storeName == name) print(name, run(data, folder));
            std::filesystem::remove_all(folder);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    std::filesystem::remove_all(root);
    return status;
}
