/*
 * Resolves a location by a depth-first match of its path segments against the route trees. match()
 * yields the chain of steps from a top route down to the leaf, trying the root routes before the
 * branches. If the leaf redirects, resolve() builds the new location with redirectTarget() and
 * matches again; otherwise pageOf() makes a page for each step that names a screen.
 */
#include "ui/router/route_table.h"

namespace sk {

namespace {

// Empty parts are skipped, so "/a//b/" matches like "/a/b", and "/" has no segments.
QStringList segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// One matched route: the node, which branch it belongs to, the path it matched up to and the
// path parameters bound so far.
struct Step {
    // Points into the table's own tree, so a step must not outlive the table.
    const RouteNode* node;
    std::optional<NavDestination> branch;
    QString path;
    RouteArguments parameters;
};


// Matches `node` and then its children against the segments from `at`; on success the steps end
// with the route the whole path lands on.
bool matchNode(const RouteNode& node, std::optional<NavDestination> branch, const QStringList& segments,
               qsizetype at, const Step* parent, std::vector<Step>& steps) {
    const QStringList own = segmentsOf(node.pattern);
    if (at + own.size() > segments.size()) return false;
    // Copies what it needs from `parent` before the push_back below: `parent` points into `steps`,
    // and growing the vector may move its elements.
    Step step{&node, branch, parent ? parent->path : QString(), parent ? parent->parameters : RouteArguments()};
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString& segment = segments[at + i];
        if (own[i].startsWith(QLatin1Char(':'))) {
            // The pattern "table/:tableId" on "/table/7" binds tableId to "7". A parameter of the
            // same name bound by a parent is replaced.
            step.parameters.insert(own[i].mid(1), segment);
        } else if (own[i] != segment) {
            return false;
        }
        step.path += QLatin1Char('/') + segment;
    }
    at += own.size();
    steps.push_back(step);
    // A route that neither shows a page nor redirects only groups its children.
    if (at == segments.size() && (!node.page.isEmpty() || node.redirect)) return true;
    for (const RouteNode& child : node.children) {
        if (matchNode(child, branch, segments, at, &steps.back(), steps)) return true;
    }
    // Takes back this node's step, so that a failed attempt leaves `steps` as it found it for the
    // next sibling.
    steps.pop_back();
    return false;
}

QString redirectTarget(const RouteRedirect& redirect, const RouteArguments& parameters, const Location& from) {
    // Splitting keeps the empty part before the leading slash, so the join restores it: "/a/:id"
    // with id 7 becomes "/a/7".
    QStringList target = redirect.target.split(QLatin1Char('/'));
    for (QString& segment : target) {
        if (segment.startsWith(QLatin1Char(':'))) segment = parameters.value(segment.mid(1));
    }
    const Location to{target.join(QLatin1Char('/')), redirect.keepsQuery ? from.query : QString()};
    return to.text();
}

// Later inserts win over earlier ones of the same name: path parameters, then query values, fixed
// values and last the worked-out texts. Pages below the leaf get only their own path as location,
// yet still read their arguments from the full query.
RoutePage pageOf(const Step& step, const Location& location, bool leaf) {
    RoutePage page{step.node->page, leaf ? location : Location{step.path, {}}, step.parameters};
    for (const QString& name : step.node->queryArguments) {
        if (const auto value = location.queryValue(name)) page.arguments.insert(name, *value);
    }
    for (auto it = step.node->fixedArguments.cbegin(); it != step.node->fixedArguments.cend(); ++it) {
        page.arguments.insert(it.key(), it.value());
    }
    if (step.node->textArguments) page.arguments.insert(step.node->textArguments());
    return page;
}

std::optional<std::vector<Step>> match(const std::vector<RouteNode>& rootRoutes,
                                      const std::vector<RouteBranch>& branches, const QStringList& segments) {
    std::vector<Step> steps;
    for (const RouteNode& route : rootRoutes) {
        if (matchNode(route, std::nullopt, segments, 0, nullptr, steps)) return steps;
    }
    for (const RouteBranch& branch : branches) {
        if (matchNode(branch.root, branch.destination, segments, 0, nullptr, steps)) return steps;
    }
    return std::nullopt;
}

}  // namespace

RouteTable::RouteTable(std::vector<RouteNode> rootRoutes, std::vector<RouteBranch> branches)
    : rootRoutes_(std::move(rootRoutes)), branches_(std::move(branches)) {}

RouteResolution RouteTable::resolve(const Location& asked) const {
    Location location = asked;
    for (int redirects = 0;; ++redirects) {
        const auto steps = match(rootRoutes_, branches_, segmentsOf(location.path));
        if (!steps) return RouteFailure{asked, kRouteNotFound};
        const Step& leaf = steps->back();
        if (leaf.node->redirect) {
            // Five redirects are followed; a sixth in a row fails.
            if (redirects == kRedirectLimit) return RouteFailure{asked, kTooManyRedirects};
            location = Location::parse(redirectTarget(*leaf.node->redirect, leaf.parameters, location));
            continue;
        }
        RouteMatch matched{location, leaf.branch, {}};
        for (const Step& step : *steps) {
            // Comparing addresses finds the leaf, which needs the loop to go by reference. The
            // leaf has a page here, since matchNode() accepts only nodes with a page or a
            // redirect, so the list is not empty.
            if (!step.node->page.isEmpty()) matched.pages.push_back(pageOf(step, location, &step == &leaf));
        }
        return matched;
    }
}

QString RouteTable::branchRootPath(NavDestination destination) const {
    for (const RouteBranch& branch : branches_) {
        if (branch.destination == destination) return QLatin1Char('/') + branch.root.pattern;
    }
    // A destination without a branch in the table falls back to the root path.
    return QStringLiteral("/");
}

}  // namespace sk
