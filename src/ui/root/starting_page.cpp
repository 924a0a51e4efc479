#include "ui/root/starting_page.h"

#include "ui/texts/app_texts.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kCardWidth = 420;
constexpr int kCardHeight = 160;
constexpr qreal kCardRadius = 16;

}  // namespace

StartingPage::StartingPage(QWidget* parent)
    : QWidget(parent), name_(new QLabel(kAppWindowTitle, this)), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("StartingPage"));
    QFont heading = name_->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    name_->setFont(heading);
    name_->setAlignment(Qt::AlignCenter);
    status_->setAlignment(Qt::AlignCenter);
    retranslate();
}

void StartingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (layout()) return;
    // Laid out once the page is shown, before its first frame: a page replaced before its window
    // is shown (the program's start puts the routed pages in its place at once) never measures
    // its text, and so never makes the two fonts it would draw it in.
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(name_);
    column->addWidget(status_);
    column->addStretch();
    column->activate();
}

void StartingPage::retranslate() { status_->setText(tr("Sheet Keeper is starting...")); }

void StartingPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

QRect StartingPage::cardRect() const {
    QRect card(0, 0, kCardWidth, kCardHeight);
    card.moveCenter(rect().center());
    return card;
}

void StartingPage::paintEvent(QPaintEvent*) {
    const VasoDecorationTheme decoration = installedDecorationTheme();
    const ColorScheme colors = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    // Without decoration (intensity 0) the card is a plain surface.
    const bool decorated = decoration.intensity > 0;
    painter.fillPath(card, decorated ? decoration.cardTint : colors.surfaceContainerLow);
    painter.setPen(QPen(decorated ? decoration.borderTint : colors.outlineVariant, 1));
    painter.drawPath(card);
}

}  // namespace sk
