#include "application/sync/delta_sync_pull_result.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <utility>

namespace sk {
namespace {

std::optional<QString> pulledTextForm(const Json& json, const char* key) {
    const Json& value = jsonMember(json, key);
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

}  // namespace

DeltaSyncPullMutation DeltaSyncPullMutation::fromJson(Json json) {
    const auto payload = json.find("payload");
    // The payload is moved in as the mutation is made, without the empty map made first.
    DeltaSyncPullMutation mutation{
        .revision = asInt(jsonMember(json, "revision")).value_or(0),
        .mutationKind = pulledTextForm(json, "mutationKind").value_or(QStringLiteral("upsert")),
        .entityKind = pulledTextForm(json, "entityKind").value_or(QString()),
        .entityId = pulledTextForm(json, "entityId").value_or(QString()),
        .payload = payload != json.end() && payload->is_object() ? std::move(*payload) : Json::object(),
    };
    if (const std::optional<QString> createdAt = pulledTextForm(json, "createdAt"))
        mutation.createdAt = Timestamp::parseIso8601(createdAt->trimmed());
    return mutation;
}

DeltaSyncPullResult DeltaSyncPullResult::fromJson(Json json) {
    DeltaSyncPullResult page;
    if (const auto mutations = json.find("mutations"); mutations != json.end() && mutations->is_array()) {
        page.mutations.reserve(mutations->size());
        for (Json& item : *mutations)
            if (item.is_object()) page.mutations.push_back(DeltaSyncPullMutation::fromJson(std::move(item)));
    }
    page.sinceRevision = asInt(jsonMember(json, "sinceRevision")).value_or(0);
    page.latestRevision = asInt(jsonMember(json, "latestRevision")).value_or(0);
    page.hasMore = isTrueBoolean(jsonMember(json, "hasMore"));
    page.bootstrapSource = pulledTextForm(json, "bootstrapSource");
    page.repairReason = pulledTextForm(json, "repairReason");
    return page;
}

}  // namespace sk
