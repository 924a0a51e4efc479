/*
 * Shows the teacher's past reports and keeps them in step with the controller's history value. The
 * constructor lays out the fixed parts once, then calls showState, which fills the body with
 * exactly one of four contents: a loading indicator, an error panel, an empty panel or the sorted
 * tiles. The refresh button only asks the controller to read again. The card does not listen to
 * the controller, so showState has to be called after a change for the new result to appear.
 */
#include "features/account/problem_report_history_card.h"

#include "application/errors/user_facing_error.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "features/account/problem_report_parts.h"
#include "features/settings/settings_page_parts.h"
#include "state/account/problem_report_controller.h"
#include "ui/cards/content_card.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Any status other than open is written as "Closed", so a further status value would fall under
// that text too.
QLabel* statusPill(ProblemReportStatus status, QWidget* parent) {
    const ColorScheme scheme = installedColorScheme();
    const bool open = status == ProblemReportStatus::open;
    auto* pill = new QLabel(open ? ProblemReportTexts::tr("Open") : ProblemReportTexts::tr("Closed"), parent);
    pill->setObjectName(QStringLiteral("ProblemReportStatusPill"));
    pill->setFont(sizedFont(pill->font(), 12, QFont::Bold));
    pill->setContentsMargins(10, 6, 10, 6);
    // The text colour here and the fill below are picked as a pair, primary for open and secondary
    // for the rest. Change both together to keep the text readable on its fill.
    setTextColour(*pill, open ? scheme.primary : scheme.secondary);
    setBoxLook(*pill, {open ? scheme.primaryContainer : scheme.secondaryContainer, Qt::transparent, 14});
    return pill;
}

// Stacks up to four parts: the date with its pill, the description, the attachment names and the
// support note. The last two are added only when they hold something, so the column's 12 px
// spacing leaves no gap for an absent part.
QWidget* reportTile(const ProblemReportRecord& report, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("ProblemReportHistoryTile"));
    setBoxLook(*tile, {Qt::transparent, installedColorScheme().outlineVariant, 16});
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    auto* reported = new QLabel(
        ProblemReportTexts::tr("Reported:") + QLatin1Char(' ') + problemReportDateText(report.reportedAt),
        tile);
    reported->setObjectName(QStringLiteral("ProblemReportReportedAt"));
    reported->setFont(sizedFont(reported->font(), 14, QFont::Bold));
    // The stretch of 1 gives the date all the spare width, which pushes the pill to the far edge.
    top->addWidget(reported, 1);
    top->addWidget(statusPill(report.status, tile), 0, Qt::AlignTop);
    column->addLayout(top);
    QLabel* description = settingsCardText(14, false, tile);
    description->setObjectName(QStringLiteral("ProblemReportHistoryDescription"));
    // The description is free text, and a QLabel left on its automatic format would render
    // anything that looks like HTML as markup. Plain text shows it as it was typed.
    description->setTextFormat(Qt::PlainText);
    description->setText(report.description);
    column->addWidget(description);
    if (!report.attachments.isEmpty()) {
        auto* chips = new QWidget(tile);
        auto* flow = new FlowLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const ProblemReportAttachmentRecord& attachment : report.attachments) {
            QLabel* chip = problemReportChip(attachment.filename, chips);
            chip->setObjectName(QStringLiteral("ProblemReportAttachmentChip"));
            // The chip arrives with its text already set. QLabel applies a changed format to the
            // text it holds, so the file name is still shown literally.
            chip->setTextFormat(Qt::PlainText);
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    // A missing note and one of only spaces both end up empty here and get no panel. Otherwise the
    // trimmed text is what the panel shows.
    const QString note = report.closingNote.value_or(QString()).trimmed();
    if (!note.isEmpty()) {
        AdaptiveInfoPanel* panel =
            problemReportPanel(u"task_alt_outlined", ProblemReportTexts::tr("Support note"), note, tile);
        panel->setObjectName(QStringLiteral("ProblemReportSupportNote"));
        column->addWidget(panel);
    }
    return tile;
}

}  // namespace

// Looks up the locale's own pattern for weekday, month and day, and falls back to a fixed one when
// there is none; the fallback writes a date such as "Mon, Mar 3". The time is made local before
// formatting, so a report from 23:30 UTC carries the next day's date at UTC+2.
QString problemReportDateText(const Timestamp& reportedAt) {
    const QString locale = defaultFormattingLocale();
    const QString pattern =
        datePatternForSkeleton(QStringLiteral("MMMEd"), locale).value_or(QStringLiteral("EEE, MMM d"));
    return formatWithLocaleFallback(reportedAt.toLocal(), pattern, locale);
}

ProblemReportHistoryCard::ProblemReportHistoryCard(ProblemReportController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProblemReportHistoryCard"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    auto* heading = new QHBoxLayout;
    QLabel* title = problemReportTitle(16, content);
    title->setText(ProblemReportTexts::tr("Report history"));
    heading->addWidget(title, 1);
    refresh_ = new QToolButton(content);
    refresh_->setObjectName(QStringLiteral("ProblemReportRefreshButton"));
    refresh_->setIcon(materialIcon(u"refresh", installedColorScheme().onSurfaceVariant));
    refresh_->setToolTip(ProblemReportTexts::tr("Refresh history"));
    // The button has an icon but no text, so the tooltip doubles as the name a screen reader
    // announces.
    refresh_->setAccessibleName(refresh_->toolTip());
    refresh_->setAutoRaise(true);
    // A QToolButton takes focus by Tab alone unless told otherwise; this lets a click focus it as
    // well.
    refresh_->setFocusPolicy(Qt::StrongFocus);
    connect(refresh_, &QToolButton::clicked, this, [this] { controller_.refreshHistory(); });
    heading->addWidget(refresh_);
    column->addLayout(heading);
    column->addSpacing(8);
    QLabel* explanation = settingsCardText(14, true, content);
    explanation->setText(
        ProblemReportTexts::tr("Open reports stay at the top. Closed reports remain below with the "
                               "latest support note when one is recorded."));
    column->addWidget(explanation);
    column->addSpacing(16);
    body_ = new QWidget(content);
    // The layout installs itself on body_, which is why the pointer is not kept. showState fetches
    // it through body_->layout() and casts it to QVBoxLayout, so the type must stay the same.
    new QVBoxLayout(body_);
    body_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content));
    // This comes last because showState needs body_ and its layout to exist.
    showState();
}

// Rebuilds the body from scratch when the history differs from the copy in shown_; otherwise the
// widgets stay as they are. Widgets found inside body() are therefore not to be kept across a
// change.
void ProblemReportHistoryCard::showState() {
    const AsyncValue<QList<ProblemReportRecord>>& history = controller_.state().history;
    // shown_ is empty before the first call and an empty optional equals no value, so the first
    // call builds whatever the state is.
    if (shown_ == history) return;
    shown_ = history;
    auto* layout = static_cast<QVBoxLayout*>(body_->layout());
    // takeAt returns null once the layout is empty, which ends the loop. It hands over the layout
    // item but does not delete the widget, so both are deleted, the widget first because it is
    // reached through the item.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->setSpacing(12);
    // The order of the checks matters: loading wins over an error, and data() is read only when
    // neither applies.
    if (history.isLoading()) {
        layout->addWidget(new MediaProcessingLoadingIndicator(28, {}, {}, body_), 0, Qt::AlignHCenter);
    } else if (history.hasError()) {
        layout->addWidget(
            problemReportPanel(u"error_outline", ProblemReportTexts::tr("Report history"),
                               sanitizeUserFacingErrorMessage(
                                   history.errorMessage(),
                                   ProblemReportTexts::tr("Unable to load your problem reports right now.")),
                               body_));
    } else if (history.data().isEmpty()) {
        layout->addWidget(
            problemReportPanel(u"inbox_outlined", ProblemReportTexts::tr("No problem reports yet"),
                               ProblemReportTexts::tr("Submitted problem reports will appear here with their "
                                                      "open or closed status."),
                               body_));
    } else {
        // The order on screen comes from sortProblemReportsForHistory, not from the order in the
        // controller's list.
        for (const ProblemReportRecord& report : sortProblemReportsForHistory(history.data()))
            layout->addWidget(reportTile(report, body_));
    }
}

}  // namespace sk
