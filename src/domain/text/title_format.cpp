/*
 * Builds the titles of templates, snapshots and groups through one shared formatter, and picks the
 * text behind a group's avatar.
 */
#include "domain/text/title_format.h"

#include "domain/common/unicode_text.h"

namespace sk {

QString formatGroupTitleWithVersion(const QString& name, std::int64_t version) {
    return name + QStringLiteral(" - v") + QString::number(version);
}

QString formatTemplateTitle(const FormTemplate& formTemplate) {
    return formatGroupTitleWithVersion(formTemplate.title, formTemplate.version);
}

QString formatTemplateSnapshotTitle(const TemplateSnapshot& snapshot) {
    // Tests whether a version is set, not its value: version 0 still gives "Attendance - v0".
    if (!snapshot.version) return snapshot.title;
    return formatGroupTitleWithVersion(snapshot.title, *snapshot.version);
}

QString formatGroupTitle(const Group& group) {
    return formatGroupTitleWithVersion(group.name, group.version);
}

QString groupAvatarSource(const Group& group) {
    if (group.code && !isBlank(*group.code)) return *group.code;
    return group.name;
}

}  // namespace sk
