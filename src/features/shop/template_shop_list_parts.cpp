/*
 * Provides the status card and the page bar of the shop's list. Both are passive views: the owner
 * pushes a state or a page into them, and they show nothing meaningful before that first call. The
 * card maps a status to an icon, a colour, a title and a message. The bar reports the wanted page
 * by signal and waits for the owner to show it.
 */
#include "features/shop/template_shop_list_parts.h"

#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "features/shop/template_shop_texts.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The switch has no default case, so compilers that check enum switches can point out a status
// added later. The return after it covers a value outside the enum.
const char* iconOf(TemplateShopStatusCase status) {
    switch (status) {
        case TemplateShopStatusCase::coolingDown: return "hourglass_empty";
        case TemplateShopStatusCase::checking: return "sync";
        case TemplateShopStatusCase::unavailable: return "warning_amber";
        case TemplateShopStatusCase::notCached: return "cloud_download";
        case TemplateShopStatusCase::cached: return "offline_pin";
    }
    return "sync";
}

// Only some fields of the state count for a given status: cooldownRemaining is read while cooling
// down, lastRefreshedAt when cached. The latter may be unset, so it is tested before it is
// dereferenced, and the message then goes without a time.
QString messageOf(const TemplateShopController::State& state) {
    using Texts = TemplateShopScreenTexts;
    switch (state.status) {
        case TemplateShopStatusCase::coolingDown:
            return Texts::cooldownMessage(formatProfessionalTemplateCatalogRefreshDuration(state.cooldownRemaining));
        case TemplateShopStatusCase::checking: return Texts::checkingMessage();
        case TemplateShopStatusCase::unavailable: return Texts::unavailableMessage();
        case TemplateShopStatusCase::notCached: return Texts::notCachedMessage();
        case TemplateShopStatusCase::cached:
            return state.lastRefreshedAt ? Texts::cachedMessageAt(templateShopRefreshTimeText(*state.lastRefreshedAt))
                                         : Texts::cachedMessage();
    }
    return {};
}

}  // namespace

// Creates the labels empty; showState fills them in.
TemplateShopStatusCard::TemplateShopStatusCard(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    icon_ = new QLabel;
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = new QLabel;
    title_->setFont(sizedFont(title_->font(), 14, QFont::Bold));
    title_->setWordWrap(true);
    message_ = new QLabel;
    message_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(message_);
    row->addLayout(texts, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ContentCard(content));
}

// Replaces icon, title and message together, so nothing of an earlier status remains. The theme's
// colour is looked up on each call, so a change of theme reaches the icon with the next state.
void TemplateShopStatusCard::showState(const TemplateShopController::State& state) {
    // QColor ignores the alpha of a plain RGB number, so this six-digit value gives an opaque
    // colour.
    const QColor colour = state.status == TemplateShopStatusCase::unavailable ? QColor(0xFFB300)
                                                                              : SchemeColors::of(this).primary;
    icon_->setPixmap(materialIcon(QString::fromLatin1(iconOf(state.status)), colour).pixmap(24, 24));
    title_->setText(TemplateShopScreenTexts::statusTitle(state.status));
    message_->setText(messageOf(state));
}

TemplateShopPaginationBar::TemplateShopPaginationBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    previous_ = new QPushButton(materialIcon(u"chevron_left", buttonRoleForeground(ButtonRole::outlined)),
                                TemplateShopScreenTexts::previous());
    next_ = new QPushButton(materialIcon(u"chevron_right", buttonRoleForeground(ButtonRole::outlined)),
                            TemplateShopScreenTexts::next());
    // Mirrors the button's contents, which puts the chevron to the right of the text, on the side
    // it points to.
    next_->setLayoutDirection(Qt::RightToLeft);
    for (QPushButton* button : {previous_, next_}) {
        applyButtonRole(*button, ButtonRole::outlined);
        // Lets Enter press the focused button, which a QPushButton outside a dialog does not do by
        // default.
        button->setAutoDefault(true);
    }
    page_ = new QLabel;
    page_->setAlignment(Qt::AlignCenter);
    row->addWidget(previous_);
    row->addWidget(page_, 1);
    row->addWidget(next_);
    // The index is sent without changing pageIndex_, so two clicks before the next showPage ask
    // for the same page. From index 2 the buttons send 1 and 3. The range is kept by the enabled
    // states that showPage sets, not checked here.
    connect(previous_, &QPushButton::clicked, this, [this] { Q_EMIT pageChosen(pageIndex_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { Q_EMIT pageChosen(pageIndex_ + 1); });
}

// The index counts from 0 and the text from 1. Index 0 of 3 pages passes 1 and 3 to the text,
// disables "previous" and enables "next" because 0 < 2; at index 2 it is the reverse. With a
// single page both are disabled.
void TemplateShopPaginationBar::showPage(int pageIndex, int pageCount) {
    pageIndex_ = pageIndex;
    page_->setText(TemplateShopScreenTexts::pageOf(pageIndex + 1, pageCount));
    previous_->setEnabled(pageIndex > 0);
    next_->setEnabled(pageIndex < pageCount - 1);
}

}  // namespace sk
