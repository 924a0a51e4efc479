#pragma once

#include "application/export/pdf/font_theme.h"
#include "application/export/pdf/pdf_text_runs.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// The core of the PDF layout kit. An element describes content (text, a box, a table...); laying
// it out for a width gives a `Layout` of fixed size that paints itself. Elements are immutable
// and shared freely; a layout belongs to the page it was placed on.
namespace sk::pdf {

// The widths a parent allows its child. Heights are not bounded while laying out: the page flow
// checks that what it places fits the page.
struct WidthRange {
    qreal min = 0;
    qreal max = 0;

    static WidthRange upTo(qreal max) { return {0, std::max<qreal>(0, max)}; }
    static WidthRange exactly(qreal width) { return {std::max<qreal>(0, width), std::max<qreal>(0, width)}; }
    qreal clamp(qreal width) const { return std::clamp(width, min, std::max(min, max)); }
    // The range less `amount` on both ends, never below 0 (an inset child).
    WidthRange shrunkBy(qreal amount) const {
        return {std::max<qreal>(0, min - amount), std::max<qreal>(0, max - amount)};
    }
};

class Layout;
using LayoutPtr = std::shared_ptr<const Layout>;

// A layout cut at a page end: `head` goes on the current page, `rest` continues on the next.
// A null head means that not even the first piece fits.
struct LayoutSplit {
    LayoutPtr head;
    LayoutPtr rest;
};

// An element laid out: a fixed size and the painting of it.
class Layout {
public:
    explicit Layout(QSizeF size) : size_(size) {}
    virtual ~Layout() = default;

    QSizeF size() const { return size_; }
    // Paints with the top-left corner at `topLeft`; leaves the painter's state as it found it.
    virtual void paint(QPainter& painter, QPointF topLeft) const = 0;
    // Layouts that may continue on the next page (tables) cut themselves so that the head is no
    // taller than `height`. Every other layout moves to the next page whole: nullopt.
    virtual std::optional<LayoutSplit> splitAt(qreal height) const;

private:
    QSizeF size_;
};

// Everything a laid-out text depends on (text_element.h): its content, its style and the widths
// allowed.
struct TextLayoutKey {
    QString content;
    qreal size = 0;
    bool bold = false;
    QColor colour;
    int align = 0;
    int maxLines = 0;
    bool clip = false;
    qreal minWidth = 0;
    qreal maxWidth = 0;

    bool operator==(const TextLayoutKey&) const = default;
};
size_t qHash(const TextLayoutKey& key, size_t seed = 0);

// What laying out needs besides the width: the fonts, and a paint device at 72 dots per inch,
// so that one device pixel is one point, as on the PDF pages.
class LayoutContext {
public:
    explicit LayoutContext(std::shared_ptr<const FontTheme> fonts);

    const FontTheme& fonts() const { return *fonts_; }
    const std::shared_ptr<const FontTheme>& fontTheme() const { return fonts_; }
    // For QTextLayout and QFontMetricsF; lives as long as this context.
    QPaintDevice* measuringDevice() const { return &measuringDevice_; }
    // The theme's font of `size` points on the measuring device, made once per context: a QFont
    // keeps the font engines it has found, which every new QFont would look up again.
    const QFont& font(qreal size, bool bold) const { return sized(size, bold).font; }
    // That font's ascent, and the height of one line (ascent and descent).
    qreal ascent(qreal size, bool bold) const { return sized(size, bold).ascent; }
    qreal lineHeight(qreal size, bool bold) const { return sized(size, bold).lineHeight; }
    // What the text objects read as that the layouts of this context drew, in the order they were
    // painted (pdf_text_runs.h): the document empties it before it paints its pages.
    // Shared by the layouts that draw text, so a context may move (with its document).
    const std::shared_ptr<ActualTexts>& actualTexts() const { return actualTexts_; }
    // The layout of a text the first time `make` makes it, the same layout every later time: a
    // document repeats texts (a table's marks, a header on every page), and layouts paint where
    // they are told.
    template <class Make>
    LayoutPtr textLayout(const TextLayoutKey& key, const Make& make) const {
        if (const auto found = textLayouts_.constFind(key); found != textLayouts_.constEnd()) return *found;
        LayoutPtr made = make();
        textLayouts_.insert(key, made);
        return made;
    }

private:
    struct SizedFont {
        qreal size;
        bool bold;
        QFont font;
        qreal ascent;
        qreal lineHeight;
    };
    const SizedFont& sized(qreal size, bool bold) const;

    std::shared_ptr<const FontTheme> fonts_;
    mutable QImage measuringDevice_;
    // A document uses a few sizes; the first use of each makes its entry.
    mutable std::vector<SizedFont> sizedFonts_;
    std::shared_ptr<ActualTexts> actualTexts_ = std::make_shared<ActualTexts>();
    mutable QHash<TextLayoutKey, LayoutPtr> textLayouts_;
};

// A page break as the page flow sees it: unconditional, or only when less than `minFreeSpace`
// points remain on the current page.
struct PageBreakRule {
    std::optional<qreal> minFreeSpace;
};

class ElementNode {
public:
    virtual ~ElementNode() = default;
    // The element laid out within `width`. The layout's width lies in the range, except for
    // elements of a fixed size (boxes, images, tables), which keep theirs.
    virtual LayoutPtr layout(const LayoutContext& context, WidthRange width) const = 0;
    // Set for page breaks, which act only among a page flow's own content; anywhere else they lay
    // out as nothing.
    virtual std::optional<PageBreakRule> pageBreak() const { return std::nullopt; }
};

// An element as the builders return it (text(), column(), table()...). A null element lays out as
// nothing wherever a child is expected.
using Element = std::shared_ptr<const ElementNode>;

// `element` laid out; a null element gives an empty layout, no taller than 0 and as wide as the
// range's minimum.
LayoutPtr layoutOf(const Element& element, const LayoutContext& context, WidthRange width);

}  // namespace sk::pdf
