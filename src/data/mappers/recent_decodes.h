#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace sk {

// What one thread decoded lately from stored forms, by the stored form. The records saved from one
// version of a form repeat its snapshot (the same page settings texts, the same fields), so a list
// of them decodes each once and the records share the decoded values: the values kept here are
// implicitly shared Qt containers, so handing one out costs a reference. A decode that throws keeps
// nothing. Past `Limit` stored forms it starts again empty. Keep one instance per kind of value,
// thread_local, since the lists decode on background workers too.
template <class Key, class Value, class Hash = std::hash<Key>, std::size_t Limit = 256,
          class Equal = std::equal_to<Key>>
class RecentDecodes {
public:
    template <class Decode>
    Value decoded(const Key& stored, Decode&& decode) {
        if (const auto found = kept_.find(stored); found != kept_.end()) return found->second;
        Value value = std::forward<Decode>(decode)();
        if (kept_.size() >= Limit) kept_.clear();
        kept_.emplace(stored, value);
        return value;
    }

private:
    std::unordered_map<Key, Value, Hash, Equal> kept_;
};

}  // namespace sk
