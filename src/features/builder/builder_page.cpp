#include "features/builder/builder_page.h"

#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kButtonMargin = 16;
constexpr int kDrawerWidth = 360;

// The header or footer band of the fields card: a titled card while its switch is on. What it
// holds (the artwork or the custom blocks) comes with the page artwork settings.
QWidget* bandCard(QLabel*& title, QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    title = dialogText({}, DialogTextStyle::emphasis, content);
    column->addWidget(title);
    auto* card = new ContentCard(content, ContentCard::kDefaultPadding, parent);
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
    column->setContentsMargins(7, 7, 7, 53);
    column->setSpacing(7);
    narrowTitle_ = new QLabel(body);
    narrowTitle_->setObjectName(QStringLiteral("BuilderNarrowTitle"));
    narrowTitle_->setWordWrap(true);
    narrowTitle_->setFont(sizedFont(font(), 22, QFont::Normal));
    basicInfo_ = new BuilderBasicInfoCard(controller, body);
    layout_ = new BuilderLayoutOptions(controller, body);
    headerBand_ = bandCard(headerBandTitle_, body);
    fields_ = new BuilderFieldList(controller, environment, prompts, body);
    footerBand_ = bandCard(footerBandTitle_, body);
    column->addWidget(narrowTitle_);
    column->addWidget(basicInfo_);
    column->addWidget(layout_);
    column->addWidget(headerBand_);
    column->addWidget(fields_);
    column->addWidget(footerBand_);
    column->addSpacing(24);
    column->addStretch(1);
    scroll_ = new AppSilkySingleChildScrollView(body, {}, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    addField_ = new QPushButton(this);
    addField_->setObjectName(QStringLiteral("BuilderAddField"));
    applyButtonRole(*addField_, ButtonRole::filled);
    addField_->setMinimumHeight(48);
    connect(addField_, &QPushButton::clicked, this, &BuilderPage::addFieldRequested);

    drawer_ = new ContentCard(nullptr, ContentCard::kDefaultPadding, this);
    drawer_->setObjectName(QStringLiteral("BuilderFormInfoDrawer"));
    auto* drawerContent = new QWidget;
    auto* drawerColumn = new QVBoxLayout(drawerContent);
    auto* drawerHead = new QHBoxLayout;
    drawerTitle_ = dialogText({}, DialogTextStyle::title, drawerContent);
    drawerClose_ = new QToolButton(drawerContent);
    drawerClose_->setAutoRaise(true);
    drawerHead->addWidget(drawerTitle_, 1);
    drawerHead->addWidget(drawerClose_);
    drawerColumn->addLayout(drawerHead);
    drawerColumn->addStretch(1);
    static_cast<ContentCard*>(drawer_)->setContent(drawerContent);
    drawer_->hide();
    connect(drawerClose_, &QToolButton::clicked, this, [this] { controller_.setFormInfoDrawerOpen(false); });
    retranslate();
}

void BuilderPage::showState(const FormBuilderState& state) {
    title_ = state.title;
    showNarrowTitle();
    basicInfo_->showState(state);
    layout_->showState(state);
    headerBand_->setVisible(state.page.header.enabled);
    footerBand_->setVisible(state.page.footer.enabled);
    fields_->showState(state);
    if (drawer_->isVisible() != state.isFormInfoDrawerOpen) {
        drawer_->setVisible(state.isFormInfoDrawerOpen);
        if (state.isFormInfoDrawerOpen) drawerClose_->setFocus(Qt::OtherFocusReason);
    }
    place();
}

void BuilderPage::showNarrowTitle() {
    const QString trimmed = title_.trimmed();
    narrowTitle_->setText(trimmed.isEmpty() ? FormBuilderTexts::untitledForm() : trimmed);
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

void BuilderPage::place() {
    addField_->adjustSize();
    const QSize button = addField_->sizeHint().expandedTo(QSize(0, 48));
    addField_->setGeometry(width() - button.width() - kButtonMargin, height() - button.height() - kButtonMargin,
                           button.width(), button.height());
    addField_->raise();
    const int drawerWidth = std::min(kDrawerWidth, width());
    drawer_->setGeometry(width() - drawerWidth, 0, drawerWidth, height());
    drawer_->raise();
}

void BuilderPage::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    addField_->setText(FormBuilderTexts::addField());
    addField_->setToolTip(FormBuilderTexts::addField());
    addField_->setIcon(materialIcon(u"add", scheme.onPrimary));
    headerBandTitle_->setText(FormBuilderTexts::tr("Header"));
    footerBandTitle_->setText(FormBuilderTexts::tr("Footer"));
    drawerTitle_->setText(FormBuilderTexts::formInfo());
    drawerClose_->setIcon(materialIcon(u"close", scheme.onSurfaceVariant));
    drawerClose_->setToolTip(FormBuilderTexts::tr("Close"));
    drawerClose_->setAccessibleName(FormBuilderTexts::tr("Close"));
    showNarrowTitle();
}

}  // namespace sk
