/*
 * Splits a payload's JSON text into a reusable row of members, of which only the first count_
 * belong to the present payload.
 */
#include "application/sync/scanned_payload.h"

#include <optional>

namespace sk {

bool ScannedPayload::read(std::string_view utf8) {
    count_ = 0;
    JsonScanner& scanner = scanner_;
    scanner.restart(utf8);
    if (!scanner.enterObject()) return false;
    for (;;) {
        // The slot must exist before its key is scanned, so a spare one may remain past the count.
        if (count_ == members_.size()) members_.emplace_back();
        Member& member = members_[count_];
        if (!scanner.nextMember(member.key)) break;
        member.isText = scanner.text(member.text);
        if (!member.isText) {
            std::optional<Json> value = scanner.value();
            // Members already counted stay findable, so after false the result must be dropped.
            if (!value) return false;
            member.value = std::move(*value);
        }
        ++count_;
    }
    return scanner.finished();
}

const ScannedPayload::Member* ScannedPayload::find(const char* key) const {
    const std::string_view wanted(key);
    for (std::size_t index = count_; index > 0; --index)
        if (std::string_view(members_[index - 1].key) == wanted) return &members_[index - 1];
    return nullptr;
}

}  // namespace sk
