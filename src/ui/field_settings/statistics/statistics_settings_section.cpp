/*
 * Shows a statistics field's configuration in widgets and turns each user action into a change of
 * the field's options. The constructor builds the fixed widgets once; refresh then works out a new
 * view and fills them from it, remaking the breakdown chips only when the item ids change. Edits
 * do not touch the view: they pass through write or connectSource, which hand onOptionsChanged a
 * function that works on the options it is given. Those functions find their target by kind, id or
 * position, never through a widget.
 */
#include "ui/field_settings/statistics/statistics_settings_section.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/statistics/statistics_editor_dialogs.h"
#include "ui/field_settings/statistics/statistics_settings_chips.h"
#include "ui/field_settings/statistics/statistics_settings_texts.h"
#include "ui/field_settings/statistics/statistics_visual_style_card.h"
#include "ui/fields/field_input_environment.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/texts/app_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using SectionTexts = StatisticsSettingsTexts;

// Blank text removes the override instead of storing an empty title. Other text is passed on
// untrimmed, so a space typed between two words is not lost here.
std::optional<QString> overrideOf(const QString& text) {
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
}

// The top byte is the alpha, so a stored 0xFF78909C is opaque. Only a missing colour takes the
// fallback; a stored 0 is a colour too, a fully transparent one.
QColor colorOr(const std::optional<std::uint32_t>& color, const QColor& fallback) {
    return color ? QColor::fromRgba(*color) : fallback;
}

// The stored title is given at construction only. refresh leaves these inputs alone, so it does
// not disturb text being typed.
AppTextField* titleInput(const std::optional<QString>& stored, QWidget* parent) {
    AppTextField::Options options;
    options.initialValue = stored.value_or(QString());
    return new AppTextField(std::move(options), parent);
}

QWidget* flowBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    return box;
}

}  // namespace

// view_ is filled in the initializer list because the title inputs and chart cards below read it
// before the first refresh. That also depends on inputs_ and view_ being declared ahead of the
// widgets.
StatisticsSettingsSection::StatisticsSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      view_(StatisticsSettingsView::of(inputs.options, inputs.allFields, inputs.field.id)),
      connected_(new AppAnchorDropdownField({}, {}, {}, this)),
      notConnected_(dialogText({}, DialogTextStyle::entryTitle, this)),
      groups_(new QWidget(this)) {
    connected_->setOnChanged([this](const QVariant& chosen) {
        if (chosen.isValid()) connectSource(chosen.toString());
    });
    // Collects the labels in the order the groups are built. retranslate addresses them by index,
    // so a group added or moved here needs the same change there.
    const auto heading = [this] {
        QLabel* label = dialogText({}, DialogTextStyle::entryTitle, groups_);
        headings_.push_back(label);
        return label;
    };
    // textEdited reports the user's typing but not setText, so filling an input from code writes
    // nothing. The member pointer lets the three title inputs share one handler.
    const auto onEdited = [this](AppTextField* field, std::optional<QString> StatisticsFieldConfig::*title) {
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, title](const QString& text) {
            write([title, value = overrideOf(text)](StatisticsFieldConfig& config) { config.*title = value; });
        });
    };
    auto* groupColumn = new QVBoxLayout(groups_);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(12);

    // Summary metrics.
    groupColumn->addWidget(heading());
    summaryLabel_ = titleInput(view_.working.summaryTitleOverride, groups_);
    onEdited(summaryLabel_, &StatisticsFieldConfig::summaryTitleOverride);
    groupColumn->addWidget(summaryLabel_);
    QWidget* metrics = flowBox(groups_);
    // The chip at index i stands for kind i of the kind list. refresh pairs it with
    // summaryMetrics[i], so the working configuration has to keep its metrics in this same order.
    for (std::size_t i = 0; i < metricChips_.size(); ++i) {
        const StatisticsSummaryMetricKind kind = kAllStatisticsSummaryMetricKinds[i];
        auto* chip = new StatisticsMetricChip(metrics);
        connect(chip->label(), &QAbstractButton::clicked, this, [this, kind] { editMetric(kind); });
        connect(chip->indicator(), &QAbstractButton::clicked, this, [this, kind] {
            // Flips the flag found in the configuration at the time of the change, not the state
            // the chip shows.
            write([kind](StatisticsFieldConfig& config) {
                for (StatisticsSummaryMetricConfig& metric : config.summaryMetrics)
                    if (metric.kind == kind) metric.enabled = !metric.enabled;
            });
        });
        metrics->layout()->addWidget(chip);
        metricChips_[i] = chip;
    }
    groupColumn->addWidget(metrics);

    // Breakdown items.
    groupColumn->addWidget(heading());
    breakdownLabel_ = titleInput(view_.working.breakdownTitleOverride, groups_);
    onEdited(breakdownLabel_, &StatisticsFieldConfig::breakdownTitleOverride);
    groupColumn->addWidget(breakdownLabel_);
    const QColor primary = installedColorScheme().primary;
    addButton_ = new QPushButton(materialIcon(u"add", buttonRoleForeground(ButtonRole::tonal)), {}, groups_);
    applyButtonRole(*addButton_, ButtonRole::tonal);
    connect(addButton_, &QPushButton::clicked, this, &StatisticsSettingsSection::addItem);
    addIconButton_ = new QToolButton(groups_);
    addIconButton_->setIcon(materialIcon(u"add", primary));
    addIconButton_->setAutoRaise(true);
    // Lets the button take focus by Tab as well as by click.
    addIconButton_->setFocusPolicy(Qt::StrongFocus);
    connect(addIconButton_, &QToolButton::clicked, this, &StatisticsSettingsSection::addItem);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addButton_);
    addRow->addStretch(1);
    addRow->addWidget(addIconButton_);
    groupColumn->addLayout(addRow);
    items_ = flowBox(groups_);
    groupColumn->addWidget(items_);

    // Visual styles.
    groupColumn->addWidget(heading());
    chartsLabel_ = titleInput(view_.working.chartsTitleOverride, groups_);
    onEdited(chartsLabel_, &StatisticsFieldConfig::chartsTitleOverride);
    groupColumn->addWidget(chartsLabel_);
    QWidget* cards = flowBox(groups_);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const StatisticsVisualStyleKind kind = kAllStatisticsVisualStyleKinds[i];
        cards_[i] = new StatisticsVisualStyleCard(
            view_.working.visualStyles[qsizetype(i)],
            [this, kind](const StatisticsVisualStyleConfig& edited) {
                // The edited copy replaces the whole stored style of its kind, not just the part
                // that changed.
                write([kind, edited](StatisticsFieldConfig& config) {
                    for (StatisticsVisualStyleConfig& style : config.visualStyles)
                        if (style.kind == kind) style = edited;
                });
            },
            [this, kind](const StatisticsBreakdownItemConfig& item) { editItemColor(kind, item); }, cards);
        cards->layout()->addWidget(cards_[i]);
    }
    groupColumn->addWidget(cards);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(connected_);
    column->addWidget(notConnected_);
    column->addWidget(groups_);
    // The constructor's last two steps fill what was built empty: the fixed texts first, then
    // everything that depends on the inputs.
    retranslate();
    refresh(inputs);
}

void StatisticsSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    view_ = StatisticsSettingsView::of(inputs_.options, inputs_.allFields, inputs_.field.id);
    showConnectedField();
    // Decided by the resolved source, not by a stored id, so an id that no longer resolves shows
    // the "not connected" text and hides all the groups.
    const bool connected = view_.source.has_value();
    notConnected_->setVisible(!connected);
    groups_->setVisible(connected);
    const QColor primary = installedColorScheme().primary;
    for (std::size_t i = 0; i < metricChips_.size(); ++i) {
        const StatisticsSummaryMetricConfig& metric = view_.working.summaryMetrics[qsizetype(i)];
        // An unsupported metric is only hidden. Its settings stay in the configuration and show
        // again with a source that supports it.
        const bool supported = view_.supportedMetrics.contains(metric.kind);
        metricChips_[i]->setVisible(supported);
        const QString label = metric.labelOverride.value_or(QString()).trimmed();
        metricChips_[i]->showMetric(label.isEmpty() ? SectionTexts::metricName(metric.kind) : label,
                                    colorOr(metric.colorValue, primary), metric.enabled);
    }
    showItems();
    for (std::size_t i = 0; i < cards_.size(); ++i)
        cards_[i]->showStyle(view_.working.visualStyles[qsizetype(i)], view_.working.breakdownItems);
}

void StatisticsSettingsSection::showConnectedField() {
    std::vector<AppAnchorDropdownOption> choices{{kStatisticsNotConnectedValue, SectionTexts::notConnected()}};
    for (const StatisticsConnectedFieldOption& option : statisticsConnectedFieldOptions(view_.candidates))
        choices.push_back({option.fieldId, option.label});
    // The choices go in before the value, so the value set next is already among them.
    connected_->setChoices(std::move(choices));
    connected_->setValue(view_.source ? view_.source->id : kStatisticsNotConnectedValue);
}

void StatisticsSettingsSection::showItems() {
    const QList<StatisticsBreakdownItemConfig>& items = view_.working.breakdownItems;
    QStringList ids;
    for (const StatisticsBreakdownItemConfig& item : items) ids << item.id;
    // The comparison includes the order: going from a, b to b, a remakes the chips, while a new
    // label, colour or enabled state only updates the present ones. This keeps itemChips_ parallel
    // to the items for the loop below.
    if (ids != shownItemIds_) {
        // A chip may be the one whose button is being clicked: it goes once the click is over.
        for (StatisticsBreakdownChip* chip : itemChips_) {
            items_->layout()->removeWidget(chip);
            chip->hide();
            chip->deleteLater();
        }
        // The old chips still exist until their deferred deletion, so they leave the list now and
        // breakdownChips() returns only current ones.
        itemChips_.clear();
        for (qsizetype index = 0; index < items.size(); ++index) {
            auto* chip = new StatisticsBreakdownChip(items_);
            const QString id = items[index].id;
            // A fixed position is enough here, because any change of order or number remakes the
            // chips with new positions.
            const int position = int(index);
            connect(chip->label(), &QAbstractButton::clicked, this, [this, id] { editItem(id); });
            connect(chip->label(), &StatisticsChipLabel::moveRequested, this,
                    [this, position](int step) { moveBreakdownItem(position, position + step); });
            connect(chip->indicator(), &QAbstractButton::clicked, this, [this, id] {
                write([id](StatisticsFieldConfig& config) {
                    for (StatisticsBreakdownItemConfig& item : config.breakdownItems)
                        if (item.id == id) item.enabled = !item.enabled;
                });
            });
            connect(chip->deleteButton(), &QAbstractButton::clicked, this, [this, id] {
                // The item's colour overrides in the charts stay stored.
                write([id](StatisticsFieldConfig& config) {
                    config.breakdownItems.removeIf([&id](const StatisticsBreakdownItemConfig& item) { return item.id == id; });
                    config.breakdownItems = normalizeStatisticsBreakdownItems(config.breakdownItems);
                });
            });
            items_->layout()->addWidget(chip);
            itemChips_.push_back(chip);
        }
        shownItemIds_ = ids;
    }
    const ColorScheme scheme = installedColorScheme();
    // A single item has nowhere to go.
    const bool canReorder = items.size() >= 2;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const StatisticsBreakdownItemConfig& item = items[i];
        // An item's own colour is passed for both colour arguments; without one, the two fall back
        // to different colours of the theme.
        itemChips_[std::size_t(i)]->showItem(view_.defaultItemLabel(item), view_.shownItemLabel(item),
                                             colorOr(item.colorValue, scheme.primary),
                                             colorOr(item.colorValue, scheme.onSurfaceVariant), item.enabled, canReorder);
    }
    // Exactly one of the two add buttons shows: the one with text while the list is empty, the
    // icon once it has items.
    addButton_->setVisible(items.isEmpty());
    addIconButton_->setVisible(!items.isEmpty());
    items_->setVisible(!items.isEmpty());
}

std::vector<StatisticsMetricChip*> StatisticsSettingsSection::shownMetricChips() const {
    std::vector<StatisticsMetricChip*> shown;
    // isVisibleTo ignores whether the section itself is on screen but respects a hidden groups_,
    // so the result is empty while no source is connected.
    for (StatisticsMetricChip* chip : metricChips_)
        if (chip->isVisibleTo(this)) shown.push_back(chip);
    return shown;
}

StatisticsVisualStyleCard* StatisticsSettingsSection::visualStyleCard(StatisticsVisualStyleKind kind) const {
    // Holds as long as the bar chart comes first in kAllStatisticsVisualStyleKinds, the order in
    // which the cards were created.
    return cards_[kind == StatisticsVisualStyleKind::barChart ? 0 : 1];
}

// The path for every change except connecting a source. The function captures the fields and the
// id by value and not the section, so it can run without it. It derives the working configuration
// again from the options it receives, so a second edit builds on the first even if no refresh came
// between.
void StatisticsSettingsSection::write(std::function<void(StatisticsFieldConfig&)> change) {
    inputs_.onOptionsChanged(
        [change = std::move(change), fields = inputs_.allFields, id = inputs_.field.id](Json& options) {
            StatisticsFieldConfig config = StatisticsSettingsView::of(options, fields, id).working;
            change(config);
            options = config.normalized().toMap();
        },
        false);
}

void StatisticsSettingsSection::connectSource(const QString& value) {
    // A value that names no candidate changes nothing.
    if (!connectStatisticsSource(view_, inputs_.allFields, inputs_.field.id, value)) return;
    // The check above ran on the view shown; this repeats the step on the options as they are now.
    // If the value no longer fits, they stay untouched.
    inputs_.onOptionsChanged(
        [value, fields = inputs_.allFields, id = inputs_.field.id](Json& options) {
            const std::optional<StatisticsFieldConfig> next =
                connectStatisticsSource(StatisticsSettingsView::of(options, fields, id), fields, id, value);
            if (next) options = next->normalized().toMap();
        },
        false);
}

void StatisticsSettingsSection::moveBreakdownItem(int from, int to) {
    if (from == to) return;
    const qsizetype count = view_.working.breakdownItems.size();
    // Stops a step past either end before anything is written: the first chip moved by -1 asks for
    // position -1. Without this the write would still store the re-bound configuration.
    // moveStatisticsBreakdownItem checks again, as the list may differ by the time the change
    // runs.
    if (from < 0 || from >= count || to < 0 || to >= count) return;
    write([from, to](StatisticsFieldConfig& config) {
        config.breakdownItems = moveStatisticsBreakdownItem(config.breakdownItems, from, to);
    });
}

void StatisticsSettingsSection::addItem() {
    if (!inputs_.environment) return;
    const FieldInputEnvironment& environment = *inputs_.environment;
    const std::optional<StatisticsSourceOption> chosen = StatisticsAddBreakdownDialog::ask(
        window(), statisticsBreakdownCandidates(view_.working, view_.sourceOptions), environment.desktop);
    if (!chosen) return;
    // Read once, outside the change, so the new item's id does not depend on when the change runs.
    const std::int64_t now = environment.clock.now().microsecondsSinceEpoch();
    write([candidate = *chosen, now](StatisticsFieldConfig& config) {
        // The position is the size of the list being changed, not of the one on screen, so the
        // item goes to the end.
        config.breakdownItems.append(newStatisticsBreakdownItem(candidate, now, int(config.breakdownItems.size())));
        config.breakdownItems = normalizeStatisticsBreakdownItems(config.breakdownItems);
    });
}

void StatisticsSettingsSection::editMetric(StatisticsSummaryMetricKind kind) {
    if (!inputs_.environment) return;
    for (const StatisticsSummaryMetricConfig& metric : view_.working.summaryMetrics) {
        if (metric.kind != kind) continue;
        const std::optional<StatisticsSummaryMetricConfig> edited =
            StatisticsMetricEditorDialog::ask(window(), metric, inputs_.environment->desktop);
        // A cancelled dialog writes nothing.
        if (!edited) return;
        write([edited = *edited](StatisticsFieldConfig& config) {
            for (StatisticsSummaryMetricConfig& stored : config.summaryMetrics)
                if (stored.kind == edited.kind) stored = edited;
        });
        // Leaves the loop for good: a refresh following the write replaces view_, and with it the
        // list being walked.
        return;
    }
}

void StatisticsSettingsSection::editItem(const QString& id) {
    if (!inputs_.environment) return;
    for (const StatisticsBreakdownItemConfig& item : view_.working.breakdownItems) {
        if (item.id != id) continue;
        const std::optional<StatisticsBreakdownItemConfig> edited =
            StatisticsBreakdownEditorDialog::ask(window(), item, inputs_.environment->desktop);
        if (!edited) return;
        write([edited = *edited](StatisticsFieldConfig& config) {
            // Matched by id in the current configuration. If the item has gone in the meantime,
            // the edit finds nothing to replace.
            for (StatisticsBreakdownItemConfig& stored : config.breakdownItems)
                if (stored.id == edited.id) stored = edited;
            config.breakdownItems = normalizeStatisticsBreakdownItems(config.breakdownItems);
        });
        return;
    }
}

void StatisticsSettingsSection::editItemColor(StatisticsVisualStyleKind chart,
                                              const StatisticsBreakdownItemConfig& item) {
    if (!inputs_.environment) return;
    // Stays empty when this chart has no colour of its own for the item. The colour is copied out,
    // so no pointer into view_ is kept while the dialog is open.
    std::optional<std::uint32_t> present;
    for (const StatisticsVisualStyleConfig& style : view_.working.visualStyles)
        if (style.kind == chart)
            if (const std::uint32_t* found = style.itemColorOverrides.find(item.id)) present = *found;
    // Applied only while these settings are still shown.
    const QPointer<StatisticsSettingsSection> self(this);
    const std::optional<StatisticsColor> answer = StatisticsVisualColorDialog::ask(
        window(), SectionTexts::chartName(chart) + QStringLiteral(": ") + item.label, present, inputs_.environment->desktop);
    // The answer has two levels: no answer means the dialog was cancelled, while an answer holding
    // no colour asks for the override to be removed.
    if (!answer || !self) return;
    write([chart, id = item.id, color = *answer](StatisticsFieldConfig& config) {
        for (StatisticsVisualStyleConfig& style : config.visualStyles) {
            if (style.kind != chart) continue;
            if (color) {
                style.itemColorOverrides.insert(id, *color);
                continue;
            }
            // Removes the override by copying all the others into a new map. An id that had no
            // override leaves the same entries.
            OrderedMap<std::uint32_t> kept;
            for (const auto& [itemId, itemColor] : style.itemColorOverrides)
                if (itemId != id) kept.insert(itemId, itemColor);
            style.itemColorOverrides = std::move(kept);
        }
    });
}

void StatisticsSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslate covers the fixed texts. The refresh is needed as well, because metric names
        // and default item labels are translated too and are set only there.
        retranslate();
        refresh(inputs_);
    }
    FieldSettingsSection::changeEvent(event);
}

void StatisticsSettingsSection::retranslate() {
    connected_->setLabelAndHint(SectionTexts::connectedField(), SectionTexts::connectedFieldHint());
    // The choices contain translated words, "Not Connected" and the type names in brackets, so the
    // list is built again.
    showConnectedField();
    notConnected_->setText(AppTexts::statisticsNotConnectedDisplay());
    headings_[0]->setText(SectionTexts::summaryMetrics());
    headings_[1]->setText(SectionTexts::breakdownItems());
    headings_[2]->setText(SectionTexts::visualStyles());
    summaryLabel_->setLabelAndHint(SectionTexts::summaryLabel(), {});
    breakdownLabel_->setLabelAndHint(SectionTexts::breakdownLabel(), {});
    chartsLabel_->setLabelAndHint(SectionTexts::chartsLabel(), {});
    addButton_->setText(SectionTexts::addBreakdownItem());
    // This button has no text, so its tooltip and accessible name carry the wording.
    addIconButton_->setToolTip(SectionTexts::addBreakdownItem());
    addIconButton_->setAccessibleName(SectionTexts::addBreakdownItem());
}

}  // namespace sk
