#pragma once

#include "domain/common/json.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace sk {

// A JSON value that may be decoded only when it is first read: a record's per-student values,
// which lists of records never read. It reads and writes as the Json it holds; copies share the
// value (decoded once, on whichever thread reads it first) until one of them is changed. A decoder
// must not fail where the value was checked when it was stored or read.
class DeferredJson {
public:
    // The empty object, held by nothing until it is changed: making a record to be filled in
    // costs neither an allocation nor a count shared with other threads.
    DeferredJson() = default;
    DeferredJson(Json value) : shared_(std::make_shared<Shared>()) {  // NOLINT(google-explicit-constructor)
        shared_->value = std::move(value);
        std::call_once(shared_->decoded, [] {});
    }
    DeferredJson(Json::initializer_list_t init) : DeferredJson(Json(init)) {}  // NOLINT(google-explicit-constructor)
    // Copies share; there is no move, so that a value moved from still reads as the same value.
    DeferredJson(const DeferredJson&) = default;
    DeferredJson& operator=(const DeferredJson&) = default;
    ~DeferredJson() = default;
    // The value that `decode` (a callable giving a Json) gives, decoded when it is first read. The
    // decoder lives in the value's own block, let go of once it has decoded: a list of records
    // makes one such value a record, which then costs one allocation rather than two.
    template <class Decode>
    static DeferredJson decodedWhenRead(Decode decode) {
        auto shared = std::make_shared<Decoding<Decode>>(std::move(decode));
        return DeferredJson(std::shared_ptr<Shared>(std::move(shared)));
    }

    const Json& get() const {
        if (!shared_) return emptyObject();
        Shared& shared = *shared_;
        std::call_once(shared.decoded, [&shared] {
            if (shared.decode) shared.decode(shared);
        });
        return shared.value;
    }
    operator const Json&() const { return get(); }  // NOLINT(google-explicit-constructor)
    const Json& operator*() const { return get(); }
    const Json* operator->() const { return &get(); }
    // The value to change, this copy's own from now on.
    Json& edit() {
        if (!shared_) *this = DeferredJson(Json::object());
        get();
        if (shared_.use_count() > 1) *this = DeferredJson(shared_->value);
        return shared_->value;
    }

    // What readers of a record use most, as on Json (no begin and end: the value is no range of
    // its own, so that Json never takes it for an array).
    bool is_object() const { return get().is_object(); }
    bool is_null() const { return get().is_null(); }
    bool empty() const { return get().empty(); }
    auto size() const { return get().size(); }
    auto items() const { return get().items(); }
    bool contains(const std::string& key) const { return get().contains(key); }
    template <class Default>
    Json value(const std::string& key, Default&& fallback) const {
        return get().value(key, std::forward<Default>(fallback));
    }
    const Json& operator[](const std::string& key) const { return get()[key]; }
    Json& operator[](const std::string& key) { return edit()[key]; }
    Json& operator[](const char* key) { return edit()[key]; }

    friend bool operator==(const DeferredJson& a, const DeferredJson& b) { return a.get() == b.get(); }
    friend bool operator==(const DeferredJson& a, const Json& b) { return a.get() == b; }

private:
    struct Shared {
        std::once_flag decoded;
        // Sets the value and lets go of what decoding needed; none for a value given as it is.
        void (*decode)(Shared&) = nullptr;
        Json value;
    };
    template <class Decode>
    struct Decoding final : Shared {
        explicit Decoding(Decode decode) : decoder(std::move(decode)) {
            this->decode = [](Shared& shared) {
                auto& self = static_cast<Decoding&>(shared);
                self.value = (*self.decoder)();
                self.decoder.reset();
            };
        }
        std::optional<Decode> decoder;
    };
    explicit DeferredJson(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    static const Json& emptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    std::shared_ptr<Shared> shared_;
};

}  // namespace sk
