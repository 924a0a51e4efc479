/*
 * Provides the tinted panels under the artwork card and the custom block editors, with the sliders
 * that stand on them. A slider block reports the user's moves through valueChanged, while
 * showValue moves the slider silently, so a panel can be filled from state without echoing it
 * back. The padding and divider panels wrap such blocks and renew their own texts on a language
 * change; the divider panel also remembers its colour to redraw the swatch for a new theme.
 */
#include "features/builder/page_artwork_panels.h"

#include "features/builder/page_artwork.h"
#include "features/builder/page_artwork_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/color_swatch_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kPanelCornerRadius = 12;
constexpr int kSwatchSize = 18;

QMargins panelPadding() { return {12, 10, 12, 10}; }

}  // namespace

void paintTintedPanel(QWidget& panel) {
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The scheme is read at each paint, so a plain repaint picks up a new theme; at 6 % opacity
    // the background shows through.
    painter.setBrush(withOpacity(installedColorScheme().primary, 0.06));
    painter.drawRoundedRect(QRectF(panel.rect()), kPanelCornerRadius, kPanelCornerRadius);
}

// Keeps `unit` as a plain function pointer and calls it whenever the value text is written, so the
// text follows the current language.
ArtworkSliderBlock::ArtworkSliderBlock(int least, int most, QString (*unit)(int), QWidget* parent)
    : QWidget(parent), unit_(unit) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    title_ = dialogText({}, DialogTextStyle::entryTitle, this);
    value_ = dialogText({}, DialogTextStyle::small, this);
    value_->setWordWrap(false);
    head->addWidget(title_, 1);
    head->addWidget(value_);
    column->addLayout(head);
    slider_ = new QSlider(Qt::Horizontal, this);
    // Set before the connection below: a new slider stands at 0, and a range of 5..50 lifts it to
    // 5, which would otherwise be reported as a change.
    slider_->setRange(least, most);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(slider_);
    // Runs for unblocked changes, in practice the user's, and updates both texts before listeners
    // hear of the value.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        value_->setText(unit_(value));
        slider_->setToolTip(unit_(value));
        Q_EMIT valueChanged(value);
    });
}

void ArtworkSliderBlock::setTitle(const QString& title) {
    title_->setText(title);
    // The title is a separate label, so a screen reader needs the name on the slider itself.
    slider_->setAccessibleName(title);
}

void ArtworkSliderBlock::showValue(int value) {
    if (slider_->value() != value) {
        // Blocking also silences this block's own handler, which is why the value text and tooltip
        // are written again below.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(value);
    }
    // Reads the slider back instead of using `value`, because the slider clamps: 60 on a 5..50
    // range shows as 50. It runs for an equal value too, which the language change relies on.
    value_->setText(unit_(slider_->value()));
    slider_->setToolTip(value_->text());
}

ArtworkPaddingPanel::ArtworkPaddingPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(panelPadding());
    padding_ = new ArtworkSliderBlock(kArtworkPaddingMinPx, kArtworkPaddingMaxPx, &PageArtworkTexts::pixels, this);
    padding_->setTitle(PageArtworkTexts::addPadding());
    column->addWidget(padding_);
}

void ArtworkPaddingPanel::showPadding(int px) { padding_->showValue(px); }

TintedPanel::TintedPanel(QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the content to the layout makes it a child of the panel, which then deletes it.
    layout->addWidget(content);
}

void TintedPanel::paintEvent(QPaintEvent*) { paintTintedPanel(*this); }

QSlider* blockCountSlider(QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(1, 3);
    // Qt's default page step of 10 would jump from 1 straight to 3.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

void ArtworkPaddingPanel::paintEvent(QPaintEvent*) { paintTintedPanel(*this); }

void ArtworkPaddingPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        padding_->setTitle(PageArtworkTexts::addPadding());
        // Passing the slider its own value moves nothing and only rewrites the value text in the
        // new language.
        padding_->showValue(padding_->slider()->value());
    }
    QWidget::changeEvent(event);
}

ArtworkDividerPanel::ArtworkDividerPanel(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(panelPadding());
    row->setSpacing(16);
    length_ = new ArtworkSliderBlock(kArtworkDividerMinPercent, kArtworkDividerMaxPercent, &PageArtworkTexts::percent,
                                     this);
    row->addWidget(length_, 1, Qt::AlignTop);

    auto* colorColumn = new QWidget(this);
    colorColumn->setMinimumWidth(120);
    colorColumn->setMaximumWidth(160);
    auto* colors = new QVBoxLayout(colorColumn);
    colors->setContentsMargins(0, 0, 0, 0);
    colors->setSpacing(6);
    colorTitle_ = dialogText({}, DialogTextStyle::entryTitle, colorColumn);
    selectColor_ = new QPushButton(colorColumn);
    applyButtonRole(*selectColor_, ButtonRole::outlined);
    selectColor_->setAutoDefault(false);
    selectColor_->setIconSize({kSwatchSize, kSwatchSize});
    clearColor_ = new QPushButton(colorColumn);
    applyButtonRole(*clearColor_, ButtonRole::text);
    clearColor_->setAutoDefault(false);
    // Stays hidden until showDivider brings a colour to clear.
    clearColor_->hide();
    colors->addWidget(colorTitle_);
    colors->addWidget(selectColor_);
    colors->addWidget(clearColor_, 0, Qt::AlignLeft);
    row->addWidget(colorColumn, 0, Qt::AlignTop);

    connect(selectColor_, &QPushButton::clicked, this, &ArtworkDividerPanel::selectColorRequested);
    connect(clearColor_, &QPushButton::clicked, this, &ArtworkDividerPanel::clearColorRequested);
    retranslate();
}

// Shows a length and a colour without emitting a signal. The colour is kept in color_ because the
// swatch icon is drawn with the scheme's colours and has to be rebuilt from it when the palette
// changes.
void ArtworkDividerPanel::showDivider(int lengthPercent, const std::optional<std::uint32_t>& color) {
    length_->showValue(lengthPercent);
    color_ = color;
    clearColor_->setVisible(color.has_value());
    const ColorScheme scheme = installedColorScheme();
    // The value is read as 0xAARRGGBB with its alpha, so 0x80FF0000 is a half transparent red. An
    // invalid QColor stands for no colour.
    selectColor_->setIcon(colorSwatchIcon(color ? QColor::fromRgba(*color) : QColor(),
                                          {withOpacity(scheme.onSurface, 0.18), scheme.surfaceContainerHighest,
                                           scheme.outline}));
}

void ArtworkDividerPanel::retranslate() {
    length_->setTitle(PageArtworkTexts::dividerLength());
    length_->showValue(length_->slider()->value());
    colorTitle_->setText(PageArtworkTexts::dividerColor());
    selectColor_->setText(PageArtworkTexts::selectColor());
    clearColor_->setText(PageArtworkTexts::clearColor());
}

void ArtworkDividerPanel::paintEvent(QPaintEvent*) { paintTintedPanel(*this); }

void ArtworkDividerPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // Replays the current length and colour only to rebuild the swatch; the length is unchanged,
    // so the slider stays put.
    if (event->type() == QEvent::PaletteChange) showDivider(length_->slider()->value(), color_);
    QWidget::changeEvent(event);
}

}  // namespace sk
