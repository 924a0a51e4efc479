#include "application/sync/delta_sync_pull_result.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace {

std::optional<QString> pulledTextForm(const Json& json, const char* key) {
    const Json& value = jsonMember(json, key);
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

// The time of a member's text form; the reading trims the blanks around it.
std::optional<Timestamp> pulledTime(const Json& json, const char* key) {
    const Json& value = jsonMember(json, key);
    if (value.is_null()) return std::nullopt;
    return readTextForm(value, [](QStringView text) { return Timestamp::parseIso8601(text); });
}

}  // namespace

// The kinds of a page's mutations mostly repeat: a kind read before is shared rather than made
// again from its bytes.
class DeltaSyncPullMutation::Kinds {
public:
    std::optional<QString> textForm(const Json& json, const char* key) {
        const Json& value = jsonMember(json, key);
        if (value.is_null()) return std::nullopt;
        if (!value.is_string()) return sk::textForm(value);
        const std::string& utf8 = value.get_ref<const std::string&>();
        for (const auto& [bytes, text] : seen_)
            if (bytes == utf8) return text;
        QString text = sk::textForm(value);
        if (seen_.size() < kRemembered) seen_.emplace_back(utf8, text);
        return text;
    }

private:
    static constexpr std::size_t kRemembered = 8;
    std::vector<std::pair<std::string, QString>> seen_;
};

DeltaSyncPullMutation DeltaSyncPullMutation::fromJson(Json json) {
    Kinds kinds;
    return fromJson(std::move(json), kinds);
}

DeltaSyncPullMutation DeltaSyncPullMutation::fromJson(Json json, Kinds& kinds) {
    const auto payload = json.find("payload");
    // The payload is moved in as the mutation is made, without the empty map made first.
    DeltaSyncPullMutation mutation{
        .revision = asInt(jsonMember(json, "revision")).value_or(0),
        .mutationKind = kinds.textForm(json, "mutationKind").value_or(QStringLiteral("upsert")),
        .entityKind = kinds.textForm(json, "entityKind").value_or(QString()),
        .entityId = pulledTextForm(json, "entityId").value_or(QString()),
        .payload = payload != json.end() && payload->is_object() ? std::move(*payload) : Json::object(),
        .createdAt = pulledTime(json, "createdAt"),
    };
    return mutation;
}

DeltaSyncPullResult DeltaSyncPullResult::fromJson(Json json) {
    DeltaSyncPullResult page;
    if (const auto mutations = json.find("mutations"); mutations != json.end() && mutations->is_array()) {
        page.mutations.reserve(mutations->size());
        DeltaSyncPullMutation::Kinds kinds;
        for (Json& item : *mutations)
            if (item.is_object())
                page.mutations.push_back(DeltaSyncPullMutation::fromJson(std::move(item), kinds));
    }
    page.sinceRevision = asInt(jsonMember(json, "sinceRevision")).value_or(0);
    page.latestRevision = asInt(jsonMember(json, "latestRevision")).value_or(0);
    page.hasMore = isTrueBoolean(jsonMember(json, "hasMore"));
    page.bootstrapSource = pulledTextForm(json, "bootstrapSource");
    page.repairReason = pulledTextForm(json, "repairReason");
    return page;
}

}  // namespace sk
