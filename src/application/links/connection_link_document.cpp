/*
 * Converts the Link-ID groups to and from the JSON text kept in the settings. Reading gives an
 * empty list at the first check that fails, so a caller cannot tell a damaged document from an
 * absent one.
 */
#include "application/links/connection_link_document.h"

#include "domain/common/json.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/connection_link_group_json.h"

#include <algorithm>

namespace sk {

std::vector<ConnectionLinkGroup> readConnectionLinkGroups(const SettingValue& stored) {
    const auto text = stored.text();
    if (!text || isBlank(*text)) return {};
    const auto decoded = parseJson(trimUnicode(*text));
    if (!decoded || !decoded->is_array()) return {};

    std::vector<ConnectionLinkGroup> groups;
    for (const Json& element : *decoded) {
        if (!element.is_object()) continue;
        auto group = connectionLinkGroupFromJson(element);
        if (group.isFailure()) return {};
        if (!isBlank(group.value().linkId)) groups.push_back(std::move(group.value()));
    }
    // Stable, so entries with the same Link ID keep their stored order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ConnectionLinkGroup& a, const ConnectionLinkGroup& b) { return a.linkId < b.linkId; });
    return groups;
}

// Nothing is sorted or filtered here; the order is the caller's, and assignConnectionLinkIds has
// already sorted its result.
SettingValue connectionLinkGroupsValue(const std::vector<ConnectionLinkGroup>& groups) {
    Json document = Json::array();
    for (const ConnectionLinkGroup& group : groups) document.push_back(connectionLinkGroupToJson(group));
    return SettingValue::ofText(dumpJson(document));
}

}  // namespace sk
