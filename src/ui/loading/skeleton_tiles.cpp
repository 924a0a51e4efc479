/*
 * Builds placeholder rows from real widgets in real layouts, so they take up space as filled rows
 * would. The tiles put badges, text blocks and chips together, with text blocks and chips made of
 * SkeletonLineLabel, which shares its measured sizes. Colours and fonts are read from the theme
 * and the widget while a tile is built, and the code here doesn't read them again later.
 */
#include "ui/loading/skeleton_tiles.h"

#include "ui/cards/content_card.h"
#include "ui/loading/skeleton_badge.h"
#include "ui/loading/skeleton_line_label.h"
#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// Takes the font by value, so the caller's own keeps its size and the family carries over.
QFont sized(QFont font, int pixelSize, QFont::Weight weight = QFont::Normal) {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The parent owns the label. The content margins leave room between the text and the outline,
// whose colour is the theme's at this moment.
QLabel* chip(const QString& text, QWidget* parent) {
    auto* label = new SkeletonLineLabel(text, parent);
    label->setFont(sized(label->font(), 12));
    label->setContentsMargins(9, 4, 9, 4);
    setBoxLook(*label, {Qt::transparent, installedColorScheme().outlineVariant, 8});
    return label;
}

}  // namespace

// Stacks one label for each string, so the lines don't wrap into one another; an empty list gives
// an empty block.
AppSkeletonTextBlock::AppSkeletonTextBlock(const QStringList& lines, const QFont& font, int spacing,
                                           Qt::Alignment alignment, const QColor& color, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (const QString& line : lines) {
        auto* label = new SkeletonLineLabel(line, this);
        label->setFont(font);
        label->setAlignment(alignment | Qt::AlignVCenter);
        // An explicit minimum of 1 overrides the label's own, which is as wide as its text, so a
        // narrow tile can shrink the line instead of being forced wide.
        label->setMinimumWidth(1);
        // An invalid colour means none was asked for, and the label keeps the palette it inherits.
        if (color.isValid()) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, color);
            label->setPalette(palette);
        }
        column->addWidget(label);
    }
}

AppSkeletonChipRow::AppSkeletonChipRow(int count, QWidget* parent) : QWidget(parent) {
    auto* flow = new FlowLayout(this, 8, 8);
    // Counting starts at 1 for the texts, so a count of 3 gives \"Placeholder 1\" to \"Placeholder
    // 3\", and 0 or less gives no chips.
    for (int i = 1; i <= count; ++i) flow->addWidget(chip(QStringLiteral("Placeholder %1").arg(i), this));
}

QStringList AppSkeletonChipRow::chipTexts() const {
    QStringList texts;
    // Chips are direct children added in order, so the texts come back in that order. Another
    // label put anywhere inside this row would be listed too.
    for (const QLabel* label : findChildren<QLabel*>()) texts << label->text();
    return texts;
}

AppSkeletonListTile::AppSkeletonListTile(Options options, QWidget* parent) : QWidget(parent) {
    const ColorScheme scheme = installedColorScheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new SkeletonBadge(options.leading, options.circularLeading, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    // The text blocks get no parent here. They become children of the tile when their column joins
    // the row below, so that step must not be dropped.
    texts->addWidget(new AppSkeletonTextBlock(options.titleLines, sized(font(), 16, QFont::DemiBold), 4));
    // Without subtitle lines no block is added, which also saves the 6 pixels of spacing before
    // it.
    if (!options.subtitleLines.isEmpty())
        texts->addWidget(new AppSkeletonTextBlock(options.subtitleLines, sized(font(), 12), 4, Qt::AlignLeft,
                                                  scheme.onSurfaceVariant));
    // The stretch gives the texts all the spare width, which pushes a trailing glyph to the far
    // edge.
    row->addLayout(texts, 1);
    if (options.trailing) {
        auto* trailing = new QLabel(this);
        trailing->setPixmap(lineGlyphIcon(*options.trailing, 24, scheme.onSurfaceVariant).pixmap(24, 24));
        row->addWidget(trailing, 0, Qt::AlignTop);
    }
}

// The row is built in a separate body widget, which a ContentCard then wraps; the tile's own
// layout holds just that card.
AppSkeletonTimelineTile::AppSkeletonTimelineTile(QWidget* parent) : QWidget(parent) {
    const ColorScheme scheme = installedColorScheme();
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* rail = new QVBoxLayout;
    // No spacing, so the line starts right under the indicator and the two read as one rail.
    rail->setSpacing(0);
    rail->addWidget(new AppTimelineIndicator(colorOr(scheme.primaryContainer, scheme.primary), LineGlyph::history,
                                             colorOr(scheme.onPrimaryContainer, scheme.onPrimary)));
    auto* line = new QWidget;
    line->setFixedSize(2, 52);
    // A plain widget doesn't paint its background by itself. Without this the line's Window
    // colour, set below, would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, scheme.outlineVariant);
    line->setPalette(palette);
    rail->addWidget(line, 0, Qt::AlignHCenter);
    row->addLayout(rail);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(new AppSkeletonTextBlock({QStringLiteral("Timeline entry title")}, sized(font(), 16, QFont::DemiBold), 6));
    texts->addWidget(new AppSkeletonTextBlock({QStringLiteral("Timeline entry subtitle"), QStringLiteral("Additional context line")},
                                              sized(font(), 12), 6, Qt::AlignLeft, scheme.onSurfaceVariant));
    // Takes up the spare height below the texts, which would otherwise be spread between the lines
    // when the rail is taller.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addWidget(chip(QStringLiteral("Status"), body), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(body));
}

AppSkeletonSelectionTile::AppSkeletonSelectionTile(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* box = new QCheckBox(this);
    box->setChecked(true);
    // The box can be clicked but not cleared: unchecking it fires this handler, which checks it
    // again. That fires the handler once more, but setting a checked box to checked changes
    // nothing, so it ends there.
    connect(box, &QCheckBox::toggled, box, [box] { box->setChecked(true); });
    row->addWidget(box);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppSkeletonTextBlock({QStringLiteral("Selection title")}, sized(font(), 16), 0));
    texts->addWidget(new AppSkeletonTextBlock({QStringLiteral("Selection subtitle")}, sized(font(), 14), 0));
    // The stretch keeps the check box and the archive glyph at their own widths, at the two ends
    // of the row.
    row->addLayout(texts, 1);
    auto* archive = new QLabel(this);
    archive->setPixmap(lineGlyphIcon(LineGlyph::archive, 24, installedColorScheme().onSurfaceVariant).pixmap(24, 24));
    row->addWidget(archive);
}

AppTimelineIndicator::AppTimelineIndicator(const QColor& color, LineGlyph glyph, const QColor& glyphColor,
                                           QWidget* parent)
    : QWidget(parent), color_(color), glyph_(glyph), glyphColor_(glyphColor) {
    setFixedSize(kTimelineIndicatorSize, kTimelineIndicatorSize);
}

// Draws the disc and its glyph at any point of a painter, so it also serves callers that have no
// indicator widget. The painter gets its pen, brush and hints back afterwards.
void paintTimelineIndicator(QPainter& painter, const QPointF& topLeft, const QColor& color, LineGlyph glyph,
                            const QColor& glyphColor) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(topLeft, QSizeF(kTimelineIndicatorSize, kTimelineIndicatorSize)));
    // The glyph's 18 unit box is inset by 5 from the disc's top left corner, so a change of the
    // indicator's size needs these numbers changed too.
    paintLineGlyph(painter, glyph, QRectF(topLeft + QPointF(5, 5), QSizeF(18, 18)), glyphColor);
    painter.restore();
}

void AppTimelineIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTimelineIndicator(painter, QPointF(0, 0), color_, glyph_, glyphColor_);
}

}  // namespace sk
