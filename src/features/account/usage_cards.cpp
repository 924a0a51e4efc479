/*
 * Turns the usage statistics into the cards of the usage page, one free function per card. Each
 * function fills a content widget, wraps it in a ContentCard and returns that card without a
 * parent, for the caller to place. The cards are snapshots: nothing here watches the state, so new
 * figures need new cards. Object names are set on the cards and on the parts that vary, so they
 * can be found from outside.
 */
#include "features/account/usage_cards.h"

#include "domain/text/date_pattern_format.h"
#include "features/account/usage_activity_chart_view.h"
#include "features/settings/settings_page_parts.h"
#include "features/account/usage_overview.h"
#include "ui/cards/content_card.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// A card with its title (and subtitle) over `body`; the column comes back for more rows.
QVBoxLayout* titledCard(QWidget* content, const QString& title, const QString& subtitle = {}) {
    // Creating the layout with content as its parent installs it there, so content must not
    // already have a layout. Rows added later to the returned column follow the title.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(10);
    QLabel* heading = settingsCardHeading(content);
    heading->setText(title);
    column->addWidget(heading);
    // Without a subtitle no label is made, since an empty one would still take up a row and its
    // spacing.
    if (!subtitle.isEmpty()) {
        QLabel* sub = settingsCardText(13, true, content);
        sub->setText(subtitle);
        column->addWidget(sub);
    }
    return column;
}

QLabel* primaryGlyph(const QString& name, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(materialIcon(name, installedColorScheme().primary).pixmap(size, size));
    // The fixed size keeps a layout from stretching the label beyond its glyph.
    label->setFixedSize(size, size);
    return label;
}

// Puts glyph, number and label in one column. The tile is made without a parent, and
// usageSummaryCard hands it to the flow layout.
QWidget* metricTile(const UsageSummaryMetric& metric) {
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("UsageMetricTile"));
    // One width for all tiles, whatever the length of number or label, keeps them in straight
    // columns when the flow wraps.
    tile->setFixedWidth(156);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(primaryGlyph(metric.icon, 20, tile));
    auto* value = new QLabel(QString::number(metric.value), tile);
    value->setObjectName(QStringLiteral("UsageMetricValue"));
    value->setFont(sizedFont(value->font(), 24, QFont::Bold));
    column->addWidget(value);
    QLabel* label = settingsCardText(13, true, tile);
    label->setText(metric.label);
    column->addWidget(label);
    return tile;
}

// A small label over its value.
QWidget* labelledRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* small = settingsCardText(12, true, row);
    small->setText(label);
    column->addWidget(small);
    QLabel* line = settingsCardText(14, false, row);
    // Each labelled row gives its value this same name, so a search by it on a card with several
    // rows finds several labels.
    line->setObjectName(QStringLiteral("UsageRowValue"));
    line->setText(value);
    column->addWidget(line);
    return row;
}

// The subject's glyph on a 34 px square tinted with the primary colour.
class SubjectBadge final : public QWidget {
public:
    // The icon name is settled once from the subject, while the colours are read in paintEvent. A
    // repaint therefore picks up a new theme, unlike primaryGlyph, whose pixmap keeps the colour
    // it was made with.
    SubjectBadge(UsageSubjectKind subject, QWidget* parent) : QWidget(parent), icon_(usageSubjectIcon(subject)) {
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.primary, 0.10));
        painter.drawRoundedRect(rect(), 12, 12);
        // The 18 px glyph sits 8 px in from each side, which fills the 34 px square exactly: 8 +
        // 18 + 8.
        paintMaterialIcon(painter, icon_, QRectF(8, 8, 18, 18), scheme.primary);
    }

private:
    QString icon_;
};

// Sets the subject's badge beside a text column of two or three lines: what happened, the
// subject's label if there is one, and the time. The tile gets its parent when the card's column
// takes it in.
QWidget* recentEventTile(const UsageRecentEvent& event) {
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("UsageRecentEventTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new SubjectBadge(event.subject, tile), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* description = new QLabel(usageEventDescription(event.kind, event.subject), tile);
    description->setFont(sizedFont(description->font(), 14, QFont::DemiBold));
    text->addWidget(description);
    // A missing label and an empty one are treated alike, so neither leaves a blank line between
    // the description and the time.
    if (event.subjectLabel && !event.subjectLabel->isEmpty()) {
        QLabel* label = settingsCardText(13, false, tile);
        label->setText(*event.subjectLabel);
        text->addWidget(label);
    }
    QLabel* when = settingsCardText(12, true, tile);
    when->setText(formatLocalMediumDateTime(event.timestamp));
    text->addWidget(when);
    row->addLayout(text, 1);
    return tile;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // QFrame draws a horizontal line halfway down its own height, so 24 px gives about 12 px of
    // space on either side. The card that uses it has no column spacing and relies on this for the
    // gap between tiles.
    line->setFixedHeight(24);
    // A plain frame is drawn in the widget's foreground colour, so this role is what gives the
    // line its muted tone.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace

// Makes one tile for each metric from usageSummaryMetrics, in the order that function returns
// them.
QWidget* usageSummaryCard(const UsageStatsState& usage) {
    auto* content = new QWidget;
    QVBoxLayout* column = titledCard(content, UsageTexts::tr("Summary"));
    auto* tiles = new QWidget(content);
    auto* flow = new FlowLayout(tiles, 12, 12);
    for (const UsageSummaryMetric& metric : usageSummaryMetrics(usage)) flow->addWidget(metricTile(metric));
    column->addWidget(tiles);
    auto* card = new ContentCard(content);
    card->setObjectName(QStringLiteral("UsageSummaryCard"));
    return card;
}

// Returns the card and also reports the chart view through `chart`, which must point to a valid
// pointer because it is written in every case. It is null when there are no daily buckets. The
// view belongs to the card's widgets, so the caller must neither delete it nor use it after the
// card is gone.
QWidget* usageActivityChartCard(const UsageStatsState& usage, UsageActivityChartView** chart) {
    auto* content = new QWidget;
    QVBoxLayout* column = titledCard(content, UsageTexts::tr("Recent activity graph"),
                                     UsageTexts::tr("Completed actions per day on this device."));
    *chart = nullptr;
    // Checking here means a chart view is never built without buckets; a centred text stands in
    // for it.
    if (usage.dailyBuckets.empty()) {
        QLabel* empty = settingsCardText(14, true, content);
        empty->setObjectName(QStringLiteral("UsageChartEmpty"));
        empty->setText(UsageTexts::tr("No tracked activity yet."));
        empty->setAlignment(Qt::AlignCenter);
        // The text takes the same height as the chart, so the card keeps its size whether or not
        // there is activity.
        empty->setFixedHeight(UsageActivityChartView::kHeight);
        column->addWidget(empty);
    } else {
        *chart = new UsageActivityChartView(usageActivityChart(usage), content);
        column->addWidget(*chart);
    }
    auto* card = new ContentCard(content);
    card->setObjectName(QStringLiteral("UsageChartCard"));
    return card;
}

// Lists the latest event for three fixed pairs of kind and subject. To add a highlight, add a row
// to the table. QT_TRANSLATE_NOOP only marks the label for translation, and its context must
// remain "UsageTexts" to match the tr call that looks the text up in the loop.
QWidget* usageHighlightsCard(const UsageStatsState& usage) {
    auto* content = new QWidget;
    QVBoxLayout* column = titledCard(content, UsageTexts::tr("Highlights"));
    const struct {
        const char* label;
        UsageEventKind kind;
        UsageSubjectKind subject;
    } rows[] = {
        {QT_TRANSLATE_NOOP("UsageTexts", "Last created group"), UsageEventKind::created, UsageSubjectKind::group},
        {QT_TRANSLATE_NOOP("UsageTexts", "Last deleted class"), UsageEventKind::deleted, UsageSubjectKind::classGroup},
        {QT_TRANSLATE_NOOP("UsageTexts", "Last deleted saved record"), UsageEventKind::deleted,
         UsageSubjectKind::savedRecord},
    };
    for (const auto& row : rows) {
        // The label is translated here, when the card is built, so it uses the language installed
        // at that moment.
        column->addWidget(labelledRow(UsageTexts::tr(row.label),
                                      usageEventSummary(findLatestUsageEvent(usage, row.kind, row.subject)), content));
    }
    auto* card = new ContentCard(content);
    card->setObjectName(QStringLiteral("UsageHighlightsCard"));
    return card;
}

// Both times are optional. Each is dereferenced only after a check and is otherwise replaced by
// its own text, so a device with no tracked activity still shows all three rows.
QWidget* usageDeviceCard(const UsageStatsState& usage) {
    auto* content = new QWidget;
    QVBoxLayout* column = titledCard(content, UsageTexts::tr("Device activity"));
    column->addWidget(labelledRow(UsageTexts::tr("Device label"), UsageTexts::tr("This device"), content));
    column->addWidget(labelledRow(UsageTexts::tr("First tracked"),
                                  usage.firstTrackedAt ? formatLocalLongDateTime(*usage.firstTrackedAt)
                                                       : UsageTexts::tr("Not tracked yet"),
                                  content));
    column->addWidget(labelledRow(UsageTexts::tr("Last activity"),
                                  usage.lastUpdatedAt ? formatLocalLongDateTime(*usage.lastUpdatedAt)
                                                      : UsageTexts::tr("No activity yet"),
                                  content));
    auto* card = new ContentCard(content);
    card->setObjectName(QStringLiteral("UsageDeviceCard"));
    return card;
}

// Builds its own header in place of titledCard, because the button has to sit beside the title and
// subtitle. `viewAll` must hold a callable, since calling an empty std::function throws.
QWidget* usageRecentEventsCard(const UsageStatsState& usage, std::function<void()> viewAll) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    QLabel* heading = settingsCardHeading(content);
    heading->setText(UsageTexts::tr("Recent Activity"));
    titles->addWidget(heading);
    QLabel* subtitle = settingsCardText(13, true, content);
    subtitle->setObjectName(QStringLiteral("UsageRecentSubtitle"));
    // The subtitle spells out 6, while the loop below takes its limit from
    // kUsageRecentEventsShown. Change the two together so that the text matches the tiles.
    subtitle->setText(usageRecentEventsCut(usage) ? UsageTexts::tr("Showing the latest 6 actions tracked on this device.")
                                                  : UsageTexts::tr("Recent actions tracked on this device."));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* button = new QPushButton(materialIcon(u"timeline", buttonRoleForeground(ButtonRole::text)),
                                   UsageTexts::tr("View All"), content);
    button->setObjectName(QStringLiteral("UsageViewAllButton"));
    applyButtonRole(*button, ButtonRole::text);
    // With no events the button is disabled, so a click cannot start viewAll.
    button->setEnabled(!usage.recentEvents.empty());
    // The callback is moved into the connection, whose sender and context are both the button. It
    // lives as long as the button does, and the caller need not keep a copy.
    QObject::connect(button, &QPushButton::clicked, button, [viewAll = std::move(viewAll)] { viewAll(); });
    header->addWidget(button, 0, Qt::AlignTop);
    column->addLayout(header);
    // The column's spacing is zero so that the dividers alone set the gaps between tiles; the
    // space under the header therefore has to be added by hand.
    column->addSpacing(10);

    if (usage.recentEvents.empty()) {
        auto* empty = new QLabel(UsageTexts::tr("No Recent Activity"), content);
        empty->setObjectName(QStringLiteral("UsageRecentEmpty"));
        empty->setFont(sizedFont(empty->font(), 15, QFont::DemiBold));
        column->addWidget(empty);
        QLabel* hint = settingsCardText(13, true, content);
        hint->setText(UsageTexts::tr("Actions tracked on this device will appear here."));
        column->addWidget(hint);
    } else {
        // Taking the smaller of the two counts keeps the index within the list when there are few
        // events. Tiles are taken from the front in the order the state holds them, with no
        // sorting here.
        const std::size_t shown = std::min<std::size_t>(usage.recentEvents.size(), kUsageRecentEventsShown);
        for (std::size_t i = 0; i < shown; ++i) {
            // A divider goes before each tile but the first, so three events give three tiles and
            // two dividers, with none at the end.
            if (i > 0) column->addWidget(divider(content));
            column->addWidget(recentEventTile(usage.recentEvents[i]));
        }
    }
    auto* card = new ContentCard(content);
    card->setObjectName(QStringLiteral("UsageRecentEventsCard"));
    return card;
}

}  // namespace sk
