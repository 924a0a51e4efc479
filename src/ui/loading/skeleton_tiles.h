#pragma once

#include "ui/widgets/icons/line_glyph.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

namespace sk {

// The placeholder rows that loading lists and pages put under an AppSkeletonizer. Their sample
// texts only give the placeholder shapes their sizes; they are never shown and never translated.

// One single-line text per sample line, cut with an ellipsis, `spacing` apart.
class AppSkeletonTextBlock final : public QWidget {
    Q_OBJECT
public:
    AppSkeletonTextBlock(const QStringList& lines, const QFont& font, int spacing,
                         Qt::Alignment alignment = Qt::AlignLeft, const QColor& color = {}, QWidget* parent = nullptr);
};

// `count` compact chips "Placeholder 1" to "Placeholder <count>", wrapping 8 apart both ways.
class AppSkeletonChipRow final : public QWidget {
    Q_OBJECT
public:
    explicit AppSkeletonChipRow(int count, QWidget* parent = nullptr);
    QStringList chipTexts() const;
};

// A list row: a leading badge (a circle 44 across, or a 44 square with corners of 12) in the
// primary container colour, then the title lines over the subtitle lines, then a trailing glyph.
class AppSkeletonListTile final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        LineGlyph leading = LineGlyph::folderOpen;
        bool circularLeading = false;
        std::optional<LineGlyph> trailing;
        QStringList titleLines{QStringLiteral("Placeholder title")};
        QStringList subtitleLines;
    };
    explicit AppSkeletonListTile(Options options, QWidget* parent = nullptr);
};

// A timeline entry in a content card: the dot over its line, title, two subtitle lines, a chip.
class AppSkeletonTimelineTile final : public QWidget {
    Q_OBJECT
public:
    explicit AppSkeletonTimelineTile(QWidget* parent = nullptr);
};

// A ticked selection row with a title, a subtitle and an archive glyph; it does nothing.
class AppSkeletonSelectionTile final : public QWidget {
    Q_OBJECT
public:
    explicit AppSkeletonSelectionTile(QWidget* parent = nullptr);
};

// The dot of a timeline entry: a filled circle 28 across with an 18 px glyph in its middle.
constexpr int kTimelineIndicatorSize = 28;
// Paints it at `topLeft`; views that paint their rows (the revision timeline) share it.
void paintTimelineIndicator(QPainter& painter, const QPointF& topLeft, const QColor& color, LineGlyph glyph,
                            const QColor& glyphColor);

class AppTimelineIndicator final : public QWidget {
    Q_OBJECT
public:
    AppTimelineIndicator(const QColor& color, LineGlyph glyph, const QColor& glyphColor, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    LineGlyph glyph_;
    QColor glyphColor_;
};

}  // namespace sk
