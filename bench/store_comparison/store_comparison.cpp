// Bulk put, reopen of the whole store and random gets of the same 100,000 records of about 1 KB
// with string keys, in our box store, LevelDB and SQLite. Prints each time and the ratio of the
// other store's time to ours (above 1: we are faster).
#include "borvstore/borv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <leveldb/db.h>
#include <leveldb/write_batch.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kBatch = 1000;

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
    double put = 0, reopen = 0, get = 0;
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
    times.reopen = seconds([&] {
        store = std::make_unique<borv::BorvImpl>();
        store->init(folder.string(), [](std::function<void()>) {});
        box = *store->openBox<std::string>("records");
        check(box->length() == kRecords, "borv reopen");
    });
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

void report(const char* name, const Times& ours, const Times& other) {
    std::printf("%-8s put %8.3f s (x%.2f)   reopen %8.3f s (x%.2f)   get %8.3f s (x%.2f)\n", name, other.put,
                other.put / ours.put, other.reopen, other.reopen / ours.reopen, other.get,
                other.get / ours.get);
}

}  // namespace

int main() {
    const auto root =
        std::filesystem::temp_directory_path() / ("store-comparison-" + std::to_string(::getpid()));
    for (const char* folder : {"borv", "leveldb", "sqlite"})
        std::filesystem::create_directories(root / folder);
    const Data data = makeData();
    int status = 0;
    try {
        const Times borv = runBorv(data, root / "borv");
        const Times leveldb = runLevelDb(data, root / "leveldb");
        const Times sqlite = runSqlite(data, root / "sqlite");
        std::printf("%d records of about 1 KB, string keys, written in batches of %d\n", kRecords, kBatch);
        std::printf("%-8s put %8.3f s          reopen %8.3f s          get %8.3f s\n", "borv", borv.put,
                    borv.reopen, borv.get);
        report("leveldb", borv, leveldb);
        report("sqlite", borv, sqlite);
        std::printf("(xN: the other store's time divided by ours)\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    std::filesystem::remove_all(root);
    return status;
}
