#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sk {

// A value kept under a key of a settings box, as the key's owner wrote it: a text (plain or JSON),
// a flag or an integer. An empty value stands for nothing stored, and also for a stored value of
// any other kind (a real, a list, a map), which no owner of a settings key writes.
class SettingValue {
public:
    SettingValue() = default;
    static SettingValue ofText(QString text) { return SettingValue(std::move(text)); }
    static SettingValue ofFlag(bool flag) { return SettingValue(flag); }
    static SettingValue ofInteger(std::int64_t integer) { return SettingValue(integer); }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    // The value when it is of that kind; none for any other.
    std::optional<QString> text() const { return get<QString>(); }
    std::optional<bool> flag() const { return get<bool>(); }
    std::optional<std::int64_t> integer() const { return get<std::int64_t>(); }

    bool operator==(const SettingValue&) const = default;

private:
    using Storage = std::variant<std::monostate, QString, bool, std::int64_t>;
    explicit SettingValue(Storage value) : value_(std::move(value)) {}

    template <class T>
    std::optional<T> get() const {
        if (const T* held = std::get_if<T>(&value_)) return *held;
        return std::nullopt;
    }

    Storage value_;
};

// A text in UTF-8 to be stored under a key, made ready by AppSettingsStore::prepareUtf8Text; a
// store may keep more of its own with it.
struct PreparedSettingText {
    PreparedSettingText(QString key, std::string text) : key(std::move(key)), text(std::move(text)) {}
    virtual ~PreparedSettingText() = default;
    QString key;
    std::string text;
};

// What a key of a settings box held when AppSettingsStore::takeStoredText took it: its text to
// be read on a worker (a long text compared there with one made there), and whether the key
// still holds that value, asked on the store's thread before acting on the comparison.
class StoredSettingText {
public:
    virtual ~StoredSettingText() = default;
    // The text the key held, in UTF-8; none when it held no text or it cannot be read. Any thread,
    // one at a time.
    virtual std::optional<std::string> text() = 0;
    // Sets aside disk space at the end of the store's file for a new text of the key as long as
    // the one it holds, which the store's thread may be about to write: the settings box's append
    // of it then allocates no blocks of its own, and space it leaves unused serves the box's next
    // appends. Any thread, before text(), one at a time.
    virtual void makeRoomForItsSuccessor() {}
    // Whether the key has not changed since. The store's thread; may answer false for a key that
    // changed and changed back.
    virtual bool stillHeld() const = 0;
};

// Text keys to setting values in one settings box: the shared "app_settings" box, whose keys
// belong to the services that write them ("online_sync.auto.dirty", "app_locale", ...), or one
// of the small preference boxes ("list_orders", ...). Every call is synchronous: when a write
// returns, the box holds the value. Failures of the box answer `storageError` (and are logged by
// the store); nothing throws. Main thread only.
class AppSettingsStore {
public:
    virtual ~AppSettingsStore() = default;

    // The value under the key; empty when nothing is stored there.
    virtual Result<SettingValue, RepositoryError> read(const QString& key) const = 0;
    // Stores the value under the key in place of what was there; an empty value removes the key.
    virtual Result<Unit, RepositoryError> write(const QString& key, const SettingValue& value) = 0;
    // Stores the text, given in UTF-8, under the key, as write() stores SettingValue::ofText of
    // it. Text that is not UTF-8 is refused with `storageError`.
    Result<Unit, RepositoryError> writeUtf8Text(const QString& key, std::string text) {
        const std::unique_ptr<PreparedSettingText> prepared = prepareUtf8Text(key, std::move(text));
        return writePreparedText(*prepared);
    }
    // writeUtf8Text in two halves, for a long text made in a worker: the worker prepares it (any
    // thread, touching nothing of the store; the settings box encodes and checks its stored bytes
    // there), and the main thread writes it, which for the settings box only appends those bytes.
    // The spent text stays with the caller, which chooses where its memory is given back (a long
    // text made in a worker's heap trims that heap when freed).
    virtual std::unique_ptr<PreparedSettingText> prepareUtf8Text(const QString& key, std::string text) const {
        return std::make_unique<PreparedSettingText>(key, std::move(text));
    }
    virtual Result<Unit, RepositoryError> writePreparedText(PreparedSettingText& prepared) {
        QString decoded = QString::fromStdString(prepared.text);
        if (decoded.toStdString() != prepared.text)
            return Failure(RepositoryError(RepositoryError::storageError, "The text is not UTF-8."));
        return write(prepared.key, SettingValue::ofText(std::move(decoded)));
    }
    // What the key holds now, to be read on another thread (see StoredSettingText); the settings
    // box reads the text there from its file, and here only notes where it is.
    virtual std::unique_ptr<StoredSettingText> takeStoredText(const QString& key) const {
        return std::make_unique<ReadSettingText>(*this, key);
    }
    // Stores each value under its key, in their order, as write does one by one; no value may be
    // empty. The settings box takes them in one write of its file, all or none; a store that
    // cannot writes them one after another, stopping at the first failure.
    virtual Result<Unit, RepositoryError> writeAll(const std::vector<std::pair<QString, SettingValue>>& values) {
        for (const auto& [key, value] : values) {
            if (auto written = write(key, value); written.isFailure()) return written;
        }
        return Success(Unit{});
    }
    // Removes the key; succeeds also when nothing was stored.
    virtual Result<Unit, RepositoryError> remove(const QString& key) = 0;
    // Removes each key, as remove does one by one. The settings box takes them in one write of
    // its file, all or none; a store that cannot removes them one after another, stopping at the
    // first failure.
    virtual Result<Unit, RepositoryError> removeAll(const QStringList& keys) {
        for (const QString& key : keys) {
            if (auto removed = remove(key); removed.isFailure()) return removed;
        }
        return Success(Unit{});
    }
    // The stored keys that start with the prefix (all of them for an empty prefix), in the box's
    // key order.
    virtual Result<QStringList, RepositoryError> keys(const QString& prefix = {}) const = 0;
    // The key's value: each listener gets the value of the moment it listens, then the value again
    // after every change of the key, through the event loop.
    virtual SharedWatch<SettingValue> watch(const QString& key) const = 0;

private:
    // takeStoredText for a store without a file of its own: the value read at once.
    class ReadSettingText final : public StoredSettingText {
    public:
        ReadSettingText(const AppSettingsStore& store, QString key)
            : store_(store), key_(std::move(key)), held_(readNow()) {}
        std::optional<std::string> text() override {
            if (const auto text = held_.text()) return text->toStdString();
            return std::nullopt;
        }
        bool stillHeld() const override { return readNow() == held_; }

    private:
        // A failed read holds nothing: the key then counts as changed once it reads again.
        SettingValue readNow() const {
            return store_.read(key_).getOrElse([](const RepositoryError&) { return SettingValue(); });
        }

        const AppSettingsStore& store_;
        QString key_;
        SettingValue held_;
    };
};

}  // namespace sk
