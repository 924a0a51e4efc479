/*
 * Draws a title and its version as one text in two styles, cut with an ellipsis when it needs too
 * many lines. layoutFor() does the work for a given width and keeps nothing, so text, size hint,
 * height and painting each lay the text out afresh by the same rules. The version sits at the end
 * of the text being cut, so it is lost before the title is.
 */
#include "ui/widgets/text/versioned_form_title_text.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace sk {
namespace {

constexpr qreal kDefaultFontSize = 14.0;
constexpr qreal kVersionScale = 0.82;
constexpr int kMediumWeight = 500;
const QChar kEllipsis(0x2026);

// A style without a size keeps the base font's size, while the weight is replaced in either case.
QFont fontOf(const QFont& base, const TitleTextStyle& style) {
    QFont font = base;
    if (style.fontSize) font.setPointSizeF(*style.fontSize);
    font.setWeight(static_cast<QFont::Weight>(style.weight));
    return font;
}

}  // namespace

TitleTextStyle versionRunStyle(const TitleTextStyle& titleStyle,
                               const std::optional<QColor>& onSurfaceVariant, const QColor& onSurface) {
    TitleTextStyle style = titleStyle;
    // A 20 point title gives 16.4 points, and a title without a size gives 14 * 0.82 = 11.48.
    style.fontSize = titleStyle.fontSize.value_or(kDefaultFontSize) * kVersionScale;
    style.weight = kMediumWeight;
    style.color = onSurfaceVariant.value_or(onSurface);
    return style;
}

// QTextLayout cannot be copied, so it is held by pointer to let the struct be returned by value.
struct VersionedFormTitleText::Layout {
    QString text;
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// A line limit below 1 is raised to 1, so 0 does not mean unlimited here.
VersionedFormTitleText::VersionedFormTitleText(const QString& title, std::int64_t version,
                                               const TitleTextStyle& style,
                                               const TitleTextStyle& versionStyle, int maxLines,
                                               QWidget* parent)
    : QWidget(parent),
      title_(title),
      versionText_(QStringLiteral(" - v") + QString::number(version)),
      style_(style),
      versionStyle_(versionStyle),
      maxLines_(std::max(1, maxLines)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

VersionedFormTitleText::Layout VersionedFormTitleText::layoutFor(int width) const {
    const QString full = title_ + versionText_;
    const qreal lineWidth = std::max(1, width);
    // Lays out the first `length` characters, with an ellipsis when that is not all of them;
    // gives whether they fit in the lines allowed.
    auto attempt = [&](qsizetype length, Layout& out) {
        out.text = length == full.size() ? full : full.left(length) + kEllipsis;
        out.layout = std::make_unique<QTextLayout>(out.text, fontOf(font(), style_));
        QList<QTextLayout::FormatRange> formats;
        QTextLayout::FormatRange titleRun{0, static_cast<int>(std::min(length, title_.size())), {}};
        titleRun.format.setFont(fontOf(font(), style_));
        titleRun.format.setForeground(style_.color);
        // This run covers what follows the title. "Register - v3" cut to 10 characters becomes
        // "Register -…", with 8 characters in the title run and 3 in this one. When the cut leaves
        // nothing of the version, the run is just the ellipsis, in the title's style.
        QTextLayout::FormatRange versionRun{
            titleRun.length, static_cast<int>(out.text.size()) - titleRun.length, {}};
        versionRun.format.setFont(fontOf(font(), length > title_.size() ? versionStyle_ : style_));
        versionRun.format.setForeground(length > title_.size() ? versionStyle_.color : style_.color);
        out.layout->setFormats({titleRun, versionRun});
        out.layout->beginLayout();
        int lines = 0;
        out.height = 0;
        for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, out.height));
            out.height += line.height();
            ++lines;
        }
        out.layout->endLayout();
        return lines <= maxLines_;
    };
    Layout result;
    if (attempt(full.size(), result)) return result;
    // The longest cut that still fits, found by halving: fitting only grows shorter texts.
    qsizetype low = 0;
    // The whole text has just failed, so the longest candidate is one character shorter.
    qsizetype high = full.size() - 1;
    while (low < high) {
        // Rounding up keeps middle above low. Rounded down, low 3 and high 4 would give 3 again,
        // and a fit there would loop forever.
        const qsizetype middle = (low + high + 1) / 2;
        Layout probe;
        if (attempt(middle, probe))
            low = middle;
        else
            high = middle - 1;
    }
    // The probes' layouts are gone, so the length found is laid out once more; at 0 only the
    // ellipsis is left.
    attempt(low, result);
    return result;
}

QString VersionedFormTitleText::shownText() const { return layoutFor(width()).text; }

QSize VersionedFormTitleText::sizeHint() const {
    const Layout single = layoutFor(QWIDGETSIZE_MAX);
    // The casts drop fractions, so the added pixel keeps the hint from falling short of the text:
    // 120.4 becomes 121.
    return QSize(static_cast<int>(single.layout->maximumWidth()) + 1, static_cast<int>(single.height) + 1);
}

int VersionedFormTitleText::heightForWidth(int width) const {
    return static_cast<int>(layoutFor(width).height) + 1;
}

void VersionedFormTitleText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    layoutFor(width()).layout->draw(&painter, QPointF(0, 0));
}

void VersionedFormTitleText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height needed depends on the width, so the parent layout is told to ask again.
    updateGeometry();
}

}  // namespace sk
