/*
 * Derives the wanted bundles from the templates' fields and matches them with the Link IDs already
 * handed out. assignConnectionLinkIds orders the templates, has desiredLinkBundle build a bundle
 * from each one, then gives out Link IDs in two passes, stored ones before free ones. Nothing is
 * remembered between calls: Link IDs stay the same only because the caller passes in the list
 * stored last time.
 */
#include "application/links/connection_link_bundles.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QHash>

#include <algorithm>

namespace sk {
namespace {

// A QSet has no dependable iteration order, so without the sort two runs over the same ids could
// give lists that compare as different.
QStringList sorted(const QSet<QString>& ids) {
    QStringList list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    return list;
}

// The options are parsed only after the type and layout checks pass. The id may come back empty,
// which desiredLinkBundle filters out.
std::optional<QString> recordsCompilerSourceOf(const FormField& field) {
    if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) return std::nullopt;
    const ClassSelectorRecordsCompilerConfig compiler = ClassSelectorFieldConfig::fromMap(field.options).recordsCompiler;
    if (!compiler.enabled) return std::nullopt;
    return compiler.sourceTemplateId;
}

// The id breaks ties so that the outcome does not depend on the order in which the templates were
// passed.
bool createdEarlier(const FormTemplate& a, const FormTemplate& b) {
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.id < b.id;
}

}  // namespace

QString connectionLinkIdAt(int position) {
    // Position 37 gives "A" + 3 and 7, so "#D-7". The range is not checked here: 260 would run
    // past "Z" and give "#[-0".
    return QStringLiteral("#%1-%2").arg(QChar(static_cast<char16_t>(u'A' + position / 10))).arg(position % 10);
}

std::optional<DesiredLinkBundle> desiredLinkBundle(const FormTemplate& formTemplate, const QSet<QString>& templateIds,
                                                   const QSet<QString>& groupIds) {
    QSet<QString> sources;
    QSet<QString> groups;
    for (const FormField& field : formTemplate.fields) {
        // A template that names itself, or one outside templateIds, makes no connection. The sets
        // merge several fields that use the same source.
        const auto source = recordsCompilerSourceOf(field);
        if (source && !source->isEmpty() && *source != formTemplate.id && templateIds.contains(*source))
            sources.insert(*source);
        const auto group = linkedGroupSourceIdForField(field);
        if (group && groupIds.contains(*group)) groups.insert(*group);
    }
    if (sources.isEmpty() && groups.isEmpty()) return std::nullopt;
    return DesiredLinkBundle{formTemplate.id, QStringList{formTemplate.id} + sorted(sources), sorted(groups)};
}

Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> assignConnectionLinkIds(
    const std::vector<ConnectionLinkGroup>& stored, std::vector<FormTemplate> templates,
    const QSet<QString>& groupIds, Timestamp now) {
    std::stable_sort(templates.begin(), templates.end(), createdEarlier);
    QSet<QString> templateIds;
    // The ids are gathered in full before the first bundle is derived, since a template may
    // compile from one created after it.
    for (const FormTemplate& formTemplate : templates) templateIds.insert(formTemplate.id);
    std::vector<DesiredLinkBundle> bundles;
    for (const FormTemplate& formTemplate : templates) {
        if (auto bundle = desiredLinkBundle(formTemplate, templateIds, groupIds)) bundles.push_back(std::move(*bundle));
    }

    // The pointers refer to elements of `stored`. insert replaces an earlier entry with the same
    // owner.
    QHash<QString, const ConnectionLinkGroup*> storedByOwner;
    for (const ConnectionLinkGroup& group : stored) {
        if (!isBlank(group.ownerFormId)) storedByOwner.insert(group.ownerFormId, &group);
    }

    std::vector<ConnectionLinkGroup> assigned;
    // These point into `bundles`, which must not grow from here on.
    std::vector<const DesiredLinkBundle*> waiting;
    QSet<QString> taken;
    const auto take = [&](const DesiredLinkBundle& bundle, const QString& linkId, Timestamp createdAt) {
        taken.insert(linkId);
        assigned.push_back({bundle.ownerFormId, linkId, bundle.formIds, bundle.groupIds, createdAt});
    };
    // Stored Link IDs are claimed before a free one is given out; in a single pass a new bundle
    // could take the Link ID that a later template has stored.
    for (const DesiredLinkBundle& bundle : bundles) {
        const ConnectionLinkGroup* kept = storedByOwner.value(bundle.ownerFormId);
        if (kept && !taken.contains(kept->linkId)) {
            take(bundle, kept->linkId, kept->createdAt);
        } else {
            waiting.push_back(&bundle);
        }
    }
    // `next` never moves back, because Link IDs are only added to `taken`. With "#A-0" and "#A-2"
    // taken, two waiting bundles get "#A-1" and "#A-3".
    int next = 0;
    for (const DesiredLinkBundle* bundle : waiting) {
        while (next < kConnectionLinkIdCount && taken.contains(connectionLinkIdAt(next))) ++next;
        if (next == kConnectionLinkIdCount) return Failure(ConnectionLinkError(ConnectionLinkError::linkIdLimitReached));
        take(*bundle, connectionLinkIdAt(next), now);
    }

    // Text order matches the sequence, as each part is one character, and it is the order
    // readConnectionLinkGroups returns, so the two lists can be compared.
    std::sort(assigned.begin(), assigned.end(),
              [](const ConnectionLinkGroup& a, const ConnectionLinkGroup& b) { return a.linkId < b.linkId; });
    return Success(std::move(assigned));
}

}  // namespace sk
