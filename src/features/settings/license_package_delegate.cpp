#include "features/settings/license_package_delegate.h"

#include "features/settings/license_list_model.h"
#include "ui/cards/content_card.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

namespace sk {
namespace {

constexpr int kParagraphGap = 8;
constexpr int kIndentStep = 16;

// One style rule for the spacing of every paragraph and one per indent level used, so that the
// text parses quickly however long it is.
QString paragraphsAsRichText(const LicensePackageBundle& bundle) {
    QString body;
    int deepest = 0;
    for (const LicenseParagraph& paragraph : bundle.paragraphs) {
        if (paragraph.text.trimmed().isEmpty()) continue;
        const int indent = std::max(0, paragraph.indent);
        deepest = std::max(deepest, indent);
        body += (indent == 0 ? QStringLiteral("<p>") : QStringLiteral("<p class=\"i%1\">").arg(indent)) +
                paragraph.text.toHtmlEscaped() + QStringLiteral("</p>");
    }
    QString style = QStringLiteral("p { margin-top: 0px; margin-bottom: %1px; }").arg(kParagraphGap);
    for (int level = 1; level <= deepest; ++level)
        style += QStringLiteral(" p.i%1 { margin-left: %2px; }").arg(level).arg(kIndentStep * level);
    return QStringLiteral("<html><head><style>") + style + QStringLiteral("</style></head><body>") + body +
           QStringLiteral("</body></html>");
}

}  // namespace

LicenseTextView::LicenseTextView(const LicensePackageBundle& bundle, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
    setFont(sizedFont(font(), 14, QFont::Normal));
    setAccessibleName(bundle.packageName);
    setText(paragraphsAsRichText(bundle));
}

int LicenseTextView::heightForWidth(int width) const {
    if (width != measuredWidth_) {
        measuredHeight_ = QLabel::heightForWidth(width);
        measuredWidth_ = width;
    }
    return measuredHeight_;
}

void LicenseTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) measuredWidth_ = -1;
    QLabel::changeEvent(event);
}

LicensePackageDelegate::LicensePackageDelegate(QAbstractItemView& view, QObject* parent)
    : QStyledItemDelegate(parent), view_(view) {}

int LicensePackageDelegate::gapAfter(const QModelIndex& index) const {
    return index.row() + 1 < index.model()->rowCount() ? kCardGap : 0;
}

QSize LicensePackageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = std::max(0, view_.viewport()->width());
    QWidget* widget = view_.indexWidget(index);
    if (index.data(LicenseListModel::IsIntroductionRole).toBool())
        return {width, (widget ? widget->heightForWidth(width) : 0) + 16};
    int height = kHeadingHeight;
    if (widget && index.data(LicenseListModel::ExpandedRole).toBool())
        height += widget->heightForWidth(width - 2 * kTextInset) + kTextInset;
    Q_UNUSED(option);
    return {width, height + gapAfter(index)};
}

void LicensePackageDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    const QRect row = option.rect;
    if (index.data(LicenseListModel::IsIntroductionRole).toBool()) {
        editor->setGeometry(row.adjusted(0, 0, 0, -16));
        return;
    }
    // The width the row's height was measured at, so the text is laid out once.
    const int width = std::max(0, view_.viewport()->width()) - 2 * kTextInset;
    editor->setGeometry(row.left() + kTextInset, row.top() + kHeadingHeight, width, editor->heightForWidth(width));
}

void LicensePackageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(LicenseListModel::IsIntroductionRole).toBool()) return;
    const ColorScheme scheme = installedColorScheme();
    const QRectF card = QRectF(option.rect).adjusted(0, 0, 0, -gapAfter(index));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const AppTheme* theme = installedAppTheme();
    paintContentCard(*painter, card,
                     contentCardDecoration(scheme, theme ? theme->card.color : QColor(), installedDecorationTheme()));
    const QRectF heading(card.left(), card.top(), card.width(), kHeadingHeight);
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.onSurface, 0.04));
        painter->drawRoundedRect(heading.adjusted(2, 2, -2, -2), 10, 10);
    }
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected)) {
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), 12, 12);
    }
    const qreal textLeft = heading.left() + kTextInset;
    const qreal textWidth = heading.width() - 2 * kTextInset - 32;
    const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFont subtitleFont = sizedFont(option.font, 13, QFont::Normal);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const qreal top = heading.top() + (kHeadingHeight - titleMetrics.height() - subtitleMetrics.height()) / 2.0;
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(textWidth)));
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(QRectF(textLeft, top + titleMetrics.height(), textWidth, subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(LicenseListModel::SubtitleRole).toString());
    const bool open = index.data(LicenseListModel::ExpandedRole).toBool();
    paintMaterialIcon(*painter, open ? u"expand_less" : u"expand_more",
                      QRectF(heading.right() - kTextInset - 24, heading.center().y() - 12, 24, 24), scheme.onSurfaceVariant);
    painter->restore();
}

}  // namespace sk
