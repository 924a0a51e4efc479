#include "ui/panels/panel_icon.h"

#include "ui/widgets/icons/line_glyph.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <variant>

namespace sk {
namespace {

// Each icon is one of the program's line glyphs, or one of the style's standard pictures, tinted.
using PanelIconSource = std::variant<LineGlyph, QStyle::StandardPixmap>;

PanelIconSource sourceOf(PanelIcon icon) {
    switch (icon) {
        case PanelIcon::home: return QStyle::SP_DirHomeIcon;
        case PanelIcon::dashboard: return QStyle::SP_FileDialogListView;
        case PanelIcon::photoLibrary: return QStyle::SP_FileDialogContentsView;
        case PanelIcon::checklist: return LineGlyph::checkBoxChecked;
        case PanelIcon::settings: return LineGlyph::filterList;
        case PanelIcon::tune: return LineGlyph::filterList;
        case PanelIcon::palette: return LineGlyph::edit;
        case PanelIcon::language: return QStyle::SP_MessageBoxQuestion;
        case PanelIcon::storage: return QStyle::SP_DriveHDIcon;
        case PanelIcon::sync: return QStyle::SP_BrowserReload;
        case PanelIcon::bugReport: return LineGlyph::warningTriangle;
        case PanelIcon::info: return LineGlyph::infoCircle;
        case PanelIcon::person: return QStyle::SP_DirHomeIcon;
        case PanelIcon::description: return QStyle::SP_FileIcon;
        case PanelIcon::list: return LineGlyph::filterList;
        case PanelIcon::add: return LineGlyph::plus;
        case PanelIcon::tableChart: return LineGlyph::calendar;
        case PanelIcon::autoGraph: return LineGlyph::history;
        case PanelIcon::subdirectoryArrow: return LineGlyph::chevronRight;
        case PanelIcon::storefront: return QStyle::SP_DriveNetIcon;
        case PanelIcon::inventory: return LineGlyph::archive;
        case PanelIcon::error: return LineGlyph::errorCircle;
        case PanelIcon::classes: return QStyle::SP_DirIcon;
        case PanelIcon::groups: return QStyle::SP_DirLinkIcon;
        case PanelIcon::datasetLinked: return QStyle::SP_FileLinkIcon;
        case PanelIcon::folder: return LineGlyph::folderOpen;
        case PanelIcon::archive: return LineGlyph::archive;
        case PanelIcon::uploadFile: return LineGlyph::upload;
        case PanelIcon::folderUpload: return LineGlyph::upload;
    }
    return LineGlyph::folderOpen;
}

}  // namespace

QPixmap panelIconPixmap(PanelIcon icon, int size, const QColor& color, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const PanelIconSource source = sourceOf(icon);
    if (const auto* glyph = std::get_if<LineGlyph>(&source)) {
        paintLineGlyph(painter, *glyph, QRectF(0, 0, pixels, pixels), color);
    } else {
        const QIcon standard = QApplication::style()->standardIcon(std::get<QStyle::StandardPixmap>(source));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, pixels, pixels), standard.pixmap(pixels, pixels));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(0, 0, pixels, pixels), color);
    }
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace sk
