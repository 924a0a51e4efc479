/*
 * Makes the labels and the scrolling card that the onboarding pages share, so that their fonts and
 * margins are set in one place. Labels take plain text only, so characters that look like markup
 * show as they are.
 */
#include "features/onboarding/onboarding_page_parts.h"

#include "ui/cards/content_card.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QVBoxLayout>

namespace sk {

QLabel* onboardingPageTitle(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), 22, QFont::DemiBold));
    return label;
}

QLabel* onboardingPageText(int pixelSize, QPalette::ColorRole role, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), pixelSize, QFont::Normal));
    // Naming a role and not a colour lets the label pick up a new palette without being told.
    label->setForegroundRole(role);
    return label;
}

QWidget* onboardingPageFrame(QWidget* cardContent, const QString& cardName) {
    auto* card = new ContentCard(cardContent, QMargins(20, 20, 20, 20));
    card->setObjectName(cardName);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Takes up the spare height; without it the layout would stretch the card to fill the column.
    layout->addStretch(1);
    auto* view = new AppSilkySingleChildScrollView(column, QMargins(0, 4, 0, 4));
    // Keeps the view out of the Tab order, so that Tab goes straight to the controls inside the
    // card.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

}  // namespace sk
