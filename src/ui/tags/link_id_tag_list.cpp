/*
 * Shows Link IDs as pills, both as widgets and painted straight into a view. LinkIdTag and
 * paintLinkIdPillRun share linkIdPillSize and paintLinkIdPill, so both forms look alike. Measuring
 * and painting must use the same font and density, or the text no longer fits its pill. Both the
 * list widget and the painted run rely on splitLinkIdTags for what to show and what to count.
 */
#include "ui/tags/link_id_tag_list.h"

#include "ui/tags/link_id_tag_split.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kSpacing = 6;

QMargins pillInsets(bool dense) { return dense ? QMargins(6, 2, 6, 2) : QMargins(8, 3, 8, 3); }

}  // namespace

LinkIdTag::LinkIdTag(const QString& text, bool dense, Kind kind, QWidget* parent)
    : QLabel(text, parent), kind_(kind), dense_(dense) {
    // Keeps QLabel from reading a text that looks like markup as rich text.
    setTextFormat(Qt::PlainText);
    setFont(linkIdPillFont(font(), dense));
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An overflow pill gets its tooltip from LinkIdTagList, which knows the hidden count.
    if (kind == Kind::linkId) {
        //: Tooltip and spoken label of a Link ID pill; %1 is the Link ID such as #A-0.
        const QString label = tr("Link ID %1").arg(text);
        setToolTip(label);
        setAccessibleName(label);
    }
}

QSize LinkIdTag::sizeHint() const { return linkIdPillSize(text(), font(), dense_); }

void LinkIdTag::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintLinkIdPill(painter, QRectF(rect()), text(), font(), dense_, kind_);
}

QFont linkIdPillFont(const QFont& base, bool dense) {
    QFont bold = base;
    bold.setPixelSize(dense ? 10 : 11);
    bold.setWeight(QFont::Bold);
    return bold;
}

QSize linkIdPillSize(const QString& text, const QFont& pillFont, bool dense) {
    const QFontMetrics metrics(pillFont);
    // Dense text 20 wide and 12 high gives 32 by 18: insets of 6 on both sides and 2 above and
    // below, plus the 2 extra pixels.
    const QMargins m = pillInsets(dense);
    // Room for the shadow below.
    return {metrics.horizontalAdvance(text) + m.left() + m.right(), metrics.height() + m.top() + m.bottom() + 2};
}

void paintLinkIdPill(QPainter& painter, const QRectF& rect, const QString& text, const QFont& pillFont, bool dense,
                     LinkIdTag::Kind kind) {
    const ColorScheme scheme = installedColorScheme();
    const bool overflow = kind == LinkIdTag::Kind::overflow;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The bottom inset is 2 larger than the others, matching the 2 pixels that linkIdPillSize
    // adds. The shadow, moved down by 1, falls into that strip.
    const QRectF pill = rect.adjusted(0.5, 0.5, -0.5, -2.5);
    const double radius = dense ? 8 : 10;
    if (!overflow) {
        QPainterPath shadow;
        // Filled before the pill, which covers all of it but the lower edge.
        shadow.addRoundedRect(pill.translated(0, 1), radius, radius);
        painter.fillPath(shadow, withOpacity(scheme.shadow, 0.12));
    }
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    painter.fillPath(path, overflow ? scheme.secondaryContainer : scheme.tertiaryContainer);
    painter.setPen(overflow ? scheme.onSecondaryContainer : scheme.onTertiaryContainer);
    painter.setFont(pillFont);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

int paintLinkIdPillRun(QPainter& painter, const QStringList& linkIds, int maximum, int left, int top, int rowHeight,
                       int right, const QFont& pillFont) {
    const LinkIdTagSplit split = splitLinkIdTags(linkIds, maximum);
    QStringList pills = split.shown;
    // The count goes last, so any index from split.shown.size() on is the overflow pill.
    if (split.hiddenCount > 0) pills << QStringLiteral("+%1").arg(split.hiddenCount);
    int end = left;
    for (qsizetype i = 0; i < pills.size(); ++i) {
        const QSize size = linkIdPillSize(pills[i], pillFont, true);
        // One pixel past `right` is tolerated: a pill 32 wide at 100 is painted for a `right` of
        // 131 but not of 130. The run stops at the first pill that does not fit, even if a later
        // one is narrower.
        if (left + size.width() > right + 1) break;
        const bool overflow = i >= split.shown.size();
        paintLinkIdPill(painter, QRectF(left, top + (rowHeight - size.height()) / 2.0, size.width(), size.height()),
                        pills[i], pillFont, true, overflow ? LinkIdTag::Kind::overflow : LinkIdTag::Kind::linkId);
        // The end leaves out the gap that the next pill's start includes: a pill 32 wide at 100
        // ends at 132 and the next starts at 138.
        end = left + size.width();
        left = end + 6;
    }
    return end;
}

// The pills are made once, here. Five Link IDs with a maximum of 3 give three pills and "+2";
// without hidden ones overflow_ stays null, which retranslate checks.
LinkIdTagList::LinkIdTagList(const QStringList& linkIds, std::optional<int> maximum, bool dense, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new FlowLayout(this, kSpacing, kSpacing);
    const LinkIdTagSplit split = splitLinkIdTags(linkIds, maximum);
    for (const QString& id : split.shown) layout->addWidget(new LinkIdTag(id, dense, LinkIdTag::Kind::linkId, this));
    hiddenCount_ = split.hiddenCount;
    if (hiddenCount_ > 0) {
        overflow_ = new LinkIdTag(QStringLiteral("+%1").arg(hiddenCount_), dense, LinkIdTag::Kind::overflow, this);
        layout->addWidget(overflow_);
    }
    retranslate();
}

void LinkIdTagList::changeEvent(QEvent* event) {
    // The overflow tooltip holds translated text, so it is built again when the language changes;
    // the "+n" itself needs no translation.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void LinkIdTagList::retranslate() {
    if (!overflow_) return;
    //: Tooltip of the pill that counts the Link IDs not shown; %1 is their number.
    overflow_->setToolTip(tr("%1 more Link IDs").arg(hiddenCount_));
}

}  // namespace sk
