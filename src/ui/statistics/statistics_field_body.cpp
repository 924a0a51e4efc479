/*
 * Shows a statistics model as a column of tiles, rows and chart cards, or as one box with a status
 * text. The constructor stores the model, labels and look and calls build(), which throws away the
 * old content widget and fills a new one, stopping early for a model that is not ready. The
 * labels, boxes, tiles and rows copy their colours and fonts when they are made, so a palette
 * change that brings new colours has to run build() again.
 */
#include "ui/statistics/statistics_field_body.h"

#include "domain/schema/statistics/statistics_presentation.h"
#include "ui/statistics/statistics_chart_card.h"
#include "ui/statistics/statistics_chart_views.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

constexpr int kSectionTitleGap = 8;
constexpr int kSectionGap = 14;
constexpr int kTileSpacing = 10;
constexpr int kChartGap = 7;
constexpr qreal kBoxRadius = 12;

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Set before the text, because a label left to detect the format could read "<b>" in a title
    // or message as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setFont(font);
    // A label draws its text with the WindowText role. Once set here, the role no longer follows
    // the parent's palette, which is one reason why a new theme needs new labels.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// StatisticsChartLook::font offers only bold and regular; this reaches other weights, such as
// Medium and ExtraBold.
QFont weighted(double pixels, QFont::Weight weight) {
    QFont font = StatisticsChartLook::font(pixels, false);
    font.setWeight(weight);
    return font;
}

// A rounded box of a background and an outline-variant border around its layout.
class RoundedBox final : public QWidget {
public:
    RoundedBox(QColor background, QColor border, QWidget* parent)
        : QWidget(parent), background_(background), border_(border) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(border_, 1));
        painter.setBrush(background_);
        // The outline moves in by half a pixel on each side, because the pen is centred on it: in
        // a box 100 wide it runs from 0.5 to 99.5, and the 1 pixel line stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
    }

private:
    QColor background_;
    QColor border_;
};

// A metric tile: its label over its value, on the metric's colour at 5 % with a border at 35 %.
class MetricTile final : public QWidget {
public:
    MetricTile(const StatisticsMetricDisplay& metric, const StatisticsChartLook& look, QWidget* parent)
        : QWidget(parent),
          metric_(metric),
          colour_(statisticsColour(metric.colorValue, look)),
          textColour_(look.colours.onSurfaceVariant),
          labelFont_(StatisticsChartLook::font(look.bodySmall, false)),
          valueFont_(StatisticsChartLook::font(look.titleMedium, true)) {
        // Label and value are painted, not held by child labels, so the accessible name carries
        // both, as in "Average: 4.5".
        setAccessibleName(metric.label + QStringLiteral(": ") + metric.value);
    }

    // The wider text sets the width, rounded up so that no fraction is lost: texts of 40.2 and
    // 61.5 give 62 + 18 = 80. The height is both lines and the gap between them plus 10;
    // paintEvent places the texts by the same insets and gap, so the two must change together.
    QSize sizeHint() const override {
        const QFontMetricsF label(labelFont_);
        const QFontMetricsF value(valueFont_);
        const double width = std::max(label.horizontalAdvance(metric_.label), value.horizontalAdvance(metric_.value));
        return QSize(int(std::ceil(width)) + 2 * kInsetX, int(std::ceil(label.height() + kGap + value.height())) + 2 * kInsetY);
    }
    // The texts are drawn without wrapping or an ellipsis, so a tile smaller than its hint would
    // cut them.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(statisticsTint(colour_, 0.35), 1));
        painter.setBrush(statisticsTint(colour_, 0.05));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        painter.setPen(textColour_);
        const double labelHeight = QFontMetricsF(labelFont_).height();
        painter.setFont(labelFont_);
        painter.drawText(QRectF(kInsetX, kInsetY, width() - 2 * kInsetX, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         metric_.label);
        painter.setFont(valueFont_);
        painter.drawText(QRectF(kInsetX, kInsetY + labelHeight + kGap, width() - 2 * kInsetX,
                                QFontMetricsF(valueFont_).height()),
                         Qt::AlignLeft | Qt::AlignVCenter, metric_.value);
    }

private:
    static constexpr int kInsetX = 9;
    static constexpr int kInsetY = 5;
    static constexpr int kGap = 6;

    StatisticsMetricDisplay metric_;
    QColor colour_;
    QColor textColour_;
    QFont labelFont_;
    QFont valueFont_;
};

// A breakdown row: a 12-pixel dot in the item's colour, the label filling the width and the
// count in bold; a divider below unless it is the last row.
class BreakdownRow final : public QWidget {
public:
    BreakdownRow(const StatisticsBreakdownDisplay& item, bool isLast, const StatisticsChartLook& look, QWidget* parent)
        : QWidget(parent),
          item_(item),
          isLast_(isLast),
          colour_(statisticsColour(item.colorValue, look)),
          textColour_(look.colours.onSurface),
          dividerColour_(look.colours.outlineVariant),
          labelFont_(StatisticsChartLook::font(look.bodyMedium, false)),
          countFont_(StatisticsChartLook::font(look.titleSmall, true)) {
        setAccessibleName(item.label + QStringLiteral(": ") + QString::number(item.count));
        // The tallest of label, count and dot decides: a line of 17.3 becomes 18 + 20 = 38. The
        // height can be fixed because a long label is shortened, not wrapped.
        const double line = std::max({QFontMetricsF(labelFont_).height(), QFontMetricsF(countFont_).height(), double(kDot)});
        setFixedHeight(int(std::ceil(line)) + 2 * kInsetY);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        // Dividing by 2.0 keeps the half pixel: a row 37 high puts the dot at 12.5, in its exact
        // middle.
        painter.drawEllipse(QRectF(kInsetX, (height() - kDot) / 2.0, kDot, kDot));
        const QString count = QString::number(item_.count);
        // The count is measured first and gets its full width at the right; the label takes what
        // remains, less a gap of 8. In a row 200 wide with a count of 20, the count starts at 168
        // and the label runs from 34 to 160.
        const double countWidth = QFontMetricsF(countFont_).horizontalAdvance(count);
        const QRectF countArea(width() - kInsetX - countWidth, 0, countWidth, height());
        const double labelLeft = kInsetX + kDot + kDotGap;
        const QRectF labelArea(labelLeft, 0, countArea.left() - 8 - labelLeft, height());
        painter.setPen(textColour_);
        painter.setFont(labelFont_);
        painter.drawText(labelArea, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(labelFont_).elidedText(item_.label, Qt::ElideRight, labelArea.width()));
        painter.setFont(countFont_);
        painter.drawText(countArea, Qt::AlignRight | Qt::AlignVCenter, count);
        if (!isLast_) {
            painter.setPen(QPen(dividerColour_, 1));
            // Half a pixel above the bottom edge, the 1 pixel pen covers exactly the row's last
            // line of pixels.
            painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
        }
    }

private:
    static constexpr int kInsetX = 12;
    static constexpr int kInsetY = 10;
    static constexpr int kDot = 12;
    static constexpr int kDotGap = 10;

    StatisticsBreakdownDisplay item_;
    bool isLast_;
    QColor colour_;
    QColor textColour_;
    QColor dividerColour_;
    QFont labelFont_;
    QFont countFont_;
};

// The column's own spacing is 0, so the gap below the title is added here and the one after a
// section by the caller.
void addSectionTitle(QVBoxLayout& column, const QString& title, const StatisticsChartLook& look, QWidget* parent) {
    column.addWidget(textLabel(title, StatisticsChartLook::font(look.titleSmall, true), look.colours.onSurface, parent));
    column.addSpacing(kSectionTitleGap);
}

// The sentences the statistics service shows instead of statistics, in English; they are
// translated where they are shown.
[[maybe_unused]] constexpr const char* kServiceMessages[] = {
    QT_TRANSLATE_NOOP("StatisticsMessages", "Select a class to view statistics."),
    QT_TRANSLATE_NOOP("StatisticsMessages", "Add at least one list row to view statistics."),
    QT_TRANSLATE_NOOP("StatisticsMessages",
                      "Statistics supports only the current Fields List or Class Selector format."),
    QT_TRANSLATE_NOOP("StatisticsMessages",
                      "Statistics can only use Checkboxes, Star Choices, Slider, Dropdown, or Multi-Checkbox."),
};

}  // namespace

StatisticsFieldBody::StatisticsFieldBody(StatisticsRenderModel model, StatisticsFieldLabels labels, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), labels_(std::move(labels)), look_(StatisticsChartLook::installed()) {
    setFocusPolicy(Qt::NoFocus);
    // This layout is made once and stays for the widget's life; build() reaches it through
    // layout(), so it has to exist before the first call.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

QString StatisticsFieldBody::statusText() const {
    switch (model_.status) {
    case StatisticsRenderStatus::ready: return {};
    case StatisticsRenderStatus::notConnected: return labels_.notConnectedText;
    // The English message is itself the key of the translation, so it must match a sentence in
    // kServiceMessages word for word; a message without a translation comes back unchanged.
    default: return QCoreApplication::translate("StatisticsMessages", model_.message.toUtf8().constData());
    }
}

void StatisticsFieldBody::build() {
    // Deleting the widget deletes its children and takes it out of the layout, so the new content
    // is the only item there. On the first call the pointer is null and the delete does nothing.
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (model_.status != StatisticsRenderStatus::ready) {
        auto* box = new RoundedBox(look_.colours.surfaceContainerHighest, look_.colours.outlineVariant, content_);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(9, 9, 9, 9);
        // Not connected gives the normal text colour in extra bold, a missing source the error
        // colour in medium, and the other states the variant colour in medium.
        const bool notConnected = model_.status == StatisticsRenderStatus::notConnected;
        const QColor colour = notConnected ? look_.colours.onSurface
                              : model_.status == StatisticsRenderStatus::missingSource ? look_.colours.error
                                                                                         : look_.colours.onSurfaceVariant;
        inside->addWidget(textLabel(statusText(), weighted(look_.bodyMedium, notConnected ? QFont::ExtraBold : QFont::Medium),
                                    colour, box));
        column->addWidget(box);
        // The metrics, breakdown and visuals of a model that is not ready are not looked at, even
        // if they hold entries.
        return;
    }

    // Each section brings its own title and gaps, so an empty list leaves no trace in the column.
    if (!model_.metrics.isEmpty()) {
        addSectionTitle(*column, labels_.summaryTitle, look_, content_);
        auto* tiles = new QWidget(content_);
        auto* flow = new FlowLayout(tiles, kTileSpacing, kTileSpacing);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const StatisticsMetricDisplay& metric : model_.metrics) flow->addWidget(new MetricTile(metric, look_, tiles));
        column->addWidget(tiles);
        column->addSpacing(kSectionGap);
    }
    if (!model_.breakdown.isEmpty()) {
        addSectionTitle(*column, labels_.breakdownTitle, look_, content_);
        auto* box = new RoundedBox(look_.colours.surfaceContainerLow, look_.colours.outlineVariant, content_);
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // With three items, i + 1 equals 3 only at i = 2, so the first two rows draw a divider and
        // the last one leaves the edge to the box's border.
        for (qsizetype i = 0; i < model_.breakdown.size(); ++i)
            rows->addWidget(new BreakdownRow(model_.breakdown[i], i + 1 == model_.breakdown.size(), look_, box));
        column->addWidget(box);
        column->addSpacing(kSectionGap);
    }
    if (!model_.visuals.isEmpty()) {
        addSectionTitle(*column, labels_.chartsTitle, look_, content_);
        for (const StatisticsVisualDisplay& visual : model_.visuals) {
            // A kind other than pieChart falls back to the bar chart's name when the title is
            // resolved.
            const bool pie = visual.style.kind == StatisticsVisualStyleKind::pieChart;
            StatisticsChartCardOptions options{
                resolveStatisticsVisualTitle(visual.style, pie ? labels_.pieChartName : labels_.barChartName), {true, false}};
            column->addWidget(new StatisticsChartCard(visual, std::move(options), std::nullopt, content_));
            column->addSpacing(kChartGap);
        }
    }
}

void StatisticsFieldBody::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        const StatisticsChartLook installed = StatisticsChartLook::installed();
        // A palette change need not mean other scheme colours; with equal ones the content stays
        // as it is and the rebuild is saved.
        if (installed.colours == look_.colours) return;
        // Replaced before build(), which reads the look for what it makes. build() sets palettes
        // on child labels only, not on this widget, so it does not bring this event back.
        look_ = installed;
        build();
    }
}

}  // namespace sk
