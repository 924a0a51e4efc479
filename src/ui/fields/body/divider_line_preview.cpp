/*
 * Draws a divider as one filled rectangle. The constructor reads the options into members once, so
 * a changed field needs a new widget. The horizontal span and the theme's fallback colour are
 * worked out at each paint, so the line follows a new width.
 */
#include "ui/fields/body/divider_line_preview.h"

#include "domain/schema/field_color_text.h"
#include "ui/colour/scheme_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr double kMaxThickness = 24;

// Anything but a finite number gives none, and the caller picks the fallback: 1 for the thickness,
// the full width for the length.
std::optional<double> finiteNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

DividerLineSpan dividerLineSpan(double width, std::optional<double> length, QStringView alignment) {
    width = std::max(0.0, width);
    if (!length || *length <= 0 || *length >= width) return {0, width};
    // A width of 200 and a length of 50 leave 150 free: centred, the line runs from 75 to 125;
    // right-aligned, from 150 to 200.
    const double free = width - *length;
    double before = free / 2;
    if (alignment == u"left") before = 0;
    else if (alignment == u"right") before = free;
    before = std::max(0.0, before);
    return {before, std::min(width, before + *length)};
}

DividerLinePreview::DividerLinePreview(const FormField& field, QWidget* parent)
    : QWidget(parent),
      thickness_(std::clamp(finiteNumber(field.option("thickness")).value_or(1.0), 0.0, kMaxThickness)),
      length_(finiteNumber(field.option("length"))) {
    if (const auto color = jsonString(field.option("color"))) {
        if (const auto argb = parseFieldColorArgb(*color)) color_ = QColor::fromRgba(*argb);
    }
    alignment_ = jsonString(field.option("alignment")).value_or(QStringLiteral("center"));
    // Rounded up so that a fractional line is not cut off: a thickness of 2.5 gets 3 px.
    setFixedHeight(static_cast<int>(std::ceil(thickness_)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor DividerLinePreview::drawnColor() const {
    return color_.isValid() ? color_ : SchemeColors::of(this).outlineVariant;
}

DividerLineSpan DividerLinePreview::span() const { return dividerLineSpan(width(), length_, alignment_); }

QSize DividerLinePreview::sizeHint() const { return {200, height()}; }

void DividerLinePreview::paintEvent(QPaintEvent*) {
    if (thickness_ <= 0) return;
    const DividerLineSpan line = span();
    QPainter painter(this);
    painter.fillRect(QRectF(line.start, 0, line.end - line.start, thickness_), drawnColor());
}

}  // namespace sk
