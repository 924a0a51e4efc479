#pragma once

#include "application/errors/follow_up_steps.h"
#include "application/links/connection_link_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/usage/usage_stats_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "domain/common/result.h"
#include "domain/entities/group.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// Why a group operation failed. The last five are the repository's errors, one to one.
enum class GroupError {
    nameEmpty,           // the trimmed name is empty
    nameTooLong,         // the trimmed name is longer than 100 UTF-16 code units
    codeTooLong,         // the normalised code is longer than 3
    codeInvalid,         // the normalised code holds more than "A"-"Z", "0"-"9" and "-"
    descriptionTooLong,  // the trimmed description is longer than 500
    itemEmpty,           // an item is blank, or there are none
    itemTooLong,         // a trimmed item is longer than 120
    duplicateItems,      // two items are equal once trimmed and lower-cased
    tooManyItems,        // more than 500 items
    referencedByForm,    // never answered here: the screens name their own refusal with it
    notFound,            // also any failed read before a change
    alreadyExists,       // also another live group with the name, trimmed and lower-cased
    storageError,        // also a failed name check read
    validationFailed,
    unknown,
};

// "GroupError." followed by the value's name.
QString toText(GroupError error);

struct CreateGroupInput {
    QString name;
    std::optional<QString> code;         // blank or absent: made from the name
    std::optional<std::int64_t> color;   // ARGB32
    std::optional<QString> description;  // blank counts as none
    bool isActive = true;
    bool isPinned = false;
    QStringList items;
};

struct UpdateGroupInput {
    QString groupId;
    QString name;
    std::optional<QString> code;  // blank or absent: made from the new name
    bool clearCode = false;       // wins over a given code
    std::optional<std::int64_t> color;
    bool clearColor = false;
    std::optional<QString> description;  // blank or absent: the description stays
    bool clearDescription = false;
    bool isActive = true;
    bool isPinned = false;
    QStringList items;
};

// The shared lists that dropdowns and text inputs take their choices from. A group's name is 1 to
// 100 UTF-16 code units once trimmed and unique among the live groups (archived ones included),
// ignoring letter case; a code is trimmed and upper-cased and at most 3 of "A"-"Z", "0"-"9" and
// "-"; a description at most 500; 1 to 500 items of 1 to 120 each, no two equal ignoring letter
// case. Item ids last across edits, also when only the letter case of a value changes, and the
// version rises by one with each update that changes the name, code, description, colour or items.
// Every check runs before anything is written; a failed one changes nothing.
//
// After every write the store took, in this order: the group is queued in the outbox (kind
// "group"), the Link IDs are synchronised and the usage statistics count the action; without a
// Link-ID or a usage service those steps are skipped. The write decides the answer: once the
// store has the group the call succeeds, and a step after it that fails leaves a warning in the
// log while the later steps still run (see FollowUpSteps), so that a caller that retries on an
// error never makes a second group.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class GroupService {
public:
    static constexpr qsizetype kMaxNameLength = 100;
    static constexpr qsizetype kMaxDescriptionLength = 500;
    static constexpr qsizetype kMaxItemLength = 120;
    static constexpr qsizetype kMaxItemCount = 500;

    GroupService(GroupRepository& groups, FormTemplateRepository& templates, OnlineSyncOutboxService& outbox,
                 UuidSource& ids, const Clock& clock, ConnectionLinkService* links = nullptr,
                 UsageStatsService* usage = nullptr);

    // Stores a new group of version 1, not archived, stamped now (UTC) as created and updated.
    Result<Group, GroupError> createGroup(const CreateGroupInput& input);

    // Stores the live group with the new name, items and flags. The code is cleared, replaced, or
    // when none is given made from the new name; the colour and the description are cleared,
    // replaced or kept. The archived flag, the creation and deletion times stay; `updatedAt` is now.
    Result<Group, GroupError> updateGroup(const UpdateGroupInput& input);

    // Sets or clears the archived flag (also when it already has that value); the version stays.
    Result<Group, GroupError> archiveGroup(const QString& groupId);
    Result<Group, GroupError> unarchiveGroup(const QString& groupId);
    // Sets one flag of the live group and `updatedAt`; the other flag and the version stay (a group
    // may be pinned and inactive). Not counted in the usage statistics.
    Result<Group, GroupError> setGroupActive(const QString& groupId, bool isActive);
    Result<Group, GroupError> setGroupPinned(const QString& groupId, bool isPinned);

    // Soft-deletes the live group and queues its deletion, whether or not fields still use it (they
    // keep their snapshot of its items). `notFound` for a missing or deleted one.
    Result<Unit, GroupError> deleteGroup(const QString& groupId);

    // The live group, archived or not.
    Result<Group, GroupError> getGroup(const QString& groupId);
    // The live groups that are not archived: pinned first, then active, then by name.
    Result<std::vector<Group>, GroupError> getAllGroups();
    // The live group, or none, again after every change of it.
    WatchStream<std::optional<Group>> watchGroup(const QString& groupId);
    // The live groups (with the archived ones when asked), in the order of getAllGroups, again
    // after every change.
    WatchStream<std::vector<Group>> watchAllGroups(bool includeArchived = false);

    // The fields of the live templates (archived ones included, in template order) that take their
    // choices or suggestions from the group, each with its label trimmed, or its type's name when
    // it has none.
    Result<std::vector<GroupUsage>, GroupError> getGroupUsage(const QString& groupId);

    // The items of the texts in order: each trimmed, with the id of the existing item whose value
    // is the same ignoring letter case (a later one of equals wins), or a new id. The first text
    // that is blank, too long or a repeat ignoring case decides the error; the count (none, or more
    // than 500) is checked only once every text passed.
    Result<QList<GroupItem>, GroupError> normalizeItems(const QStringList& texts,
                                                        const QList<GroupItem>& existingItems = {});

    // The code a group without one gets: see generateShortCode, with the fallback "GRP".
    static QString generateGroupCode(const QString& name);

private:
    struct CheckedGroupValues;

    Result<CheckedGroupValues, GroupError> checkValues(const QString& name, const std::optional<QString>& code,
                                                       const std::optional<QString>& description,
                                                       const QStringList& items, const QList<GroupItem>& existingItems);
    Result<Unit, GroupError> ensureUniqueName(const QString& name, const std::optional<QString>& excludedId);
    Result<Group, GroupError> setFlag(const QString& groupId, bool Group::*flag, bool value);
    Result<Group, GroupError> setArchived(const QString& groupId, bool archived);
    // Queues the stored group and synchronises the Link IDs.
    void afterWrite(const FollowUpSteps& steps, const Group& stored);
    void syncConnectionLinks(const FollowUpSteps& steps);

    GroupRepository& groups_;
    FormTemplateRepository& templates_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    ConnectionLinkService* links_;
    UsageStatsService* usage_;
};

}  // namespace sk
