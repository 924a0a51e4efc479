/*
 * Writes a Link-ID group as a JSON object and reads it back. The reader first checks the two id
 * lists, the one part that can make it fail, and then fills the texts and the time with fallbacks.
 */
#include "domain/entities/connection_link_group_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {

namespace {

// Null gives an empty list and any other non-list gives nullopt, which the caller turns into an
// error. Blankness only decides whether an item stays: [" ", " a "] gives one id, " a ", with its
// spaces kept.
std::optional<QStringList> idsOf(const Json& value) {
    if (value.is_null()) return QStringList();
    if (!value.is_array()) return std::nullopt;
    QStringList ids;
    for (const Json& item : value) {
        QString id = textForm(item);
        if (!isBlank(id)) ids.append(std::move(id));
    }
    return ids;
}

}  // namespace

Json connectionLinkGroupToJson(const ConnectionLinkGroup& group) {
    return Json{{"ownerFormId", toJson(group.ownerFormId)},
                {"linkId", toJson(group.linkId)},
                {"formIds", textListToJson(group.formIds)},
                {"groupIds", textListToJson(group.groupIds)},
                {"createdAt", timeToJson(group.createdAt)}};
}

Result<ConnectionLinkGroup, JsonError> connectionLinkGroupFromJson(const Json& json) {
    // Checked before "groupIds", so when both are wrong the error names "formIds".
    const auto formIds = idsOf(jsonMember(json, "formIds"));
    if (!formIds)
        return Failure{JsonError(QStringLiteral("formIds"), QStringLiteral("formIds is not a list"))};
    const auto groupIds = idsOf(jsonMember(json, "groupIds"));
    if (!groupIds)
        return Failure{JsonError(QStringLiteral("groupIds"), QStringLiteral("groupIds is not a list"))};

    const JsonReader reader(json);
    ConnectionLinkGroup group;
    group.ownerFormId = trimUnicode(reader.textForm("ownerFormId").value_or(QString()));
    group.linkId = reader.textForm("linkId").value_or(QString());
    group.formIds = *formIds;
    group.groupIds = *groupIds;
    const QString createdAt = reader.textForm("createdAt").value_or(QString());
    // Trimming happens just for parsing, so spaces around a valid time do not turn it into the
    // epoch.
    group.createdAt = Timestamp::parseIso8601(trimUnicode(createdAt)).value_or(Timestamp());
    return Success{std::move(group)};
}

}  // namespace sk
