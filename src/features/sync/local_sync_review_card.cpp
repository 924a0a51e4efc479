/*
 * Shows the plan of a Local Sync merge and lets the user settle each conflict before applying or
 * discarding it. The constructor lays out fixed widgets without text, and showState fills them
 * from the controller's state on each call. Count pills are made anew every time, while conflict
 * cards are kept as long as the item keys and the language stay the same. The card changes nothing
 * itself: a choice or a button press leaves as a signal, and the result comes back through the
 * next showState.
 */
#include "features/sync/local_sync_review_card.h"

#include "features/sync/local_sync_review_parts.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The switch has no default, so a compiler that checks enum switches can point out a section added
// without a name. The empty string is reached only by a value outside the listed ones.
QString sectionName(LocalSyncSection section, bool malay) {
    switch (section) {
        case LocalSyncSection::profile: return syncText(malay, "Personal Profile", "Profil Peribadi");
        case LocalSyncSection::forms: return syncText(malay, "Forms", "Borang");
        case LocalSyncSection::classes: return syncText(malay, "Classes", "Kelas");
        case LocalSyncSection::groups: return syncText(malay, "Groups", "Kumpulan");
        case LocalSyncSection::records: return syncText(malay, "Records", "Rekod");
    }
    return {};
}

}  // namespace

LocalSyncReviewCard::LocalSyncReviewCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocalSyncReviewCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 8);
    column->setSpacing(8);
    title_ = syncCardHeading(this);
    source_ = syncCardText(true, this);
    // Made without a parent; addLayout below hands it to the column.
    counts_ = new QHBoxLayout;
    counts_->setSpacing(6);
    warnings_ = new LocalSyncWarningCard(this);
    noConflicts_ = syncCardText(false, this);
    conflictColumn_ = new QVBoxLayout;
    conflictColumn_->setSpacing(8);
    error_ = new SyncInlineErrorMessage(this);
    column->addWidget(title_);
    column->addWidget(source_);
    column->addLayout(counts_);
    column->addWidget(warnings_);
    column->addWidget(noConflicts_);
    column->addLayout(conflictColumn_);
    column->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    discard_ = syncCardButton(ButtonRole::outlined, this);
    apply_ = syncCardButton(ButtonRole::filled, this);
    buttons->addWidget(discard_);
    buttons->addWidget(apply_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(discard_, &QPushButton::clicked, this, &LocalSyncReviewCard::discardRequested);
    connect(apply_, &QPushButton::clicked, this, &LocalSyncReviewCard::applyRequested);
}

// Reads the texts back from the layout. The stretch at the end has no widget, so the cast gives
// null and it is skipped.
QStringList LocalSyncReviewCard::countPills() const {
    QStringList texts;
    for (int i = 0; i < counts_->count(); ++i) {
        if (auto* pill = qobject_cast<SyncInfoPill*>(counts_->itemAt(i)->widget())) texts << pill->text();
    }
    return texts;
}

void LocalSyncReviewCard::showState(const LocalSyncScreenController& controller, bool malay) {
    const LocalSyncScreenState& state = controller.state();
    // Without a plan the old contents stay as they are. The section view shows this card only
    // while a plan is kept.
    if (!state.reviewPlan) return;
    const LocalSyncReviewPlan& plan = *state.reviewPlan;
    // One flag governs the conflict choices and both buttons, so they are locked and released
    // together.
    const bool enabled = controller.canChangeReview();
    title_->setText(syncText(malay, "Merge Review", "Semakan Gabung"));
    source_->setText(syncText(malay, "Incoming device: ", "Peranti masuk: ") + plan.sourceLabel + QStringLiteral(" (") +
                     plan.sourceAddress + QLatin1Char(')'));

    // A layout does not own its widgets, so the pill and its item are deleted separately. The
    // stretch item has a null widget, which delete accepts.
    while (QLayoutItem* item = counts_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Walking the fixed section list gives the pills a steady order. A section that is missing or
    // has a count of zero gets no pill: with forms 3 and classes 0, the only pill reads "Forms: 3
    // incoming".
    for (const LocalSyncSection section : kLocalSyncSections) {
        const auto count = plan.incomingCounts.find(section);
        if (count == plan.incomingCounts.end() || count->second <= 0) continue;
        counts_->addWidget(new SyncInfoPill(sectionName(section, malay) + QStringLiteral(": ") + QString::number(count->second) +
                                            QLatin1Char(' ') + syncText(malay, "incoming", "masuk"),
                                            this));
    }
    // The clearing loop took the old stretch away too, so it is added again to keep the pills to
    // the left.
    counts_->addStretch(1);

    warnings_->setVisible(!plan.warnings.isEmpty());
    warnings_->showWarnings(plan.warnings, malay);
    noConflicts_->setVisible(plan.conflicts.empty());
    noConflicts_->setText(syncText(malay,
                                   "No conflicts were detected. All incoming sections can be merged into this device directly.",
                                   "Tiada konflik dikesan. Semua bahagian yang masuk boleh digabungkan terus ke peranti ini."));

    // The cards are made again only when the items change, so that a choice keeps the focus.
    QStringList keys;
    // Keys are gathered in the order the cards are shown, section by section, so a change in that
    // order also counts as a change.
    for (const LocalSyncSection section : kLocalSyncSections) {
        for (const LocalSyncConflictItem& item : plan.conflicts) {
            if (item.section == section) keys << item.key();
        }
    }
    // The section headings get their text only when they are built, so a language switch has to
    // force a rebuild.
    keys << (malay ? QStringLiteral("ms") : QStringLiteral("en"));
    if (keys != shownKeys_) {
        shownKeys_ = keys;
        // Deleting a widget also takes it out of its layout. The lists must be cleared straight
        // after, as they still hold the deleted pointers.
        qDeleteAll(conflictCards_);
        qDeleteAll(sectionHeadings_);
        conflictCards_.clear();
        sectionHeadings_.clear();
        for (const LocalSyncSection section : kLocalSyncSections) {
            bool headed = false;
            for (const LocalSyncConflictItem& item : plan.conflicts) {
                if (item.section != section) continue;
                // The heading is made at a section's first conflict, so sections without conflicts
                // get none.
                if (!headed) {
                    QLabel* heading = syncCardBoldText(this);
                    heading->setText(sectionName(section, malay));
                    conflictColumn_->addWidget(heading);
                    sectionHeadings_ << heading;
                    headed = true;
                }
                auto* card = new LocalSyncConflictDecisionCard(this);
                connect(card, &LocalSyncConflictDecisionCard::choiceChanged, this, &LocalSyncReviewCard::choiceChanged);
                conflictColumn_->addWidget(card);
                conflictCards_ << card;
            }
        }
    }
    // Cards are matched to items by position alone, so this loop must visit items exactly as the
    // key and build loops do. If forms come before classes and the plan holds class A, form B,
    // class C, the cards 0, 1, 2 show B, A, C. It runs on every call, so kept cards also pick up a
    // new choice or enabled state.
    int index = 0;
    for (const LocalSyncSection section : kLocalSyncSections) {
        for (const LocalSyncConflictItem& item : plan.conflicts) {
            if (item.section == section) conflictCards_[index++]->showItem(item, enabled, malay);
        }
    }

    error_->setVisible(state.localSyncErrorMessage.has_value());
    error_->setText(state.localSyncErrorMessage.value_or(QString()));
    showSyncCardButton(*discard_, syncText(malay, "Discard Review", "Buang Semakan"), u"delete_outline", false, enabled);
    showSyncCardButton(*apply_, syncText(malay, "Apply Local Sync Merge", "Gunakan Gabungan Local Sync"), u"merge",
                       state.isApplyingReview, enabled);
}

}  // namespace sk
