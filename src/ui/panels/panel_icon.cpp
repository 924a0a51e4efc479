/*
 * Maps the panel's icon values to Material icon names and draws them as pixmaps in a given colour
 * and size.
 */
#include "ui/panels/panel_icon.h"

#include "ui/widgets/icons/material_icon.h"

#include <QIcon>

namespace sk {

// The views point at string literals, which live as long as the program, so callers may keep them.
QStringView panelIconName(PanelIcon icon) {
    // There is no default case, so a compiler that checks enum switches can point out an icon
    // added without a name.
    switch (icon) {
        case PanelIcon::home: return u"home";
        case PanelIcon::dashboard: return u"dashboard";
        case PanelIcon::photoLibrary: return u"photo_library";
        case PanelIcon::checklist: return u"checklist";
        case PanelIcon::settings: return u"settings";
        case PanelIcon::tune: return u"tune";
        case PanelIcon::palette: return u"palette";
        case PanelIcon::language: return u"language";
        case PanelIcon::storage: return u"storage";
        case PanelIcon::sync: return u"sync";
        case PanelIcon::bugReport: return u"bug_report";
        case PanelIcon::barChart: return u"bar_chart";
        case PanelIcon::emojiEvents: return u"emoji_events";
        case PanelIcon::info: return u"info";
        case PanelIcon::person: return u"person";
        case PanelIcon::description: return u"description";
        case PanelIcon::list: return u"list";
        case PanelIcon::add: return u"add";
        case PanelIcon::tableChart: return u"table_chart";
        case PanelIcon::autoGraph: return u"auto_graph";
        case PanelIcon::subdirectoryArrow: return u"subdirectory_arrow_right";
        case PanelIcon::storefront: return u"storefront";
        case PanelIcon::inventory: return u"inventory";
        case PanelIcon::error: return u"error";
        // `class` is a C++ keyword, so the enumerator cannot carry the icon's own name.
        case PanelIcon::classes: return u"class";
        case PanelIcon::groups: return u"groups";
        case PanelIcon::datasetLinked: return u"dataset_linked";
        case PanelIcon::folder: return u"folder";
        case PanelIcon::archive: return u"archive";
        case PanelIcon::uploadFile: return u"upload_file";
        case PanelIcon::folderUpload: return u"drive_folder_upload";
    }
    // Reached only for a value outside the enumerators, such as a bad cast; the folder stands in
    // for it.
    return u"folder";
}

QPixmap panelIconPixmap(PanelIcon icon, int size, const QColor& color, qreal devicePixelRatio) {
    // `size` is in logical pixels: 24 at a ratio of 2.0 asks for a pixmap of 48 device pixels.
    return materialIcon(panelIconName(icon), color).pixmap(QSize(size, size), devicePixelRatio);
}

}  // namespace sk
