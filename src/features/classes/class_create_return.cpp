/*
 * Decides where the create screen leads when it is left, from the query parameters it was opened
 * with. Both the cancel route and the hand-back ask isInAppReturnRoute first, so a returnTo that
 * fails it counts as absent. The functions hold no state; the caller sets the selection and
 * navigates.
 */
#include "features/classes/class_create_return.h"

#include "ui/router/route_table.h"

#include <QUrlQuery>

#include <variant>

namespace sk {
namespace {

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

bool isInAppReturnRoute(const std::optional<QString>& returnTo, const RouteTable& routes) {
    if (!returnTo) return false;
    const QString& route = *returnTo;
    if (!route.startsWith(QLatin1Char('/')) || route.startsWith(QLatin1String("//"))) return false;
    if (route.contains(QLatin1Char('\\'))) return false;
    // The answer is a variant that need not be a page; only a RouteMatch counts.
    return std::holds_alternative<RouteMatch>(routes.resolve(Location::parse(route)));
}

QString classCreateCancelRoute(const ClassCreateReturn& from, const RouteTable& routes) {
    return isInAppReturnRoute(from.returnTo, routes) ? *from.returnTo : QStringLiteral("/classes");
}

ClassHandBack classCreateHandBack(const ClassCreateReturn& from, const QString& newClassId, const RouteTable& routes) {
    if (isInAppReturnRoute(from.returnTo, routes)) {
        const Location location = Location::parse(*from.returnTo);
        // The template must be the very one returnTo opens; the id "t1" with a path for "t2" falls
        // through to the next case.
        if (!isBlank(from.returnTemplateId) && !isBlank(from.returnFieldId) &&
            location.path == QStringLiteral("/forms/templates/") + *from.returnTemplateId) {
            return {*from.returnTo,
                    ClassSelectorCreatedClassSelection{*from.returnTemplateId, *from.returnFieldId, newClassId}, false};
        }
        if (location.queryValue(QStringLiteral("tableFormResume")) == QStringLiteral("1")) {
            // Parameters already there are kept: "tableFormResume=1" becomes
            // "tableFormResume=1&newClassId=c7".
            QUrlQuery query(location.query);
            query.addQueryItem(QStringLiteral("newClassId"), newClassId);
            return {Location{location.path, query.toString(QUrl::FullyEncoded)}.text(), std::nullopt, false};
        }
    }
    return {QStringLiteral("/classes/") + newClassId, std::nullopt, true};
}

}  // namespace sk
