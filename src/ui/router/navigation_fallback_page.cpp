#include "ui/router/navigation_fallback_page.h"

#include "ui/router/navigation_fallback_badge.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace sk {

namespace {

constexpr int kColumnWidth = 480;

}  // namespace

NavigationFallbackPage::NavigationFallbackPage(AppRouter& router, std::function<QString()> homeRoute, QWidget* parent)
    : QWidget(parent), heading_(new QLabel), message_(new QLabel), back_(new QPushButton), home_(new QPushButton) {
    setObjectName(QStringLiteral("NavigationFallbackPage"));
    auto* column = new QWidget;
    column->setMaximumWidth(kColumnWidth);
    auto* content = new QVBoxLayout(column);
    content->setSpacing(16);
    content->addWidget(new NavigationFallbackBadge, 0, Qt::AlignHCenter);

    heading_->setObjectName(QStringLiteral("NavigationFallbackHeading"));
    QFont headingFont = heading_->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setWeight(QFont::DemiBold);
    heading_->setFont(headingFont);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setWordWrap(true);
    content->addWidget(heading_);

    message_->setObjectName(QStringLiteral("NavigationFallbackMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setEnabled(false);  // the muted body text
    content->addWidget(message_);

    back_->setObjectName(QStringLiteral("NavigationFallbackBack"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    home_->setObjectName(QStringLiteral("NavigationFallbackHome"));
    home_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    home_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(home_);
    buttons->addStretch();
    content->addLayout(buttons);

    auto* centred = new QWidget;
    auto* centring = new QVBoxLayout(centred);
    centring->addStretch();
    centring->addWidget(column, 0, Qt::AlignHCenter);
    centring->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(back_, &QPushButton::clicked, this, [&router, homeRoute] { router.goBack(homeRoute()); });
    connect(home_, &QPushButton::clicked, this, [&router, homeRoute] { router.go(homeRoute()); });
    retranslate();
}

void NavigationFallbackPage::retranslate() {
    heading_->setText(tr("Page Unavailable"));
    message_->setText(
        tr("The page you're looking for doesn't exist or has been removed. Please go back or return home."));
    back_->setText(tr("Go Back"));
    home_->setText(tr("Go Home"));
}

void NavigationFallbackPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
