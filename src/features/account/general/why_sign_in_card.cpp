/*
 * Shows the reasons for signing in: two benefits with icons, a note that signing in is optional,
 * and the support contacts. The texts are handed over when the labels and panels are made, so a
 * language change does not update them but builds the whole content again. The card's own layout
 * stays and holds the current content widget, which owns everything visible. Pointers kept into
 * that content are renewed by each build and must not be held across a language change.
 */
#include "features/account/general/why_sign_in_card.h"

#include "features/account/general/account_general_texts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// The icon of a benefit: a 40 × 40 rounded square in the primary container colour.
class WhySignInBenefitIcon final : public QWidget {
public:
    WhySignInBenefitIcon(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) { setFixedSize(40, 40); }

protected:
    // The colours are read at every paint, so a repaint is enough to take over another colour
    // scheme.
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primaryContainer);
        painter.drawRoundedRect(rect(), 12, 12);
        // The glyph is centred: 10 of margin, 20 of icon and 10 of margin make up the 40 of the
        // square.
        paintMaterialIcon(painter, icon_, QRectF(10, 10, 20, 20), scheme.onPrimaryContainer);
    }

private:
    QString icon_;
};

// A benefit: its icon, then its title (bold) over its text (small, muted). Gives the text's label.
QLabel* addWhySignInBenefit(QVBoxLayout* column, const QString& icon, const QString& title, const QString& text,
                   QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new WhySignInBenefitIcon(icon, parent), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* heading = new QLabel(title, parent);
    heading->setWordWrap(true);
    heading->setFont(sizedFont(heading->font(), 14, QFont::DemiBold));
    auto* body = new QLabel(text, parent);
    body->setWordWrap(true);
    body->setFont(sizedFont(body->font(), 12, QFont::Normal));
    body->setForegroundRole(QPalette::PlaceholderText);
    lines->addWidget(heading);
    lines->addWidget(body);
    // The stretch gives the text column all the width left beside the fixed icon, so the long
    // texts wrap there.
    row->addLayout(lines, 1);
    column->addLayout(row);
    return body;
}

}  // namespace

WhySignInCard::WhySignInCard(bool localSyncEnabled, QWidget* parent)
    : QWidget(parent), localSyncEnabled_(localSyncEnabled) {
    // This layout must exist before build runs, as build adds the content through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

// Serves both the constructor, where there is no content yet, and each later language change,
// where the old content is replaced.
void WhySignInCard::build() {
    if (content_) {
        // deleteLater leaves the old widget alive until control returns to the event loop, which
        // matters because a rebuild runs inside event handling. Hiding it at once keeps old and
        // new content from both taking up space in the layout meanwhile.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(14);
    auto* title = new QLabel(tr("Why sign in?"), content_);
    title->setFont(sizedFont(title->font(), 18, QFont::DemiBold));
    column->addWidget(title);
    addWhySignInBenefit(column, QStringLiteral("shield"), tr("Secure email sign-in"),
               tr("This beta supports Google sign-in alongside email sign-in with password reset."), content_);
    // The returned label belongs to content_, so this pointer is replaced together with it. The
    // text follows the switch given to the constructor.
    localSyncText_ = addWhySignInBenefit(column, QStringLiteral("lan"), tr("Use same-account Local Sync"),
                                AccountGeneralTexts::localSyncBenefit(localSyncEnabled_), content_);
    const ColorScheme scheme = installedColorScheme();
    column->addWidget(new AdaptiveInfoPanel(
        {.glyph = materialIcon(u"info_outline", scheme.onSurfaceVariant),
         .message = tr("Sign in stays optional for offline-only use. Use the same signed-in email on every device when "
                       "you want account-linked sync and backup tools.")},
        content_));
    QColor tint = scheme.primaryContainer;
    // An alpha of 0.6 lets the surface behind show through, so the support panel looks paler than
    // the benefit icons, which use the same colour in full.
    tint.setAlphaF(0.6);
    auto* support = new AdaptiveInfoPanel({.glyph = materialIcon(u"support_agent", scheme.onPrimaryContainer),
                                           .message = AccountGeneralTexts::supportHelp(),
                                           .background = tint,
                                           .textColor = scheme.onPrimaryContainer},
                                          content_);
    column->addWidget(support);
    // The panel's last label is taken as the one holding the message, which depends on the order
    // in which the panel creates its children. Without a label the pointer is null, so users of it
    // need a check.
    supportText_ = support->findChildren<QLabel*>().isEmpty() ? nullptr : support->findChildren<QLabel*>().last();
}

void WhySignInCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) build();
    QWidget::changeEvent(event);
}

}  // namespace sk
