/*
 * Stacks the visible footer blocks as cards and paints the outlined box behind them. showFooter()
 * stores the arguments in a member before any card sees them, because the cards keep its address.
 * Cards are made on first need and kept by block id, so a block that disappears and returns gets
 * its old card back.
 */
#include "ui/header_footer/custom_footer_section.h"

#include "ui/header_footer/custom_footer_block_card.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kCardSpacing = 12;
constexpr int kBoxPadding = 12;
constexpr qreal kFooterBoxRadius = 12;

}  // namespace

CustomFooterSection::CustomFooterSection(const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), environment_(environment) {
    setObjectName(QStringLiteral("CustomFooterSection"));
    cardsLayout_ = new QVBoxLayout(this);
    cardsLayout_->setContentsMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding);
    cardsLayout_->setSpacing(kCardSpacing);
}

void CustomFooterSection::showFooter(CustomFooterSectionArgs args) {
    args_ = std::move(args);
    args_.settings = sanitizeCustomFooterSettings(args_.settings);
    visible_ = args_.settings.visibleBlocks();
    // Cards of blocks no longer visible stay in cards_, so all are hidden first. Emptying the
    // layout deletes its items, not the cards, which are then added again in the order of the
    // visible blocks.
    for (CustomFooterBlockCard* card : cards_) card->hide();
    while (cardsLayout_->count() > 0) delete cardsLayout_->takeAt(0);
    for (int index = 0; index < visible_.size(); ++index) {
        const FooterContentBlock& block = visible_[index];
        // A reference into the map: a new id inserts a null entry, and the assignment below fills
        // it.
        CustomFooterBlockCard*& card = cards_[block.id];
        if (!card) card = new CustomFooterBlockCard(environment_, this);
        card->showBlock(block, int(visible_.size()), index, args_);
        cardsLayout_->addWidget(card);
        card->show();
    }
}

void CustomFooterSection::refreshField(const QString& fieldId) {
    for (CustomFooterBlockCard* card : visibleCards()) card->refreshField(fieldId);
}

QList<CustomFooterBlockCard*> CustomFooterSection::visibleCards() const {
    QList<CustomFooterBlockCard*> shown;
    for (const FooterContentBlock& block : visible_) {
        if (CustomFooterBlockCard* card = cards_.value(block.id)) shown.append(card);
    }
    return shown;
}

void CustomFooterSection::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerLowest);
    // The half pixel inset keeps the 1 px outline inside the widget: at width 100 its centre line
    // runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFooterBoxRadius, kFooterBoxRadius);
}

}  // namespace sk
