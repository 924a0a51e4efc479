#pragma once

#include "state/providers/personal_surface_providers.h"

#include <QString>

#include <optional>

namespace sk {

class RouteTable;

// Where the class create screen was opened from: its three query parameters as given.
struct ClassCreateReturn {
    std::optional<QString> returnTo;
    std::optional<QString> returnTemplateId;
    std::optional<QString> returnFieldId;

    bool operator==(const ClassCreateReturn&) const = default;
};

// How a new class is handed back: to a waiting class selector (the selection to set and its
// template page), to the table form creation (`returnTo` with "newClassId"), or to its own page
// (which announces it).
struct ClassHandBack {
    QString route;
    std::optional<ClassSelectorCreatedClassSelection> selection;
    bool announcesCreatedClass = false;

    bool operator==(const ClassHandBack&) const = default;
};

// A `returnTo` counts as given only when it is a path of this program: one leading "/", no
// second one after it, no back-slash (so no scheme and no other host), and the route table
// leads it to a page.
bool isInAppReturnRoute(const std::optional<QString>& returnTo, const RouteTable& routes);

// Where Cancel goes: the in-app `returnTo`, else "/classes".
QString classCreateCancelRoute(const ClassCreateReturn& from, const RouteTable& routes);

// The hand-back of the class `newClassId`:
// - to the class selector when `returnTo` is that template's page "/forms/templates/<id>" and
//   the template and field ids are not blank;
// - else to `returnTo` with the query parameter "newClassId" added when it carries
//   "tableFormResume=1";
// - else to "/classes/<id>", which announces the new class.
ClassHandBack classCreateHandBack(const ClassCreateReturn& from, const QString& newClassId, const RouteTable& routes);

}  // namespace sk
