/*
 * Provides the pieces of the merge review: the time text, the card that decides one conflict and
 * the card that lists warnings. The review card feeds both cards again on each state change. A
 * decision card does not store the user's choice as its own; it emits the item's key with the
 * choice, and showItem later sets the segments from the item it is given.
 */
#include "features/sync/local_sync_review_parts.h"

#include "domain/text/date_pattern_format.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kShownWarnings = 5;

}  // namespace

// The stored time is turned into local time first, and the language picks the locale that names
// the month.
QString localSyncReviewTime(const std::optional<Timestamp>& time, bool malay) {
    if (!time) return syncText(malay, "unknown", "tidak diketahui");
    return formatWithLocaleFallback(time->toLocal(), QStringLiteral("d MMM y, h:mm a"),
                                    malay ? QStringLiteral("ms") : QStringLiteral("en"));
}

LocalSyncConflictDecisionCard::LocalSyncConflictDecisionCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocalSyncConflictDecisionCard"));
    setBoxLook(*this, {.fill = Qt::transparent, .outline = installedColorScheme().outlineVariant, .radius = 12});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    title_ = syncCardBoldText(this);
    times_ = syncCardText(true, this);
    suggestion_ = syncCardText(true, this);
    column->addWidget(title_);
    column->addWidget(times_);
    column->addWidget(suggestion_);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks the other, and
    // pressing the checked one does not clear it.
    auto* group = new QButtonGroup(this);
    keepLocal_ = syncCardButton(ButtonRole::outlined, this);
    useIncoming_ = syncCardButton(ButtonRole::outlined, this);
    for (QPushButton* segment : {keepLocal_, useIncoming_}) {
        segment->setCheckable(true);
        group->addButton(segment);
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    column->addLayout(segments);
    // Uses clicked because setChecked in showItem does not emit it, so showing a state never
    // reports a choice. The key is read at the time of the click, which lets one card be given
    // another item later.
    connect(keepLocal_, &QPushButton::clicked, this,
            [this] { Q_EMIT choiceChanged(key_, LocalSyncConflictChoice::keepLocal); });
    connect(useIncoming_, &QPushButton::clicked, this,
            [this] { Q_EMIT choiceChanged(key_, LocalSyncConflictChoice::useIncoming); });
}

// Must be called before the card is used, since a click before that would send an empty key.
void LocalSyncConflictDecisionCard::showItem(const LocalSyncConflictItem& item, bool enabled, bool malay) {
    key_ = item.key();
    title_->setText(item.title);
    times_->setText(syncText(malay, "Incoming", "Masuk") + QStringLiteral(": ") + localSyncReviewTime(item.incomingUpdatedAt, malay) +
                    QStringLiteral(" • ") + syncText(malay, "This device", "Peranti ini") + QStringLiteral(": ") +
                    localSyncReviewTime(item.localUpdatedAt, malay));
    // The suggestion is only text. The segments follow item.choice, which may differ from it.
    suggestion_->setText(syncText(malay, "Suggested: ", "Disyorkan: ") +
                         (item.suggestedChoice == LocalSyncConflictChoice::useIncoming
                              ? syncText(malay, "Use incoming version", "Guna versi masuk")
                              : syncText(malay, "Keep this device version", "Kekalkan versi peranti ini")));
    // Any choice other than useIncoming is shown as keeping this device's copy.
    const bool incoming = item.choice == LocalSyncConflictChoice::useIncoming;
    showSyncCardButton(*keepLocal_, syncText(malay, "Keep this device", "Kekalkan peranti ini"),
                       incoming ? u"radio_button_unchecked" : u"check", false, enabled);
    showSyncCardButton(*useIncoming_, syncText(malay, "Use incoming", "Guna masuk"),
                       incoming ? u"check" : u"radio_button_unchecked", false, enabled);
    // Qt ignores unchecking the checked button of an exclusive group. When the choice moves to
    // incoming, this call therefore has no effect and the next one does the switch; when it moves
    // back, this call does it and the next changes nothing.
    keepLocal_->setChecked(!incoming);
    useIncoming_->setChecked(incoming);
}

LocalSyncWarningCard::LocalSyncWarningCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocalSyncWarningCard"));
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*this, {.fill = scheme.tertiaryContainer, .outline = Qt::transparent, .radius = 12});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    heading_ = syncCardBoldText(this);
    lines_ = syncCardText(false, this);
    // Without this, QLabel may take a warning with tags in it for rich text, where the line breaks
    // between warnings would be lost.
    lines_->setTextFormat(Qt::PlainText);
    column->addWidget(heading_);
    column->addWidget(lines_);
}

void LocalSyncWarningCard::showWarnings(const QStringList& warnings, bool malay) {
    heading_->setText(syncText(malay, "Review warnings", "Semak amaran"));
    QStringList shown = warnings.mid(0, kShownWarnings);
    // With 7 warnings the label gets the first 5 and a sixth line beginning "2 more warning(s)";
    // with exactly 5 there is no extra line.
    if (warnings.size() > kShownWarnings) {
        shown << QString::number(warnings.size() - kShownWarnings) +
                     syncText(malay, " more warning(s) are available after the merge starts.",
                              " lagi amaran tersedia selepas gabungan bermula.");
    }
    lines_->setText(shown.join(QLatin1Char('\n')));
}

// Splits the shown text, so the line about further warnings is included, a warning with a line
// break counts as two, and an empty label gives one empty string.
QStringList LocalSyncWarningCard::lines() const { return lines_->text().split(QLatin1Char('\n')); }

}  // namespace sk
