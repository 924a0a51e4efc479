/*
 * Checks and stores groups, then runs the steps that follow a write. Creating and updating pass
 * through checkValues and ensureUniqueName before the repository writes; archiving and the two
 * flags skip both, as they touch none of the checked values. Where a write answers with a group,
 * that answer, not the value sent, goes to afterWrite, to the usage counts and to the caller.
 * Follow-up steps report through FollowUpSteps and cannot turn a stored write into a failure. The
 * service keeps no groups itself, so each call asks the repository afresh.
 */
#include "application/groups/group_service.h"

#include "application/errors/repository_error_mapping.h"
#include "application/groups/group_sync_payload.h"
#include "domain/common/enum_names.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/form_field_type.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/short_code.h"

#include <QHash>
#include <QSet>

namespace sk {
namespace {

// toText takes its text from this table, so a value added to the enum needs an entry here and a
// higher count.
constexpr EnumNames<GroupError, 15> kGroupErrorNames{{
    {GroupError::nameEmpty, "nameEmpty"},
    {GroupError::nameTooLong, "nameTooLong"},
    {GroupError::codeTooLong, "codeTooLong"},
    {GroupError::codeInvalid, "codeInvalid"},
    {GroupError::descriptionTooLong, "descriptionTooLong"},
    {GroupError::itemEmpty, "itemEmpty"},
    {GroupError::itemTooLong, "itemTooLong"},
    {GroupError::duplicateItems, "duplicateItems"},
    {GroupError::tooManyItems, "tooManyItems"},
    {GroupError::referencedByForm, "referencedByForm"},
    {GroupError::notFound, "notFound"},
    {GroupError::alreadyExists, "alreadyExists"},
    {GroupError::storageError, "storageError"},
    {GroupError::validationFailed, "validationFailed"},
    {GroupError::unknown, "unknown"},
}};

// A success passes through as it is; an error becomes the GroupError that stands for it among the
// last five values.
template <class T>
Result<T, GroupError> groupResult(const Result<T, RepositoryError>& result) {
    return withServiceError<GroupError>(result);
}

// The form in which names and item values are compared, never the one stored: " Staff " and
// "STAFF" both give "staff".
QString nameKey(const QString& text) { return trimUnicode(text).toLower(); }

FollowUpSteps groupFollowUps(const char* operation, const QString& groupId) {
    return FollowUpSteps(QStringLiteral("GroupService"), QString::fromLatin1(operation), groupId);
}

// Count first, then value by value; ids do not count.
bool sameValues(const QList<GroupItem>& a, const QList<GroupItem>& b) {
    // Equal sizes also make b[index] valid in the loop below.
    if (a.size() != b.size()) return false;
    for (qsizetype index = 0; index < a.size(); ++index) {
        // Exact and by position, so a new order or a change of letter case alone counts as a
        // change: "A", "B" against "B", "A" already differs at index 0.
        if (a[index].value != b[index].value) return false;
    }
    return true;
}

}  // namespace

// A group's values as the checks leave them.
struct GroupService::CheckedGroupValues {
    QString name;
    QString code;  // the given one normalised, else the one made from the name
    // Absent when the given one was missing or blank; updateGroup relies on this to keep the old
    // text.
    std::optional<QString> description;
    QList<GroupItem> items;
};

QString toText(GroupError error) { return QStringLiteral("GroupError.") + nameIn(kGroupErrorNames, error); }

GroupService::GroupService(GroupRepository& groups, FormTemplateRepository& templates,
                           OnlineSyncOutboxService& outbox, UuidSource& ids, const Clock& clock,
                           ConnectionLinkService* links, UsageStatsService* usage)
    : groups_(groups), templates_(templates), outbox_(outbox), ids_(ids), clock_(clock), links_(links),
      usage_(usage) {}

QString GroupService::generateGroupCode(const QString& name) { return generateShortCode(name, kGroupCodeFallback); }

// Maps the existing values to their ids by nameKey, then walks the texts once. With an existing
// "Red" of id 7, the texts " red " and "Blue" give "red" with id 7 and "Blue" with a new id.
Result<QList<GroupItem>, GroupError> GroupService::normalizeItems(const QStringList& texts,
                                                                  const QList<GroupItem>& existingItems) {
    QHash<QString, QString> existingIds;
    // insert overwrites an equal key, which is how the later of two equal existing values gives
    // its id.
    for (const GroupItem& item : existingItems) existingIds.insert(nameKey(item.value), item.id);

    QList<GroupItem> items;
    QSet<QString> seen;
    for (const QString& text : texts) {
        const QString value = trimUnicode(text);
        if (value.isEmpty()) return Failure(GroupError::itemEmpty);
        // Measured after trimming: 120 code units pass, 121 do not.
        if (value.size() > kMaxItemLength) return Failure(GroupError::itemTooLong);
        // The value is trimmed already, so this equals nameKey(text); the two must stay alike, or
        // existing ids would no longer be found.
        const QString key = value.toLower();
        if (seen.contains(key)) return Failure(GroupError::duplicateItems);
        seen.insert(key);
        const auto existing = existingIds.constFind(key);
        // Only the id comes from the existing item; the value takes its new spelling. As repeats
        // were refused above, an existing item hands its id to at most one new item.
        items.append(GroupItem{existing != existingIds.cend() ? *existing : ids_.next(), value});
    }
    // Reached with no items only when there were no texts, since a blank one has already returned.
    if (items.isEmpty()) return Failure(GroupError::itemEmpty);
    if (items.size() > kMaxItemCount) return Failure(GroupError::tooManyItems);
    return Success(std::move(items));
}

// Runs the checks shared by creating and updating. Their order (name, code, description, items)
// decides which error the caller sees when several values are wrong. Nothing is written here,
// though new item ids may be drawn.
Result<GroupService::CheckedGroupValues, GroupError> GroupService::checkValues(
    const QString& name, const std::optional<QString>& code, const std::optional<QString>& description,
    const QStringList& items, const QList<GroupItem>& existingItems) {
    CheckedGroupValues checked;
    checked.name = trimUnicode(name);
    if (checked.name.isEmpty()) return Failure(GroupError::nameEmpty);
    if (checked.name.size() > kMaxNameLength) return Failure(GroupError::nameTooLong);
    // A blank code comes out as none, like an absent one, so both skip the check below and end
    // with a code made from the name.
    const std::optional<QString> givenCode = normalizeShortCode(code);
    if (givenCode) {
        if (const auto problem = shortCodeProblem(*givenCode))
            return Failure(*problem == ShortCodeProblem::tooLong ? GroupError::codeTooLong : GroupError::codeInvalid);
    }
    // Absent and blank descriptions both become an empty text here, and so both leave
    // checked.description unset.
    const QString givenDescription = description ? trimUnicode(*description) : QString();
    if (givenDescription.size() > kMaxDescriptionLength) return Failure(GroupError::descriptionTooLong);
    auto normalized = normalizeItems(items, existingItems);
    if (normalized.isFailure()) return Failure(normalized.error());

    // The code is made from the trimmed name, which is known by now not to be empty.
    checked.code = givenCode ? *givenCode : generateGroupCode(checked.name);
    if (!givenDescription.isEmpty()) checked.description = givenDescription;
    checked.items = std::move(normalized.value());
    return Success(std::move(checked));
}

// Reads the archived groups too, so an archived group keeps its name taken. An update passes its
// own id, or a group could not be saved under the name it already has.
Result<Unit, GroupError> GroupService::ensureUniqueName(const QString& name, const std::optional<QString>& excludedId) {
    const auto live = groups_.getAllIncludingArchived();
    if (live.isFailure()) return Failure(GroupError::storageError);
    const QString wanted = nameKey(name);
    for (const Group& group : live.value()) {
        // An empty optional equals no id, so on creation no group is left out of the comparison.
        if (group.id != excludedId && nameKey(group.name) == wanted) return Failure(GroupError::alreadyExists);
    }
    return Success(Unit{});
}

// Draws the group's id and reads the clock only once all checks have passed. Fields not set here,
// such as the version, keep the defaults of Group.
Result<Group, GroupError> GroupService::createGroup(const CreateGroupInput& input) {
    const auto checked = checkValues(input.name, input.code, input.description, input.items, {});
    if (checked.isFailure()) return Failure(checked.error());
    if (const auto unique = ensureUniqueName(checked.value().name, std::nullopt); unique.isFailure())
        return Failure(unique.error());

    // Read once, so that createdAt and updatedAt are exactly equal in a new group.
    const Timestamp now = clock_.now();
    Group group;
    group.id = ids_.next();
    group.name = checked.value().name;
    group.code = checked.value().code;
    group.description = checked.value().description;
    group.color = input.color;
    group.items = checked.value().items;
    group.isPinned = input.isPinned;
    group.isActive = input.isActive;
    group.createdAt = now;
    group.updatedAt = now;

    const auto created = groups_.create(group);
    if (created.isFailure()) return groupResult(created);
    // The outbox and the links come before the usage count, and all use the group as the
    // repository returned it.
    afterWrite(groupFollowUps("createGroup", created.value().id), created.value());
    if (usage_) usage_->recordGroupCreated(created.value().id, created.value().name);
    return Success(created.value());
}

// Works on a copy of the stored group, so what the input does not cover, such as createdAt and the
// archived flag, is carried over.
Result<Group, GroupError> GroupService::updateGroup(const UpdateGroupInput& input) {
    const auto current = groups_.getById(input.groupId);
    if (current.isFailure()) return Failure(GroupError::notFound);
    // Refers into current, which therefore has to live until the comparison with the changed group
    // is done.
    const Group& before = current.value();
    // A clear flag hides its value from the checks, so an overlong code given together with
    // clearCode is not refused. Passing before.items lets unchanged values keep their ids.
    const auto checked =
        checkValues(input.name, input.clearCode ? std::nullopt : input.code,
                    input.clearDescription ? std::nullopt : input.description, input.items, before.items);
    if (checked.isFailure()) return Failure(checked.error());
    if (const auto unique = ensureUniqueName(checked.value().name, before.id); unique.isFailure())
        return Failure(unique.error());

    Group changed = before;
    changed.name = checked.value().name;
    // The checked code is never absent, because checkValues makes one when none is given; with
    // clearCode that made code is dropped here.
    changed.code = input.clearCode ? std::nullopt : std::optional(checked.value().code);
    if (input.clearColor) {
        changed.color.reset();
    } else if (input.color) {
        changed.color = input.color;
    }
    if (input.clearDescription) {
        changed.description.reset();
    } else if (checked.value().description) {
        // Reached only with a text that is not blank; otherwise the description copied from before
        // stays.
        changed.description = checked.value().description;
    }
    changed.items = checked.value().items;
    changed.isActive = input.isActive;
    changed.isPinned = input.isPinned;
    changed.updatedAt = clock_.now();
    // An absent and an empty description count as equal here. The two flags are left out on
    // purpose of the comparison: pinning a group of version 4 leaves it at 4, while a new item
    // makes it 5.
    const bool listChanged = changed.name != before.name || changed.code != before.code ||
                             changed.description.value_or(QString()) != before.description.value_or(QString()) ||
                             changed.color != before.color || !sameValues(changed.items, before.items);
    if (listChanged) changed.version = before.version + 1;

    // Written even when nothing in the list changed, since the flags and updatedAt may have.
    const auto updated = groups_.update(changed);
    if (updated.isFailure()) return groupResult(updated);
    afterWrite(groupFollowUps("updateGroup", updated.value().id), updated.value());
    if (usage_) usage_->recordGroupUpdated(updated.value().id, updated.value().name);
    return Success(updated.value());
}

Result<Group, GroupError> GroupService::archiveGroup(const QString& groupId) { return setArchived(groupId, true); }

Result<Group, GroupError> GroupService::unarchiveGroup(const QString& groupId) { return setArchived(groupId, false); }

// Leaves the whole change to the repository without reading first, so a failure keeps the
// repository's own reason instead of becoming notFound.
Result<Group, GroupError> GroupService::setArchived(const QString& groupId, bool archived) {
    const auto written = archived ? groups_.archive(groupId) : groups_.unarchive(groupId);
    if (written.isFailure()) return groupResult(written);
    afterWrite(groupFollowUps(archived ? "archiveGroup" : "unarchiveGroup", groupId), written.value());
    if (usage_) usage_->recordGroupArchived(archived, written.value().id, written.value().name);
    return Success(written.value());
}

Result<Group, GroupError> GroupService::setGroupActive(const QString& groupId, bool isActive) {
    return setFlag(groupId, &Group::isActive, isActive);
}

Result<Group, GroupError> GroupService::setGroupPinned(const QString& groupId, bool isPinned) {
    return setFlag(groupId, &Group::isPinned, isPinned);
}

// Serves both flags through a pointer to member. The values were checked when they were stored and
// stay as they are, so checkValues is not needed.
Result<Group, GroupError> GroupService::setFlag(const QString& groupId, bool Group::*flag, bool value) {
    const auto current = groups_.getById(groupId);
    if (current.isFailure()) return Failure(GroupError::notFound);
    Group changed = current.value();
    changed.*flag = value;
    changed.updatedAt = clock_.now();
    const auto updated = groups_.update(changed);
    if (updated.isFailure()) return groupResult(updated);
    // The operation's name is chosen from the pointer; a third flag would need its own case, or it
    // would be reported as setGroupPinned.
    afterWrite(groupFollowUps(flag == &Group::isActive ? "setGroupActive" : "setGroupPinned", groupId), updated.value());
    return Success(updated.value());
}

Result<Unit, GroupError> GroupService::deleteGroup(const QString& groupId) {
    // Read before deleting, because the usage count needs the name afterwards. A failure here does
    // not stop the deletion, whose own result decides.
    const auto before = groups_.getById(groupId);
    const auto deleted = groups_.deleteById(groupId);
    if (deleted.isFailure()) return groupResult(deleted);
    const FollowUpSteps steps = groupFollowUps("deleteGroup", groupId);
    // Queued directly, as afterWrite would queue the group as an upsert.
    steps.check("outbox", outbox_.enqueueDelete(groupId, kGroupEntityKind));
    // Without the earlier read there is no name to count; the deletion is stored, so the call
    // still succeeds.
    if (before.isFailure()) return Success(Unit{});
    syncConnectionLinks(steps);
    if (usage_) usage_->recordGroupDeleted(groupId, before.value().name);
    return Success(Unit{});
}

// Returns nothing, as the result is settled by the time it runs. The payload is built now, from
// the stored group.
void GroupService::afterWrite(const FollowUpSteps& steps, const Group& stored) {
    steps.check("outbox", outbox_.enqueueUpsert(stored.id, kGroupEntityKind, groupSyncPayload(stored)));
    syncConnectionLinks(steps);
}

void GroupService::syncConnectionLinks(const FollowUpSteps& steps) {
    if (links_) steps.check("link ids", links_->syncGroups());
}

Result<Group, GroupError> GroupService::getGroup(const QString& groupId) { return groupResult(groups_.getById(groupId)); }

Result<std::vector<Group>, GroupError> GroupService::getAllGroups() { return groupResult(groups_.getAll()); }

WatchStream<std::optional<Group>> GroupService::watchGroup(const QString& groupId) {
    return groups_.watchById(groupId);
}

WatchStream<std::vector<Group>> GroupService::watchAllGroups(bool includeArchived) {
    return includeArchived ? groups_.watchAllIncludingArchived() : groups_.watchAll();
}

// Goes through every field of every template, giving one entry per matching field, so a template
// with two such fields appears twice. An id that no field uses gives an empty list, not notFound.
Result<std::vector<GroupUsage>, GroupError> GroupService::getGroupUsage(const QString& groupId) {
    const auto templates = templates_.getAllIncludingArchived();
    if (templates.isFailure()) return Failure(serviceErrorOf<GroupError>(templates.error()));
    std::vector<GroupUsage> usages;
    for (const FormTemplate& formTemplate : templates.value()) {
        for (const FormField& field : formTemplate.fields) {
            if (linkedGroupSourceIdForField(field) != groupId) continue;
            // Trimmed first, so that a label of blanks also falls back to the type's name below.
            const QString label = field.label ? trimUnicode(*field.label) : QString();
            usages.push_back(GroupUsage{formTemplate.id, formTemplate.title, formTemplate.version,
                                        formTemplate.archived, field.id,
                                        label.isEmpty() ? displayName(field.type) : label});
        }
    }
    return Success(std::move(usages));
}

}  // namespace sk
