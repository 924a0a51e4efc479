/*
 * Keeps settings as text, flag or integer values in one key-value box. The methods that read,
 * write or remove build an operation name for error reports and then run the box call inside
 * guardRepository, which yields a Result. A text can also be written in two steps: prepareUtf8Text
 * encodes it without using the box, and writePreparedText stores it later. takeStoredText hands
 * out a handle on a value in the box's file, together with the box's revision, by which the handle
 * can tell later whether its key has changed.
 */
#include "data/common/borv_app_settings_store.h"

#include "borvstore/binary/encoded_write.h"
#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace sk {
namespace {

const QString kStoreName = QStringLiteral("BorvAppSettingsStore");

// Names a call for error reports: "read" of the key "theme" in a box named "settings" becomes
// "read(settings, theme)".
RepositoryOperation operation(const char* name, const borv::BoxBaseImpl& box, const QString& key) {
    return RepositoryOperation{kStoreName, QString::fromLatin1(name) + "(" + QString::fromStdString(box.name()) +
                                               ", " + key + ")"};
}

// A stored value that is neither text, flag nor integer gives the same default SettingValue as a
// missing key, so callers cannot tell the two apart.
SettingValue settingValueOf(const std::optional<borv::Value>& stored) {
    if (!stored) return {};
    if (const auto* text = stored->getIf<std::string>()) return SettingValue::ofText(QString::fromStdString(*text));
    if (const auto* flag = stored->getIf<bool>()) return SettingValue::ofFlag(*flag);
    if (const auto* integer = stored->getIf<std::int64_t>()) return SettingValue::ofInteger(*integer);
    return {};
}

borv::Value storedValueOf(const SettingValue& value) {
    if (const auto text = value.text()) return borv::Value(text->toStdString());
    if (const auto flag = value.flag()) return borv::Value(*flag);
    return borv::Value(*value.integer());
}

}  // namespace

BorvAppSettingsStore::BorvAppSettingsStore(std::shared_ptr<borv::Box<borv::Value>> box) : box_(std::move(box)) {}

Result<std::unique_ptr<BorvAppSettingsStore>, RepositoryError> BorvAppSettingsStore::open(
    borv::BorvImpl& store, const std::string& boxName) {
    const RepositoryOperation where{kStoreName, "open(" + QString::fromStdString(boxName) + ")"};
    return guardRepository<std::unique_ptr<BorvAppSettingsStore>>(where, [&] {
        return std::make_unique<BorvAppSettingsStore>(requireOk(store.openBox<borv::Value>(boxName)));
    });
}

Result<SettingValue, RepositoryError> BorvAppSettingsStore::read(const QString& key) const {
    return guardRepository<SettingValue>(operation("read", *box_, key),
                                         [&] { return settingValueOf(box_->get(boxKey(key))); });
}

Result<Unit, RepositoryError> BorvAppSettingsStore::write(const QString& key, const SettingValue& value) {
    // An empty value is expressed by the key's absence, so writing one deletes the key, and a
    // later read gives the default value again.
    if (value.isEmpty()) return remove(key);
    return guardRepository<Unit>(operation("write", *box_, key), [&] {
        requireOk(box_->put(boxKey(key), storedValueOf(value)));
        return Unit{};
    });
}

namespace {

// The box's frame of the text, or why it cannot be encoded (rethrown by the write, which logs it
// as any failure of the box); the text itself has gone into the frame.
struct BorvPreparedText final : PreparedSettingText {
    using PreparedSettingText::PreparedSettingText;
    // prepareUtf8Text sets either this or the failure, so writePreparedText may dereference it
    // once it has found no failure.
    std::optional<borv::EncodedWrite> encoded;
    std::exception_ptr failure;
};

}  // namespace

std::unique_ptr<PreparedSettingText> BorvAppSettingsStore::prepareUtf8Text(const QString& key, std::string text) const {
    auto prepared = std::make_unique<BorvPreparedText>(key, std::string());
    try {
        // The box keeps texts in UTF-8 and refuses any other.
        prepared->encoded = borv::EncodedWrite::ofText(boxKey(key), std::move(text));
    } catch (...) {
        prepared->failure = std::current_exception();
    }
    return prepared;
}

Result<Unit, RepositoryError> BorvAppSettingsStore::writePreparedText(PreparedSettingText& prepared) {
    return guardRepository<Unit>(operation("write", *box_, prepared.key), [&] {
        // A prepared text of another kind still carries its text in the base object. It is moved
        // out and stored as an ordinary value, so such an object can deliver its text only once.
        auto* own = dynamic_cast<BorvPreparedText*>(&prepared);
        if (!own) {
            requireOk(box_->put(boxKey(prepared.key), borv::Value(std::move(prepared.text))));
        } else {
            if (own->failure) std::rethrow_exception(own->failure);
            requireOk(box_->putEncoded(*own->encoded));
        }
        return Unit{};
    });
}

namespace {

// The key's frame in the box file and the box's revision when it was taken; without a box, a
// key that could not be taken (a closed box, a file that would not open again), never held.
class BorvStoredText final : public StoredSettingText {
public:
    BorvStoredText(std::shared_ptr<borv::Box<borv::Value>> box, borv::Key key, std::uint64_t revision,
                   std::optional<borv::UnreadValues> file)
        : box_(std::move(box)), key_(std::move(key)), revision_(revision), file_(std::move(file)) {}

    void makeRoomForItsSuccessor() override {
        // Reserves as many bytes as the present frame has. After text() has run there is no file
        // to reserve in and this does nothing, so it has to be called before.
        if (file_) file_->reserveAppend(file_->entries().front().length);
    }

    // Read once: the reader, its file handle and its buffer of the frame's bytes go in the
    // reading thread, so that the store's thread does not free them.
    std::optional<std::string> text() override {
        // std::exchange leaves file_ empty, so a second call returns none. A plain move would
        // leave the optional engaged around a moved-from reader, which the next call would then
        // use.
        std::optional<borv::UnreadValues> file = std::exchange(file_, std::nullopt);
        if (!file) return std::nullopt;
        try {
            const borv::Value value = file->decode(file->entries().front());
            if (const auto* text = value.getIf<std::string>()) return *text;
        } catch (...) {
            // A value that cannot be read back is no text to compare with.
        }
        return std::nullopt;
    }

    bool stillHeld() const override {
        if (!box_ || !box_->isOpen()) return false;
        // Without a list of changes a change cannot be ruled out, so the value counts as no longer
        // held. For a handle taken at revision 7, a list since 7 that names only other keys means
        // still held; one that names this key means not.
        const auto changed = box_->keysChangedSince(revision_);
        return changed && std::find(changed->begin(), changed->end(), key_) == changed->end();
    }

private:
    // Shared ownership keeps the box object alive as long as the handle. The box may be closed in
    // the meantime, hence the isOpen check in stillHeld.
    std::shared_ptr<borv::Box<borv::Value>> box_;
    borv::Key key_;
    std::uint64_t revision_;
    std::optional<borv::UnreadValues> file_;
};

}  // namespace

std::unique_ptr<StoredSettingText> BorvAppSettingsStore::takeStoredText(const QString& key) const {
    const borv::Key stored = boxKey(key);
    try {
        // The revision is taken before the value. A change between the two steps then counts as
        // later than the revision and makes the handle stale; in the reverse order it would go
        // unnoticed.
        const std::uint64_t revision = box_->revision();
        return std::make_unique<BorvStoredText>(box_, stored, revision, box_->fileValueOf(stored));
    } catch (...) {
        return std::make_unique<BorvStoredText>(nullptr, stored, 0, std::nullopt);
    }
}

Result<Unit, RepositoryError> BorvAppSettingsStore::writeAll(const std::vector<std::pair<QString, SettingValue>>& values) {
    // Gathered for the operation's name, so that an error of the batch names each key: "a" and "b"
    // give "writeAll(<box>, a, b)".
    QStringList keys;
    std::vector<std::pair<borv::Key, borv::Value>> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        keys << key;
        entries.emplace_back(boxKey(key), storedValueOf(value));
    }
    return guardRepository<Unit>(operation("writeAll", *box_, keys.join(QStringLiteral(", "))), [&] {
        requireOk(box_->putAll(std::move(entries)));
        return Unit{};
    });
}

Result<Unit, RepositoryError> BorvAppSettingsStore::remove(const QString& key) {
    return guardRepository<Unit>(operation("remove", *box_, key), [&] {
        requireOk(box_->deleteKey(boxKey(key)));
        return Unit{};
    });
}

Result<Unit, RepositoryError> BorvAppSettingsStore::removeAll(const QStringList& keys) {
    std::vector<borv::Key> removals;
    removals.reserve(std::size_t(keys.size()));
    for (const QString& key : keys) removals.push_back(boxKey(key));
    // The keys are counted, not listed: an outbox's run into thousands.
    return guardRepository<Unit>(operation("removeAll", *box_, QStringLiteral("%1 keys").arg(keys.size())), [&] {
        requireOk(box_->deleteAll(removals));
        return Unit{};
    });
}

Result<QStringList, RepositoryError> BorvAppSettingsStore::keys(const QString& prefix) const {
    return guardRepository<QStringList>(operation("keys", *box_, prefix), [&] {
        QStringList found;
        for (const borv::Key& key : box_->keysWithPrefix(prefix.toStdString()))
            found << QString::fromStdString(key.asString());
        return found;
    });
}

SharedWatch<SettingValue> BorvAppSettingsStore::watch(const QString& key) const {
    // The reading function holds its own copies of the box pointer and the key instead of this, so
    // it does not depend on the store object's lifetime. It reads the box afresh at each call, and
    // a deleted key gives the default value.
    return SharedWatch<SettingValue>(boxKeyChanges(box_, boxKey(key)),
                                     [box = box_, stored = boxKey(key)] { return settingValueOf(box->get(stored)); });
}

}  // namespace sk
