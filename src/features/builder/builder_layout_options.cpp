/*
 * Turns clicks and slider moves into calls on the controller and sets the controls from the form
 * state that showState() is given. The style button is the exception: it emits a signal for the
 * owner to handle. Texts are set in retranslate() and the option buttons' colours in restyle(), so
 * a language or palette change can run either again without a state. To make that possible,
 * showState() keeps three flags that restyle() reads.
 */
#include "features/builder/builder_layout_options.h"

#include "features/builder/builder_option_button.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

// The ends of the slider, in points. QSlider clamps to them, so a drag cannot send the controller
// a height outside 35 to 55.
constexpr int kMinHeightPt = 35;
constexpr int kMaxHeightPt = 55;

// The button gets no text here; retranslate() supplies it, which is why the constructor has to
// call that before the row is shown.
ToggleTextButton* switchButton(QStringView icon, QWidget* parent) {
    auto* button = new ToggleTextButton(materialIcon(icon, installedColorScheme().onSurfaceVariant), {}, {}, parent);
    button->setMinimumHeight(36);
    return button;
}

// std::lround rounds halves away from zero, so 42.4 gives "42 pt" and 42.5 gives "43 pt".
QString pointsText(double points) { return QStringLiteral("%1 pt").arg(std::lround(points)); }

}  // namespace

BuilderLayoutOptions::BuilderLayoutOptions(FormBuilderController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 7, 0, 0);
    column->setSpacing(14);

    // The two stretches share the spare width equally, which keeps the outer buttons at the edges
    // with equal gaps between the three.
    auto* buttons = new QHBoxLayout;
    style_ = builderOptionButton(this);
    style_->setObjectName(QStringLiteral("BuilderStyleButton"));
    preview_ = builderOptionButton(this);
    pinned_ = builderOptionButton(this);
    buttons->addWidget(style_);
    buttons->addStretch(1);
    buttons->addWidget(preview_);
    buttons->addStretch(1);
    buttons->addWidget(pinned_);
    column->addLayout(buttons);

    // The switches are children of this inner widget, whose layout wraps them; the outer column
    // sees the wrapped rows as one item.
    auto* switches = new QWidget(this);
    auto* flow = new FlowLayout(switches, 3, 5);
    flow->setContentsMargins(0, 0, 0, 0);
    header_ = switchButton(u"align_vertical_top", switches);
    footer_ = switchButton(u"align_vertical_bottom", switches);
    pageNumbers_ = switchButton(u"numbers", switches);
    showTitle_ = switchButton(u"title", switches);
    for (ToggleTextButton* button : {header_, footer_, pageNumbers_, showTitle_}) flow->addWidget(button);
    column->addWidget(switches);

    auto* heightBlock = new QVBoxLayout;
    heightBlock->setContentsMargins(0, 0, 0, 8);
    heightBlock->setSpacing(4);
    heightTitle_ = dialogText({}, DialogTextStyle::emphasis, this);
    heightNote_ = dialogText({}, DialogTextStyle::small, this);
    auto* heightRow = new QHBoxLayout;
    height_ = new QSlider(Qt::Horizontal, this);
    // A new slider stands at 0, so setting the range moves it to 35 and emits valueChanged. The
    // controller is connected further down, after this, or it would take 35 as a height the user
    // chose.
    height_->setRange(kMinHeightPt, kMaxHeightPt);
    height_->setSingleStep(1);
    height_->setPageStep(5);
    height_->setTickInterval(1);
    heightValue_ = new QLabel(this);
    // The fixed width keeps the slider's length the same whatever number stands beside it.
    heightValue_->setFixedWidth(56);
    heightValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heightRow->addWidget(height_, 1);
    heightRow->addWidget(heightValue_);
    heightBlock->addWidget(heightTitle_);
    heightBlock->addWidget(heightNote_);
    heightBlock->addLayout(heightRow);
    column->addLayout(heightBlock);

    connect(style_, &QToolButton::clicked, this, &BuilderLayoutOptions::styleRequested);
    connect(preview_, &QToolButton::clicked, &controller_, &FormBuilderController::togglePreviewMode);
    connect(pinned_, &QToolButton::clicked, &controller_, &FormBuilderController::togglePinned);
    connect(header_, &QToolButton::clicked, &controller_, &FormBuilderController::toggleHeader);
    connect(footer_, &QToolButton::clicked, &controller_, &FormBuilderController::toggleFooter);
    connect(pageNumbers_, &QToolButton::clicked, &controller_, &FormBuilderController::togglePageNumbers);
    connect(showTitle_, &QToolButton::clicked, &controller_, &FormBuilderController::toggleShowFormTitleInPdf);
    // With the controller as context object, the connection ends when either the slider or the
    // controller is destroyed. A drag calls this for the values it passes through, as QSlider
    // tracks by default, not just on release.
    connect(height_, &QSlider::valueChanged, &controller_,
            [this](int points) { controller_.setOneLineExportHeight(points); });
    // Both run before any state has arrived: the three flags are still false, so the option
    // buttons start in their "off" look.
    retranslate();
    restyle();
}

// Must run after a change of the state for the controls to follow it. It sets the switches and
// height directly, but leaves the option buttons alone unless one of their flags changed.
void BuilderLayoutOptions::showState(const FormBuilderState& state) {
    header_->setSelected(state.page.header.enabled);
    footer_->setSelected(state.page.footer.enabled);
    pageNumbers_->setSelected(state.page.pageNumbersEnabled);
    showTitle_->setSelected(state.page.showFormTitleInPdf);
    const int points = int(std::lround(state.page.oneLineExportHeightPt));
    // The state may hold a fraction while the slider holds whole points. For 42.4 the slider moves
    // to 42; without the blocker its valueChanged would send 42 to the controller and overwrite
    // the 42.4. The blocker ends with this scope, so later drags are reported again.
    if (height_->value() != points) {
        const QSignalBlocker quiet(height_);
        height_->setValue(points);
    }
    heightValue_->setText(pointsText(points));
    height_->setToolTip(pointsText(points));
    // The start colour alone decides whether the form counts as styled; the end colour is not
    // looked at.
    const bool styled = state.page.backgroundStartColorValue.has_value();
    // Repainting builds icons and button looks anew, so it is skipped for states that differ in
    // other values, such as the height. The flags must be stored before restyle(), which reads
    // them.
    if (previewing_ != state.isPreviewMode || isPinned_ != state.isPinned || styled_ != styled) {
        previewing_ = state.isPreviewMode;
        isPinned_ = state.isPinned;
        styled_ = styled;
        restyle();
    }
}

void BuilderLayoutOptions::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

void BuilderLayoutOptions::retranslate() {
    style_->setText(FormBuilderTexts::tr("Style"));
    style_->setToolTip(FormBuilderTexts::tr("Style"));
    preview_->setText(FormBuilderTexts::tr("Preview"));
    pinned_->setText(FormBuilderTexts::tr("Pinned"));
    pinned_->setToolTip(FormBuilderTexts::tr("Pinned"));
    header_->setText(FormBuilderTexts::tr("Header"));
    header_->setToolTip(FormBuilderTexts::tr("Header"));
    footer_->setText(FormBuilderTexts::tr("Footer"));
    footer_->setToolTip(FormBuilderTexts::tr("Footer"));
    pageNumbers_->setText(FormBuilderTexts::tr("Page Numbers"));
    pageNumbers_->setToolTip(FormBuilderTexts::tr("Include page numbers"));
    showTitle_->setText(FormBuilderTexts::tr("Show Form Title"));
    showTitle_->setToolTip(FormBuilderTexts::tr("Toggle whether the form title appears in exported PDFs."));
    heightTitle_->setText(FormBuilderTexts::tr("One-line PDF Height"));
    heightNote_->setText(
        FormBuilderTexts::tr("Controls the row height used by one-line fields and section headers in exported PDFs."));
    height_->setAccessibleName(FormBuilderTexts::tr("One-line PDF Height"));
}

// Reads the colour scheme afresh on each call and takes the rest from the stored flags, since a
// palette change brings no state with it.
void BuilderLayoutOptions::restyle() {
    const ColorScheme scheme = installedColorScheme();
    // A styled form tints the button with the primary colour at 12% opacity and keeps the same
    // icon; the other two buttons change their icon as well.
    if (styled_) {
        paintBuilderOption(*style_, u"palette", 18, scheme.primary, withOpacity(scheme.primary, 0.12));
    } else {
        paintBuilderOption(*style_, u"palette", 18, scheme.onSurfaceVariant, scheme.surfaceContainerHighest);
    }
    if (previewing_) {
        paintBuilderOption(*preview_, u"visibility_off", 25, scheme.onPrimaryContainer, scheme.primaryContainer);
    } else {
        paintBuilderOption(*preview_, u"visibility", 25, scheme.onSurfaceVariant, scheme.surfaceContainerHighest);
    }
    if (isPinned_) {
        paintBuilderOption(*pinned_, u"check", 18, scheme.onTertiaryContainer, scheme.tertiaryContainer);
    } else {
        paintBuilderOption(*pinned_, u"push_pin", 18, scheme.onSurfaceVariant, scheme.surfaceContainerHighest);
    }
}

}  // namespace sk
