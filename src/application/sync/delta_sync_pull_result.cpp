#include "application/sync/delta_sync_pull_result.h"

#include "domain/common/json_scanner.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace {

std::optional<QString> pulledTextForm(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

// The time of a text; the reading trims the blanks around it.
std::optional<Timestamp> timeOfPulledText(QStringView text) { return Timestamp::parseIso8601(text); }

// The time of a value's text form.
std::optional<Timestamp> pulledTime(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return readTextForm(value, timeOfPulledText);
}

// The kinds of a page's mutations mostly repeat: a kind read before is shared rather than made
// again from its bytes.
class Kinds {
public:
    QString shared(const std::string& utf8) {
        for (const auto& [bytes, text] : seen_)
            if (bytes == utf8) return text;
        QString text = QString::fromStdString(utf8);
        if (seen_.size() < kRemembered) seen_.emplace_back(utf8, text);
        return text;
    }

private:
    static constexpr std::size_t kRemembered = 8;
    std::vector<std::pair<std::string, QString>> seen_;
};

// A mutation read one member at a time, whether from its map or from the page's text: a member
// read again replaces what the one before gave, as the last of a repeated key is the map's.
class MutationReading {
public:
    explicit MutationReading(Kinds& kinds) : kinds_(kinds) {}

    // The members whose texts are read from their bytes where they lie, without a JSON value made.
    static bool readsText(std::string_view key) {
        return key == "mutationKind" || key == "entityKind" || key == "entityId" || key == "createdAt" ||
               key == "clientMutationId";
    }
    void takeText(std::string_view key, const std::string& utf8) {
        if (key == "mutationKind")
            mutation_.mutationKind = kinds_.shared(utf8);
        else if (key == "entityKind")
            mutation_.entityKind = kinds_.shared(utf8);
        else if (key == "entityId")
            mutation_.entityId = QString::fromStdString(utf8);
        else if (key == "createdAt")
            mutation_.createdAt = readTextForm(std::string_view(utf8), timeOfPulledText);
    }

    void take(std::string_view key, Json& value) {
        if (value.is_string() && readsText(key)) {
            takeText(key, value.get_ref<const std::string&>());
        } else if (key == "revision") {
            mutation_.revision = asInt(value).value_or(0);
        } else if (key == "mutationKind") {
            mutation_.mutationKind = pulledTextForm(value).value_or(QStringLiteral("upsert"));
        } else if (key == "entityKind") {
            mutation_.entityKind = pulledTextForm(value).value_or(QString());
        } else if (key == "entityId") {
            mutation_.entityId = pulledTextForm(value).value_or(QString());
        } else if (key == "payload") {
            // Taken over as it is; the empty map only stands in for a payload that is no map.
            mutation_.payload = PulledPayload(std::move(value));
        } else if (key == "createdAt") {
            mutation_.createdAt = pulledTime(value);
        }
    }

    // A payload read from the page's text: a map kept as its text.
    void takePayloadText(std::string_view utf8) {
        mutation_.payload = utf8.starts_with('{') ? PulledPayload::ofMapText(utf8) : PulledPayload(Json());
    }

    DeltaSyncPullMutation finish() {
        if (!mutation_.payload.isMap()) mutation_.payload = Json::object();
        return std::move(mutation_);
    }

private:
    Kinds& kinds_;
    DeltaSyncPullMutation mutation_{.revision = 0,
                                    .mutationKind = QStringLiteral("upsert"),
                                    .entityKind = QString(),
                                    .entityId = QString(),
                                    .payload = Json(),
                                    .createdAt = std::nullopt};
};

DeltaSyncPullMutation mutationFromMap(Json& json, Kinds& kinds) {
    MutationReading reading(kinds);
    for (auto& [key, value] : json.get_ref<Json::object_t&>()) reading.take(key, value);
    return reading.finish();
}

// A member of the page other than its mutations.
void takePageMember(DeltaSyncPullResult& page, std::string_view key, const Json& value) {
    if (key == "sinceRevision")
        page.sinceRevision = asInt(value).value_or(0);
    else if (key == "latestRevision")
        page.latestRevision = asInt(value).value_or(0);
    else if (key == "hasMore")
        page.hasMore = isTrueBoolean(value);
    else if (key == "bootstrapSource")
        page.bootstrapSource = pulledTextForm(value);
    else if (key == "repairReason")
        page.repairReason = pulledTextForm(value);
}

// The mutations of the page's list, read from the text, from after its opening bracket; false on
// a failure of the text.
bool scanMutations(JsonScanner& scanner, std::vector<DeltaSyncPullMutation>& mutations) {
    Kinds kinds;
    std::string key;
    std::string text;
    // An item that is no map is left out.
    while (scanner.nextMapItem()) {
        MutationReading reading(kinds);
        while (scanner.nextMember(key)) {
            if (key == "payload") {
                const std::optional<std::string_view> payload = scanner.valueText();
                if (!payload) return false;
                reading.takePayloadText(*payload);
            } else if (MutationReading::readsText(key) && scanner.text(text)) {
                reading.takeText(key, text);
            } else {
                std::optional<Json> member = scanner.value();
                if (!member) return false;
                reading.take(key, *member);
            }
        }
        if (scanner.failed()) return false;
        mutations.push_back(reading.finish());
    }
    return !scanner.failed();
}

}  // namespace

PulledPayload PulledPayload::ofMapText(std::string_view utf8) {
    PulledPayload payload;
    payload.text_ = std::string(utf8);
    payload.value_.reset();
    return payload;
}

const Json& PulledPayload::json() const {
    if (!value_) value_ = parseJsonText(text_);
    return *value_;
}

DeltaSyncPullMutation DeltaSyncPullMutation::fromJson(Json json) {
    Kinds kinds;
    if (!json.is_object()) return MutationReading(kinds).finish();
    return mutationFromMap(json, kinds);
}

DeltaSyncPullResult DeltaSyncPullResult::fromJson(Json json) {
    DeltaSyncPullResult page;
    if (!json.is_object()) return page;
    for (auto& [key, value] : json.get_ref<Json::object_t&>()) {
        if (key != "mutations") {
            takePageMember(page, key, value);
        } else if (value.is_array()) {
            page.mutations.reserve(value.size());
            Kinds kinds;
            for (Json& item : value)
                if (item.is_object()) page.mutations.push_back(mutationFromMap(item, kinds));
        }
    }
    return page;
}

std::optional<DeltaSyncPullResult> DeltaSyncPullResult::fromJsonText(std::string_view utf8) {
    JsonScanner scanner(utf8);
    if (!scanner.enterObject()) return std::nullopt;
    DeltaSyncPullResult page;
    std::string key;
    while (scanner.nextMember(key)) {
        // An answer that says it failed is for its own reading.
        if (key == "error") return std::nullopt;
        if (key == "mutations") {
            // The last list of a repeated key is the page's, as in a map read whole.
            page.mutations.clear();
            if (scanner.enterArray()) {
                if (!scanMutations(scanner, page.mutations)) return std::nullopt;
                continue;
            }
        }
        const std::optional<Json> value = scanner.value();
        if (!value) return std::nullopt;
        takePageMember(page, key, *value);
    }
    if (!scanner.finished()) return std::nullopt;
    return page;
}

}  // namespace sk
