#pragma once

#include <QString>

namespace sk {

// How a panel entry decides that the current route path (without its query) is its own.
enum class PanelPathMatch {
    equals,    // the path is the entry's path
    within,    // the path is the entry's path or lies below it (the path, "/" and more)
    endsWith,  // the path ends with the entry's ending ("/general" in any branch)
};

// Whether `path` selects an entry whose path (or ending, for `endsWith`) is `entryPath`.
bool panelPathSelects(const QString& path, const QString& entryPath, PanelPathMatch match);

// The path of an item of a list panel: the base path, "/" and the item's id ("/classes/c1").
QString panelItemPath(const QString& basePath, const QString& id);

}  // namespace sk
