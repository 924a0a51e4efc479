/*
 * Compares the current path with a panel entry's path and builds the paths of list items.
 */
#include "state/panels/panel_path_match.h"

namespace sk {

bool panelPathSelects(const QString& path, const QString& entryPath, PanelPathMatch match) {
    switch (match) {
        case PanelPathMatch::equals:
            return path == entryPath;
        case PanelPathMatch::within:
            // The added slash keeps "/settings/database" from selecting "/settings/data".
            return path == entryPath || path.startsWith(entryPath + QLatin1Char('/'));
        case PanelPathMatch::endsWith:
            return path.endsWith(entryPath);
    }
    // Reached only by a value outside the enum.
    return false;
}

QString panelItemPath(const QString& basePath, const QString& id) { return basePath + QLatin1Char('/') + id; }

}  // namespace sk
