/*
 * Builds the tutorial panel from its config and keeps its colours and tooltip current. The
 * constructor creates the header, divider and scrolling cards, then calls applyColours and
 * retranslate, which need those widgets to exist. Later palette and language changes arrive in
 * changeEvent and run the same two methods. Closing is a request: the button and Escape emit
 * closeRequested, and the drawer neither hides nor deletes itself.
 */
#include "ui/tutorials/tutorial_drawer.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/tutorial_guide_card.h"
#include "ui/tutorials/tutorial_language_switch.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

TutorialDrawer::TutorialDrawer(TutorialDrawerConfig config, TutorialDrawerLanguageNotifier& language, QWidget* parent)
    : QWidget(parent) {
    // Comes before the switch and the cards are built, since the cards read the language for their
    // texts during construction.
    language.followLocaleOnce(QLocale());
    setFixedWidth(kWidth);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 16, 12, 12);
    header->setSpacing(0);
    title_ = new QLabel(QStringLiteral("Tutorial"), this);
    title_->setFont(sizedFont(font(), 22, QFont::Bold));
    header->addWidget(title_, 1);
    header->addSpacing(12);
    switch_ = new TutorialLanguageSwitch(language, this);
    header->addWidget(switch_);
    header->addSpacing(8);
    close_ = new QToolButton(this);
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(24, 24));
    connect(close_, &QToolButton::clicked, this, &TutorialDrawer::closeRequested);
    header->addWidget(close_);
    column->addLayout(header);

    divider_ = new QWidget(this);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    column->addWidget(divider_);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list stands on the drawer's own surface, not on the page background of scroll areas.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("tutorialGuideList"));
    auto* guides = new QVBoxLayout(list);
    guides->setContentsMargins(16, 16, 16, 16);
    guides->setSpacing(12);
    // config is the drawer's own copy, so each item is moved into its card and must not be read
    // afterwards.
    for (TutorialDrawerItem& item : config.items) {
        auto* card = new TutorialGuideCard(std::move(item), language, list);
        cards_.append(card);
        guides->addWidget(card);
    }
    guides->addStretch(1);
    scroll->setWidget(list);
    // setWidget turns the list's background filling on, so this has to come after it for the
    // drawer's surface to show through.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    applyColours();
    retranslate();
}

void TutorialDrawer::retranslate() { close_->setToolTip(tr("Close tutorial drawer")); }

// Sets palettes on the children and not on the drawer itself, so calling it from the drawer's
// PaletteChange does not set that event off again.
void TutorialDrawer::applyColours() {
    const ColorScheme scheme = installedColorScheme();
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    title_->setPalette(palette);
    close_->setIcon(lineGlyphIcon(LineGlyph::close, 24, scheme.onSurfaceVariant));
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, scheme.outlineVariant);
    divider_->setPalette(line);
}

void TutorialDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), installedColorScheme().surface);
}

void TutorialDrawer::keyPressEvent(QKeyEvent* event) {
    // Escape stops here; other keys go to QWidget, which leaves them for the parent.
    if (event->key() == Qt::Key_Escape) return Q_EMIT closeRequested();
    QWidget::keyPressEvent(event);
}

void TutorialDrawer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) applyColours();
    QWidget::changeEvent(event);
}

}  // namespace sk
