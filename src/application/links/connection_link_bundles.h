#pragma once

#include "application/links/connection_link_error.h"
#include "core/time/timestamp.h"
#include "domain/common/result.h"
#include "domain/entities/connection_link_group.h"
#include "domain/entities/form_template.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// How forms and groups are bundled under Link IDs. A template that compiles records from other
// templates, or draws choices or suggestions from groups, owns one bundle: itself, those templates
// and those groups. Every bundle carries one of 260 Link IDs, "#A-0" to "#Z-9"; it keeps its Link
// ID as long as its owner keeps a bundle, and a new bundle takes the first free one.

inline constexpr int kConnectionLinkIdCount = 260;

// The Link ID at a position from 0 to 259: "#", the letter "A" + position / 10, "-", the digit
// position % 10. 0 is "#A-0", 10 "#B-0", 259 "#Z-9".
QString connectionLinkIdAt(int position);

// A bundle before it has a Link ID.
struct DesiredLinkBundle {
    QString ownerFormId;
    QStringList formIds;   // the owner, then its source templates in ascending text order
    QStringList groupIds;  // in ascending text order

    bool operator==(const DesiredLinkBundle&) const = default;
};

// The bundle of a template, none when it has no connection. Sources count when they are among the
// given ones: a class selector in the current layout whose records compiler is on and names by id
// another template (a source given by title alone does not connect), and the group of a
// group-backed dropdown or text input.
std::optional<DesiredLinkBundle> desiredLinkBundle(const FormTemplate& formTemplate, const QSet<QString>& templateIds,
                                                   const QSet<QString>& groupIds);

// The Link-ID groups of the templates, sorted by Link ID. Templates are taken earliest created
// first (ties by id). A bundle keeps the Link ID stored for its owner (of two stored entries for
// one owner the later one counts, and of two owners stored with one Link ID the earlier created
// keeps it) with its stored time; the others take the first free Link ID of the sequence, stamped
// `now`. Stored entries whose owner has no bundle, or a blank owner, are dropped, which frees their
// Link IDs; a stored Link ID outside the sequence stays with its owner and blocks none of it.
// `linkIdLimitReached` when a bundle finds no free Link ID.
Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> assignConnectionLinkIds(
    const std::vector<ConnectionLinkGroup>& stored, std::vector<FormTemplate> templates,
    const QSet<QString>& groupIds, Timestamp now);

}  // namespace sk
