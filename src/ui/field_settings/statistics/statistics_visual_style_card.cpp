/*
 * Shows one chart's settings as a card and reports edits to its owner. The constructor builds the
 * widgets, and showStyle() then fills in the state and makes the colour chips, so it has to be
 * called before the card shows its real state. A pill click goes through flip(), which only
 * reports the changed copy; the card follows once the owner passes that style back to showStyle().
 * Typing a name is the exception, as it updates the card's own copy at once.
 */
#include "ui/field_settings/statistics/statistics_visual_style_card.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/statistics/statistics_settings_chips.h"
#include "ui/field_settings/statistics/statistics_settings_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {

StatisticsVisualStyleCard::StatisticsVisualStyleCard(StatisticsVisualStyleConfig style,
                                                     std::function<void(const StatisticsVisualStyleConfig&)> onChanged,
                                                     std::function<void(const StatisticsBreakdownItemConfig&)> onColorTapped,
                                                     QWidget* parent)
    : QWidget(parent),
      style_(std::move(style)),
      onChanged_(std::move(onChanged)),
      onColorTapped_(std::move(onColorTapped)),
      name_(dialogText({}, DialogTextStyle::entryTitle, this)),
      details_(new QWidget(this)),
      colorsCaption_(dialogText({}, DialogTextStyle::small, details_)),
      colors_(new QWidget(details_)) {
    enabled_ = makeSettingsToggle(u"radio_button_unchecked", [this] { flip(&StatisticsVisualStyleConfig::enabled); }, this);
    legend_ = makeSettingsToggle(u"radio_button_unchecked", [this] { flip(&StatisticsVisualStyleConfig::showLegend); }, details_);
    labels_ = makeSettingsToggle(u"radio_button_unchecked", [this] { flip(&StatisticsVisualStyleConfig::showLabels); }, details_);
    percentage_ =
        makeSettingsToggle(u"radio_button_unchecked", [this] { flip(&StatisticsVisualStyleConfig::showPercentage); }, details_);
    chartName_ =
        makeSettingsToggle(u"radio_button_unchecked", [this] { flip(&StatisticsVisualStyleConfig::showChartName); }, details_);
    AppTextField::Options nameOptions;
    // No override leaves the input empty, so the hint, which is the chart's default name, stands
    // in for it.
    nameOptions.initialValue = style_.chartNameOverride.value_or(QString());
    chartNameField_ = new AppTextField(std::move(nameOptions), details_);
    // textEdited fires for the user's typing only, so a text set by code is not reported as a
    // change.
    connect(chartNameField_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        StatisticsVisualStyleConfig next = style_;
        const QString trimmed = text.trimmed();
        // " Sales " is stored as "Sales", while an input of blanks alone removes the override and
        // brings back the default name.
        next.chartNameOverride = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
        // Kept here as well, so that a pill clicked before the next showStyle() starts from the
        // typed name and does not report the older one.
        style_ = next;
        onChanged_(next);
    });

    auto* pills = new QWidget(details_);
    auto* pillFlow = new FlowLayout(pills, 8, 8);
    pillFlow->setContentsMargins(0, 0, 0, 0);
    for (ToggleTextButton* pill : {legend_, labels_, percentage_, chartName_}) pillFlow->addWidget(pill);
    auto* colorFlow = new FlowLayout(colors_, 8, 8);
    colorFlow->setContentsMargins(0, 0, 0, 0);
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(10);
    detailColumn->addWidget(pills);
    detailColumn->addWidget(chartNameField_);
    detailColumn->addWidget(colorsCaption_);
    detailColumn->addWidget(colors_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(name_);
    column->addWidget(enabled_, 0, Qt::AlignLeft);
    column->addWidget(details_);
    setMinimumWidth(260);
    // The card may be squeezed but never grows taller than its content asks for.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    retranslate();
}

// Expects a style of the kind the card was made with, as the title and the name input's hint are
// set only in retranslate().
void StatisticsVisualStyleCard::showStyle(const StatisticsVisualStyleConfig& style,
                                          const QList<StatisticsBreakdownItemConfig>& items) {
    style_ = style;
    items_ = items;
    showSettingsToggle(*enabled_, style_.enabled);
    enabled_->setText(style_.enabled ? StatisticsSettingsTexts::enabled() : StatisticsSettingsTexts::disabled());
    details_->setVisible(style_.enabled);
    showSettingsToggle(*legend_, style_.showLegend);
    showSettingsToggle(*labels_, style_.showLabels);
    showSettingsToggle(*percentage_, style_.showPercentage);
    showSettingsToggle(*chartName_, style_.showChartName);
    // Only the visibility follows the style. Writing the stored text back while the user types
    // would strip a blank just typed: "Q1 " is stored as "Q1".
    chartNameField_->setVisible(style_.showChartName);

    QList<StatisticsBreakdownItemConfig> shown;
    for (const StatisticsBreakdownItemConfig& item : items_)
        if (item.enabled) shown.append(item);
    // Chips are reused by position: going from five enabled items to three deletes the last two,
    // going back makes two new ones, and the rest just get new content below.
    while (colorChips_.size() > std::size_t(shown.size())) {
        delete colorChips_.back();
        colorChips_.pop_back();
    }
    while (colorChips_.size() < std::size_t(shown.size())) {
        auto* chip = new StatisticsColorOverrideChip(colors_);
        const std::size_t index = colorChips_.size();
        // The chip remembers its place among the enabled items, not the item, since a later
        // showStyle() may give that place to another one. With A disabled and B and C enabled,
        // chip 1 skips A, counts B as 0 and answers C as 1.
        connect(chip, &QAbstractButton::clicked, this, [this, index] {
            int seen = 0;
            for (const StatisticsBreakdownItemConfig& item : items_)
                if (item.enabled && std::size_t(seen++) == index) return onColorTapped_(item);
        });
        colors_->layout()->addWidget(chip);
        colorChips_.push_back(chip);
    }
    const QColor primary = installedColorScheme().primary;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const StatisticsBreakdownItemConfig& item = shown[i];
        const std::uint32_t* override = style_.itemColorOverrides.find(item.id);
        // This chart's override wins over the item's own colour, and the theme's primary colour
        // comes last. fromRgba() keeps the alpha byte, so a stored value with alpha 0 gives a
        // fully transparent dot.
        const QColor dot = override ? QColor::fromRgba(*override)
                           : item.colorValue ? QColor::fromRgba(*item.colorValue)
                                             : primary;
        colorChips_[std::size_t(i)]->showOverride(item.label, dot, override != nullptr);
    }
    // Without enabled items the caption would stand above nothing, so it goes together with the
    // chips.
    colorsCaption_->setVisible(!shown.isEmpty());
    colors_->setVisible(!shown.isEmpty());
}

// Reports a copy with one flag turned over and leaves style_ as it is. As the callback gets the
// copy, it may call showStyle(), which replaces style_, without changing its own argument.
void StatisticsVisualStyleCard::flip(bool StatisticsVisualStyleConfig::*flag) {
    StatisticsVisualStyleConfig next = style_;
    next.*flag = !(next.*flag);
    onChanged_(next);
}

void StatisticsVisualStyleCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void StatisticsVisualStyleCard::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerLow);
    // A pen one pixel wide is centred on its path, so half a pixel of inset keeps the whole line
    // inside: at a width of 260 the path runs from 0.5 to 259.5 and the line covers 0 to 260.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void StatisticsVisualStyleCard::retranslate() {
    using Texts = StatisticsSettingsTexts;
    // The default name is both the title and the hint of the name input.
    const QString name = Texts::chartName(style_.kind);
    name_->setText(name);
    enabled_->setText(style_.enabled ? Texts::enabled() : Texts::disabled());
    legend_->setText(Texts::legends());
    labels_->setText(Texts::labels());
    percentage_->setText(Texts::percentage());
    chartName_->setText(Texts::chartNameToggle());
    chartNameField_->setLabelAndHint(Texts::chartNameToggle(), name);
    colorsCaption_->setText(Texts::chartItemColors());
}

}  // namespace sk
