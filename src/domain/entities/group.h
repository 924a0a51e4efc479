#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

struct GroupItem {
    QString id;
    QString value;

    bool operator==(const GroupItem&) const = default;
};

// A reusable shared list that dropdowns and text suggestions take their choices from.
struct Group {
    QString id;
    QString name;
    std::optional<QString> code;
    std::optional<QString> description;
    std::optional<std::int64_t> color;  // ARGB32
    QList<GroupItem> items;             // order counts, for equality too
    // 1 for a new group; the group service raises it on a change of name, code, description,
    // colour or items.
    std::int64_t version = 1;
    bool isPinned = false;
    bool isActive = true;
    bool archived = false;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;

    // The choices the group offers: each item's value in item order, repeats kept.
    QStringList itemValues() const;

    bool operator==(const Group&) const = default;
};

// One field of a form template that takes its choices or suggestions from a group.
struct GroupUsage {
    QString templateId;
    QString templateTitle;
    std::int64_t templateVersion = 0;
    bool templateArchived = false;
    QString fieldId;
    // The field's label trimmed, or its type's display name when the label is absent or blank.
    QString fieldLabel;

    bool operator==(const GroupUsage&) const = default;
};

}  // namespace sk
