#pragma once

#include <QString>

#include <optional>

namespace sk {

// The fixed part of the shell's app bar for a route path.
struct ShellAppBarConfig {
    QString title;                     // empty: the table gives no title
    std::optional<QString> backRoute;  // the bar shows a back control leading there
    std::optional<QString> icon;       // a Material icon: "storefront", "premium_badge", "table_chart", "arrow_back"
    std::optional<QString> iconAsset;  // an image asset path

    bool operator==(const ShellAppBarConfig&) const = default;
};

// The title, back route and icon of the bar for a location's path (without its query), in the
// language of the installed text set. Pure apart from the texts.
ShellAppBarConfig resolveAppBarConfig(const QString& path);

// The single id segment of "/groups/:id", "/classes/:id" or "/records/:id" when it names one
// entity, that is when it is none of that section's own pages ("import", "bulk-export",
// "archives", and "new" for groups and classes); none for any other path. `section` is "groups", "classes" or "records".
std::optional<QString> entityIdOf(const QString& path, const QString& section);

// The title of the built-in template of that id ("attendance", "progress", "grades"), else
// "Form Template".
QString builtInTemplateTitle(const QString& templateId);

}  // namespace sk
