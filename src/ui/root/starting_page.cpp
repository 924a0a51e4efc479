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

StartingPage::StartingPage(QWidget* parent) : QWidget(parent), status_(new QLabel) {
    setObjectName(QStringLiteral("StartingPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* name = new QLabel(kAppWindowTitle);
    QFont heading = name->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    name->setFont(heading);
    name->setAlignment(Qt::AlignCenter);
    status_->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addWidget(status_);
    layout->addStretch();
    retranslate();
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
