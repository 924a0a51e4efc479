/*
 * Builds one shop card from a catalog entry and passes its two button clicks to the callbacks in
 * its arguments. Everything is laid out once in the constructor; there is no update path, so a
 * changed count or installing state needs a new card. The chips, bullet lines, bundle contents and
 * install button come from parts shared with the preview sheet. An event filter on both buttons
 * adds Enter as a way to press them.
 */
#include "features/shop/template_shop_card.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "features/shop/template_shop_card_parts.h"
#include "features/shop/template_shop_texts.h"
#include "state/catalog/template_catalog_entry_filter.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/colour/template_catalog_entry_color.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

QString shopCardDateText(const Timestamp& time) {
    return formatWithLocaleFallback(time, QStringLiteral("d MMM y"), defaultFormattingLocale());
}

// Reads args_ and not args, which has been moved from by the time the body runs. The content is
// assembled in a widget of its own, which the content card wraps at the end.
TemplateShopCard::TemplateShopCard(TemplateShopCardArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    const TemplateCatalogEntry& entry = args_.entry;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new CompactCodeAvatar({templateCatalogEntryCode(entry), 45, 2, templateCatalogEntryColor(entry)}),
                      0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new QLabel(entry.title);
    title_->setWordWrap(true);
    title_->setFont(sizedFont(title_->font(), 16, QFont::Bold));
    titles->addWidget(title_);
    auto* byline = new QWidget;
    auto* bylineFlow = new FlowLayout(byline, 8, 2);
    bylineFlow->setContentsMargins(0, 0, 0, 0);
    auto* author = new QLabel(entry.authorName);
    author->setFont(sizedFont(author->font(), 12, QFont::Medium));
    // A QLabel draws its text in the WindowText role, so changing that one role recolours the
    // author and leaves the rest of the palette alone. The colour is read once, at construction.
    QPalette authorPalette = author->palette();
    authorPalette.setColor(QPalette::WindowText, SchemeColors::of(this).primary);
    author->setPalette(authorPalette);
    bylineFlow->addWidget(author);
    auto* date = new QLabel(shopCardDateText(entry.createdAt));
    date->setFont(sizedFont(date->font(), 12, QFont::Normal));
    bylineFlow->addWidget(date);
    titles->addWidget(byline);
    header->addLayout(titles, 1);
    column->addLayout(header);

    column->addWidget(makeShopChipRow(entry, args_.installedCount));
    auto* description = new QLabel(entry.description);
    description->setWordWrap(true);
    column->addWidget(description);
    for (const QString& highlight : entry.highlights) column->addWidget(makeShopBulletLine(highlight));
    // Present on every card: a single form states its number of fields here, a bundle its forms
    // and groups.
    summary_ = new QLabel(bundleSummaryText(entry));
    summary_->setFont(sizedFont(summary_->font(), 11, QFont::Normal));
    column->addWidget(summary_);
    if (entryHasBundleContents(entry)) column->addWidget(new TemplateBundleContents(entry));

    auto* buttons = new QWidget;
    auto* buttonFlow = new FlowLayout(buttons, 8, 8);
    buttonFlow->setContentsMargins(0, 4, 0, 0);
    preview_ = new QPushButton(TemplateShopScreenTexts::preview());
    applyButtonRole(*preview_, ButtonRole::outlined);
    preview_->setIcon(materialIcon(u"visibility", buttonRoleForeground(ButtonRole::outlined)));
    connect(preview_, &QPushButton::clicked, this, [this] {
        // The callbacks are optional, and calling an empty std::function would throw, so each
        // click checks first.
        if (args_.preview) args_.preview();
    });
    buttonFlow->addWidget(preview_);
    install_ = new TemplateInstallButton(args_.installedCount, args_.installing);
    connect(install_, &QPushButton::clicked, this, [this] {
        if (args_.install) args_.install();
    });
    // Either way the button ends up in the same flow; for the tour it is handed to a target
    // widget, which takes its place there.
    if (args_.tourMark) {
        buttonFlow->addWidget(new GuidedTutorialTarget(install_, QString()));
    } else {
        buttonFlow->addWidget(install_);
    }
    column->addWidget(buttons);

    outer->addWidget(new ContentCard(content, QMargins(9, 9, 9, 9)));
    preview_->installEventFilter(this);
    install_->installEventFilter(this);
}

// Presses a focused button on Return or Enter. By itself a QPushButton does this only when it is a
// default or auto-default button. The key is consumed even if the button is disabled, so Enter on
// a card that is installing does not travel on to a parent. Space and other keys pass through to
// the usual handling.
bool TemplateShopCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (button->isEnabled()) button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
