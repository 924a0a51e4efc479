/*
 * Puts the builder's cards into one scrolling column and lays two widgets over it that no layout
 * manages: the "Add Field" button and the info drawer. showState() hands the form state down to
 * the cards, and the cards' requests go up again as signals of the page. Since the button and the
 * drawer float, place() has to set their geometry after a resize and after a new state. The title
 * is kept in title_ so that it can be shown again without a state.
 */
#include "features/builder/builder_page.h"

#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_info_drawer.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_texts.h"
#include "features/builder/page_artwork_card.h"
#include "ui/cards/content_card.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/decor/form_background_body.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kButtonMargin = 16;

// The band of the fields card that holds an artwork card, hidden until its switch is on.
QWidget* bandCard(PageArtworkCard* artwork, QWidget* parent) {
    auto* card = new ContentCard(artwork, ContentCard::kDefaultPadding, parent);
    card->hide();
    return card;
}

}  // namespace

BuilderPage::BuilderPage(FormBuilderController& controller, const FieldInputEnvironment& environment,
                         FormBuilderPrompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BuilderPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // The bottom margin of 53 and the 24 px spacing below the last card leave at least 77 px free
    // at the end of the column. The floating button takes 64 px at its minimum height (48 and a
    // margin of 16), so it does not cover the last card when scrolled to the end.
    column->setContentsMargins(7, 7, 7, 53);
    column->setSpacing(7);
    narrowTitle_ = new QLabel(body);
    narrowTitle_->setObjectName(QStringLiteral("BuilderNarrowTitle"));
    narrowTitle_->setWordWrap(true);
    narrowTitle_->setFont(sizedFont(font(), 22, QFont::Normal));
    basicInfo_ = new BuilderBasicInfoCard(controller, body);
    layout_ = new BuilderLayoutOptions(controller, body);
    headerArtwork_ = new PageArtworkCard(controller, PageBand::header, environment);
    headerBand_ = bandCard(headerArtwork_, body);
    fields_ = new BuilderFieldList(controller, environment, prompts, body);
    footerArtwork_ = new PageArtworkCard(controller, PageBand::footer, environment);
    footerBand_ = bandCard(footerArtwork_, body);
    column->addWidget(narrowTitle_);
    column->addWidget(basicInfo_);
    column->addWidget(layout_);
    column->addWidget(headerBand_);
    column->addWidget(fields_);
    column->addWidget(footerBand_);
    column->addSpacing(24);
    column->addStretch(1);
    scroll_ = new AppSilkySingleChildScrollView(body, {}, this);
    background_ = new FormBackgroundBody(scroll_, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background_);

    // A child of the page and not of the scrolling body, so it stays in place while the column
    // scrolls.
    addField_ = new QPushButton(this);
    addField_->setObjectName(QStringLiteral("BuilderAddField"));
    applyButtonRole(*addField_, ButtonRole::filled);
    addField_->setMinimumHeight(48);
    connect(addField_, &QPushButton::clicked, this, &BuilderPage::addFieldRequested);

    // Hidden explicitly, as a child widget would otherwise appear together with the page.
    drawer_ = new BuilderInfoDrawer(controller, this);
    drawer_->hide();
    // Closing goes through the controller, so that the state stays the one place that says whether
    // the drawer is open; showState() does the hiding.
    connect(drawer_, &BuilderInfoDrawer::closeRequested, this, [this] { controller_.setFormInfoDrawerOpen(false); });
    connect(layout_, &BuilderLayoutOptions::styleRequested, this, &BuilderPage::styleRequested);
    connect(headerArtwork_, &PageArtworkCard::customHeaderImageRequested, this,
            &BuilderPage::customHeaderImageRequested);
    connect(footerArtwork_, &PageArtworkCard::customFooterImageRequested, this,
            &BuilderPage::customFooterImageRequested);
    // Both bands share these two signals; the band they carry tells the receiver which card asked.
    for (PageArtworkCard* artwork : {headerArtwork_, footerArtwork_}) {
        connect(artwork, &PageArtworkCard::pickImageRequested, this, &BuilderPage::artworkPickRequested);
        connect(artwork, &PageArtworkCard::dividerColorRequested, this, &BuilderPage::artworkDividerColorRequested);
    }
    retranslate();
}

void BuilderPage::showState(const FormBuilderState& state) {
    title_ = state.title;
    showNarrowTitle();
    basicInfo_->showState(state);
    layout_->showState(state);
    headerBand_->setVisible(state.page.header.enabled);
    footerBand_->setVisible(state.page.footer.enabled);
    headerArtwork_->showState(state);
    footerArtwork_->showState(state);
    fields_->showState(state);
    showBackground(state);
    // A closed drawer is not updated and may hold old values, so it has to be filled here before
    // it is made visible below.
    if (state.isFormInfoDrawerOpen) drawer_->showState(state);
    // On a visible page the comparison holds back states that do not open or close the drawer.
    // Without it, each edit made with the drawer open would pull the keyboard focus back to it.
    if (drawer_->isVisible() != state.isFormInfoDrawerOpen) {
        drawer_->setVisible(state.isFormInfoDrawerOpen);
        if (state.isFormInfoDrawerOpen) drawer_->shell()->setFocus(Qt::OtherFocusReason);
    }
    place();
}

void BuilderPage::showBackground(const FormBuilderState& state) {
    // The colours must be set first, because isTinted() is asked right after.
    background_->setColors(state.page.backgroundStartColorValue, state.page.backgroundEndColorValue);
    // The tint shows through the scrolling column; without one the page keeps its own background.
    scroll_->viewport()->setAutoFillBackground(!background_->isTinted());
}

void BuilderPage::showNarrowTitle() {
    // A name of spaces alone counts as untitled.
    const QString trimmed = title_.trimmed();
    narrowTitle_->setText(trimmed.isEmpty() ? FormBuilderTexts::untitledForm() : trimmed);
    // The width of the whole window decides, not that of the page: a page of 550 px in a window of
    // 700 px shows no title here.
    narrowTitle_->setVisible(window()->width() < kNarrowWindowWidth);
}

void BuilderPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showNarrowTitle();
    place();
}

void BuilderPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

// Anchors the button to the bottom right corner. For a page of 800 by 600 and a button of 120 by
// 48 it lands at x = 800 - 120 - 16 = 664 and y = 600 - 48 - 16 = 536.
void BuilderPage::place() {
    addField_->adjustSize();
    const QSize button = addField_->sizeHint().expandedTo(QSize(0, 48));
    addField_->setGeometry(width() - button.width() - kButtonMargin, height() - button.height() - kButtonMargin,
                           button.width(), button.height());
    addField_->raise();
    // On a page narrower than the drawer's own width the drawer shrinks to the page. It is raised
    // after the button and so covers it while open.
    const int drawerWidth = std::min(FormInfoDrawerShell::kWidth, width());
    drawer_->setGeometry(width() - drawerWidth, 0, drawerWidth, height());
    drawer_->raise();
}

void BuilderPage::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    addField_->setText(FormBuilderTexts::addField());
    addField_->setToolTip(FormBuilderTexts::addField());
    addField_->setIcon(materialIcon(u"add", scheme.onPrimary));
    showNarrowTitle();
}

}  // namespace sk
