#include "ui/widgets/decor/main_background_pattern.h"

#include "ui/widgets/icons/program_picture.h"
#include "ui/widgets/painting/picture_ahead.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace sk {
namespace {

// The tiles drawn ahead, by the pattern's asset path, until a background takes one.
std::vector<std::pair<QString, PictureAhead>>& tilesAhead() {
    static std::vector<std::pair<QString, PictureAhead>> tiles;
    return tiles;
}

// The tile, the picture at `assetPath`, drawn into an image of exactly `pixels`: the one drawn
// ahead when it has that size. All drawn ahead are waited for before the picture is drawn here,
// since the pool's tasks draw with the same pictures.
QImage patternTile(const ProgramPicture& tile, const QString& assetPath, const QSize& pixels) {
    QImage ahead;
    for (auto& [path, drawing] : tilesAhead()) {
        QImage drawn = drawing.take();
        if (path == assetPath && drawn.size() == pixels) ahead = std::move(drawn);
    }
    tilesAhead().clear();
    return ahead.isNull() ? tile.render(pixels) : ahead;
}

}  // namespace

MainBackgroundPattern::MainBackgroundPattern(QWidget* shell, QWidget* parent)
    : QWidget(parent), shell_(shell) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell);
    QPalette shellPalette = shell->palette();
    shellPalette.setColor(QPalette::Window, Qt::transparent);
    shell->setPalette(shellPalette);
    shell->setAutoFillBackground(false);
    loadPattern();
}

bool MainBackgroundPattern::isDark() const { return palette().color(QPalette::Window).lightness() < 128; }

QString MainBackgroundPattern::patternAssetPath() const { return patternAssetPath(isDark()); }

QString MainBackgroundPattern::patternAssetPath(bool dark) {
    return dark ? QStringLiteral("assets/images/decorations/main_background_pattern_inversed.svg")
                : QStringLiteral("assets/images/decorations/main_background_pattern.svg");
}

double MainBackgroundPattern::patternOpacity() const { return isDark() ? 0.35 : 0.55; }

void MainBackgroundPattern::drawTilesAhead(qreal ratio) {
    if (!tilesAhead().empty()) return;
    for (const bool dark : {false, true}) {
        const QString path = patternAssetPath(dark);
        const ProgramPicture tile = ProgramPicture::load(path);
        if (tile.isNull()) continue;
        // Nothing else draws the pattern's picture until a background takes its tile.
        tilesAhead().emplace_back(path, PictureAhead(1.0, (tile.size() * ratio).toSize(),
                                                     [tile](QPainter& painter, const QRectF& area) {
                                                         painter.setRenderHint(QPainter::Antialiasing);
                                                         tile.paint(painter, area);
                                                     }));
    }
}

void MainBackgroundPattern::paintEvent(QPaintEvent*) {
    if (!qFuzzyCompare(pattern_.devicePixelRatio(), devicePixelRatioF())) renderTile();
    QPainter painter(this);
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) return paintBackground(painter);
    // The opaque background is drawn once for its size and copied at every paint: the pattern
    // blended over the colour, as large as the pages, had been most of the drawing of a page. The
    // first paint at a size draws it directly, since one paint (the window's first frame, a size
    // passed through while the window is resized) gains nothing from a picture of the whole
    // window, its memory and its copy; the picture is made at the second.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (background_.size() != pixels || !qFuzzyCompare(background_.devicePixelRatio(), ratio)) {
        if (drawnOnceAt_ != pixels) {
            drawnOnceAt_ = pixels;
            return paintBackground(painter);
        }
        background_ = QPixmap(pixels);
        background_.setDevicePixelRatio(ratio);
        QPainter onBackground(&background_);
        paintBackground(onBackground);
    }
    painter.drawPixmap(0, 0, background_);
}

void MainBackgroundPattern::paintBackground(QPainter& painter) const {
    if (!opaqueTile_.isNull()) return painter.drawTiledPixmap(rect(), opaqueTile_);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (pattern_.isNull()) return;
    painter.setOpacity(patternOpacity());
    painter.drawTiledPixmap(rect(), pattern_);
}

void MainBackgroundPattern::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) loadPattern();
}

void MainBackgroundPattern::loadPattern() {
    // An opaque window colour covers all that lies under the pattern: it is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, palette().color(QPalette::Window).alpha() == 255);
    renderTile();
    update();
}

void MainBackgroundPattern::renderTile() {
    // One tile, drawn for the screen's pixel ratio so that its fine lines stay sharp.
    const QString path = patternAssetPath();
    const ProgramPicture tile = ProgramPicture::load(path);
    const qreal ratio = devicePixelRatioF();
    pattern_ = tile.isNull() ? QPixmap()
                             : QPixmap::fromImage(patternTile(tile, path, (tile.size() * ratio).toSize()));
    pattern_.setDevicePixelRatio(ratio);
    opaqueTile_ = QPixmap();
    if (!pattern_.isNull() && testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Over an opaque colour the pattern blends to the same pixels in every tile: blended once
        // here, the background is copied tile by tile instead of blending the whole area at every
        // paint, with the same pixels.
        QImage blended(pattern_.size(), QImage::Format_ARGB32_Premultiplied);
        blended.setDevicePixelRatio(ratio);
        blended.fill(palette().color(QPalette::Window));
        QPainter onTile(&blended);
        onTile.setOpacity(patternOpacity());
        onTile.drawPixmap(0, 0, pattern_);
        onTile.end();
        opaqueTile_ = QPixmap::fromImage(std::move(blended));
    }
    background_ = QPixmap();
    drawnOnceAt_ = QSize();
}

}  // namespace sk
