/*
 * Shows Online Sync on the settings side: the automatic switch, what the server reports, the last
 * error and the recent activity. The constructor builds the fixed widgets, and showState sets all
 * their texts, visibility and enabled states from one page state. Two containers, for the server
 * status and the activity rows, are emptied and filled again on each call. Presses leave as
 * signals and change no state here, so the owner has to call showState again for the result to
 * appear.
 */
#include "features/sync/online_sync_card.h"

#include "application/storage/storage_info.h"
#include "application/errors/user_facing_error.h"
#include "features/settings/settings_page_parts.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/cards/content_card.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Removes and deletes what the layout holds.
void clearLayout(QLayout& layout) {
    // The item is taken out before its widget is deleted, so the layout no longer handles it when
    // the widget goes. A nested layout must be emptied first, because deleting a layout leaves its
    // widgets alive. Deletion is immediate, so a search for child labels right after a refill
    // finds no old rows.
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item->widget();
        if (item->layout()) clearLayout(*item->layout());
        delete item;
    }
}

// Sets the font from the label's own one, changing the size to 13 and the weight to bold.
QLabel* boldText(const QString& text, QWidget* parent) {
    auto* label = syncCardText(false, parent);
    label->setText(text);
    label->setFont(sizedFont(label->font(), 13, QFont::Bold));
    return label;
}

// "Latest synced state", bordered: the summary's lines, or the text of there being none yet.
QWidget* latestSyncedStateBox(const std::optional<OnlineSyncStatus>& status, bool malay, QWidget* parent) {
    // The box has a parent but is in no layout yet; the caller adds it.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("SyncLatestSyncedState"));
    setBoxLook(*box, {.fill = Qt::transparent, .outline = installedColorScheme().outlineVariant, .radius = 10});
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addWidget(boldText(syncText(malay, "Latest synced state", "Keadaan tersinkron terkini"), box));
    const auto line = [box, layout](const QString& text) {
        auto* label = syncCardText(false, box);
        label->setText(text);
        layout->addWidget(label);
    };
    const std::optional<LatestSyncedStateSummary> summary = resolveLatestSyncedState(status);
    // Without a summary the box still appears, with a hint to run the first sync in place of the
    // details.
    if (!summary) {
        line(syncText(malay, "No synced state exists yet. Run Sync Now on this device to send the first update.",
                  "Belum ada keadaan tersinkron lagi. Jalankan Sinkronkan Sekarang pada peranti ini untuk menghantar "
                  "kemas kini pertama."));
        return box;
    }
    // Only the revision is certain to be there. A summary with revision 7 and nothing else gives
    // the heading and the single line "Revision: 7".
    if (summary->deviceLabel) line(syncText(malay, "Device: ", "Peranti: ") + *summary->deviceLabel);
    line(syncText(malay, "Revision: ", "Semakan: ") + QString::number(summary->revision));
    if (summary->uploadedAt) line(syncText(malay, "Uploaded: ", "Dimuat naik: ") + formatSyncTimestamp(summary->uploadedAt, malay));
    if (summary->snapshotSizeBytes) {
        line(syncText(malay, "Snapshot size: ", "Saiz salinan: ") + StorageInfo::formatBytes(*summary->snapshotSizeBytes));
    }
    return box;
}

}  // namespace

// Most texts are left empty here because they depend on the language, which comes with showState.
OnlineSyncCard::OnlineSyncCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnlineSyncCard"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 8);
    column->setSpacing(10);

    auto* headingRow = new QHBoxLayout;
    heading_ = syncCardHeading(content);
    // Keeps the heading on one line beside the chip.
    heading_->setWordWrap(false);
    chip_ = new SyncStatusChip(content);
    headingRow->addWidget(heading_);
    headingRow->addWidget(chip_);
    headingRow->addStretch(1);
    column->addLayout(headingRow);
    intro_ = syncCardText(false, content);
    column->addWidget(intro_);

    switch_ = new SwitchButton(QString(), content);
    switch_->setObjectName(QStringLiteral("OnlineSyncAutomaticSwitch"));
    switch_->setCheckable(true);
    column->addWidget(switch_);
    switchSubtitle_ = syncCardText(true, content);
    switchSubtitle_->setContentsMargins(4, 0, 0, 0);
    column->addWidget(switchSubtitle_);
    statusMessage_ = settingsCardText(12, true, content);
    column->addWidget(statusMessage_);

    // The loading row and the error stand in for the server status while there is no value to
    // show. The error after them is a different one: it comes from the automatic sync state and
    // can appear along with a status.
    statusLoading_ = new SyncLoadingRow(content);
    column->addWidget(statusLoading_);
    statusError_ = new SyncInlineErrorMessage(content);
    column->addWidget(statusError_);
    // Holds nothing but widgets made by showServerStatus, so clearing its layout cannot delete a
    // fixed widget. A permanent widget must not be put in here.
    statusValue_ = new QWidget(content);
    statusValueLayout_ = new QVBoxLayout(statusValue_);
    statusValueLayout_->setContentsMargins(0, 0, 0, 0);
    statusValueLayout_->setSpacing(8);
    column->addWidget(statusValue_);
    lastError_ = new SyncInlineErrorMessage(content);
    lastError_->setObjectName(QStringLiteral("OnlineSyncLastError"));
    column->addWidget(lastError_);

    activityHeading_ = boldText(QString(), content);
    column->addWidget(activityHeading_);
    // Kept apart for the same reason: showActivity deletes all that this layout holds.
    activityRows_ = new QWidget(content);
    activityRowsLayout_ = new QVBoxLayout(activityRows_);
    activityRowsLayout_->setContentsMargins(0, 0, 0, 0);
    activityRowsLayout_->setSpacing(6);
    column->addWidget(activityRows_);
    noActivity_ = syncCardText(true, content);
    column->addWidget(noActivity_);
    clearActivity_ = new QPushButton(content);
    clearActivity_->setObjectName(QStringLiteral("OnlineSyncClearActivity"));
    applyButtonRole(*clearActivity_, ButtonRole::text);
    column->addWidget(clearActivity_, 0, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    syncNow_ = new QPushButton(content);
    syncNow_->setObjectName(QStringLiteral("OnlineSyncNow"));
    applyButtonRole(*syncNow_, ButtonRole::filled);
    refresh_ = new QPushButton(content);
    refresh_->setObjectName(QStringLiteral("OnlineSyncRefresh"));
    applyButtonRole(*refresh_, ButtonRole::outlined);
    buttons->addWidget(syncNow_);
    buttons->addWidget(refresh_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Enter presses the focused button, as Space does.
    for (QPushButton* button : {clearActivity_, syncNow_, refresh_}) button->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content));

    // Listens to clicked, which setChecked does not emit, so showing a stored setting is not
    // reported as a user's change. The press has already flipped the switch on screen; the next
    // showState sets it to the stored value, whichever that is.
    connect(switch_, &SwitchButton::clicked, this, [this](bool checked) { Q_EMIT automaticSyncToggled(checked); });
    connect(syncNow_, &QPushButton::clicked, this, &OnlineSyncCard::syncNowRequested);
    connect(refresh_, &QPushButton::clicked, this, &OnlineSyncCard::refreshRequested);
    connect(clearActivity_, &QPushButton::clicked, this, &OnlineSyncCard::clearActivityRequested);
}

// Can be called at any time and as often as needed, as it sets every part again and relies on
// nothing from the call before.
void OnlineSyncCard::showState(const SyncSettingsPageState& state, bool malay) {
    const AutomaticOnlineSyncState& sync = state.automaticSync;
    heading_->setText(syncText(malay, "Online Sync", "Sinkronisasi Dalam Talian"));
    chip_->setChip(sync.automaticSyncEnabled ? syncText(malay, "Enabled", "Diaktifkan") : syncText(malay, "Disabled", "Dinyahaktifkan"),
                sync.automaticSyncEnabled);
    intro_->setText(syncText(malay,
                         "Keep this enabled so the device quietly checks for cloud changes on app open, resume, and "
                         "after teaching-data updates.",
                         "Biarkan tetapan ini dihidupkan supaya peranti menyemak perubahan awan secara senyap semasa "
                         "aplikasi dibuka, disambung semula, dan selepas perubahan data pengajaran."));
    switch_->setText(syncText(malay, "Automatic sync on this device", "Sinkron automatik pada peranti ini"));
    switch_->setChecked(sync.automaticSyncEnabled);
    // Whether the switch may be pressed is a separate question from whether it is on, so a
    // disabled switch still shows the setting.
    switch_->setEnabled(state.automaticSwitchEnabled());
    switchSubtitle_->setText(
        sync.automaticSyncEnabled
            ? syncText(malay, "Automatic sync runs on app open, resume, and after teaching-data changes on this device.",
                   "Sinkron automatik berjalan semasa aplikasi dibuka, disambung semula, dan selepas perubahan data "
                   "pengajaran pada peranti ini.")
            : syncText(malay,
                   "Automatic sync is paused on this device. Local teaching-data changes will stay queued until you "
                   "resume it.",
                   "Sinkron automatik dijeda pada peranti ini. Perubahan data pengajaran tempatan akan kekal beratur "
                   "sehingga anda menyambung semulanya."));
    // The label is hidden when there is no message, so it leaves no empty line in the column.
    const std::optional<QString> message = buildAutomaticOnlineSyncStatusMessage(sync, malay);
    statusMessage_->setText(message.value_or(QString()));
    statusMessage_->setVisible(message.has_value());

    showServerStatus(state, malay);
    lastError_->setText(sync.lastErrorMessage.value_or(QString()));
    lastError_->setVisible(sync.lastErrorMessage.has_value());
    showActivity(state, malay);

    syncNow_->setText(syncText(malay, "Sync now", "Sinkron sekarang"));
    const ColorScheme& scheme = installedColorScheme();
    // The icon tells whether a cycle is running, while syncNowEnabled decides whether the button
    // can be pressed. The colour is the one that goes on the filled button.
    syncNow_->setIcon(materialIcon(state.onlineCycleRunning() ? u"hourglass_top" : u"cloud_upload", scheme.onPrimary));
    syncNow_->setEnabled(state.syncNowEnabled());
    refresh_->setText(syncText(malay, "Refresh Status", "Segarkan Status"));
    refresh_->setEnabled(state.refreshEnabled());
}

// Tells apart three cases: no value loaded yet, a loaded value that is none, and a loaded status.
// Only the last fills the container.
void OnlineSyncCard::showServerStatus(const SyncSettingsPageState& state, bool malay) {
    const SyncSettingsStatusView& status = state.status;
    statusLoading_->setText(syncText(malay, "Loading Online Sync status...", "Memuatkan status Sinkronisasi Dalam Talian..."));
    // Shown only when there is nothing older to display. During a refresh with a value at hand the
    // value stays and no loading row appears.
    statusLoading_->setVisible(status.loading && !status.hasValue);
    // A failure with an older value is not shown here; the cached note further down covers it.
    statusError_->setVisible(!status.hasValue && status.errorMessage.has_value());
    if (status.errorMessage) {
        // The second argument is the text in the user's language to fall back on.
        statusError_->setText(userFacingErrorMessage(
            AnyError(*status.errorMessage), syncText(malay, "Unable to load Online Sync status right now.",
                                                 "Tidak dapat memuatkan status Sinkronisasi Dalam Talian sekarang.")));
    }
    // Must come before the return below, or the pills and texts of an earlier status would stay in
    // the container.
    clearLayout(*statusValueLayout_);
    // A status of none (signed out as the server sees it) shows nothing at all.
    statusValue_->setVisible(status.hasValue && status.value.has_value());
    // Two checks, because hasValue says that a load has finished while the value itself may still
    // be none.
    if (!status.hasValue || !status.value) return;
    const OnlineSyncStatus& value = *status.value;
    const AutomaticOnlineSyncState& sync = state.automaticSync;
    // The pills mix two sources: upload and pull times come from the server status, queued changes
    // and the last automatic sync from this device's own state.
    auto* pills = new QWidget(statusValue_);
    auto* flow = new FlowLayout(pills, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    if (value.lastPushAt) flow->addWidget(new SyncInfoPill(syncText(malay, "Last upload ", "Muat naik terakhir ") + formatSyncTimestamp(value.lastPushAt, malay), pills));
    if (value.lastPullAt) flow->addWidget(new SyncInfoPill(syncText(malay, "Last pull ", "Tarikan terakhir ") + formatSyncTimestamp(value.lastPullAt, malay), pills));
    if (sync.pendingLocalChanges) {
        flow->addWidget(new SyncInfoPill(syncText(malay, "Local teaching-data changes are queued for the next cloud sync.",
                                              "Perubahan data pengajaran tempatan sedang beratur untuk sinkron awan seterusnya."),
                                         pills));
    }
    if (sync.lastSuccessfulSyncAt) {
        flow->addWidget(new SyncInfoPill(syncText(malay, "Last automatic sync ", "Sinkron automatik terakhir ") +
                                             formatSyncTimestamp(sync.lastSuccessfulSyncAt, malay),
                                         pills));
    }
    // With no pills the widget is deleted at once. It already has a parent, so if it were only
    // left out of the layout, clearLayout would not find it and one more would stay behind on each
    // call.
    if (flow->count() > 0) statusValueLayout_->addWidget(pills); else delete pills;
    auto* description = syncCardText(true, statusValue_);
    description->setText(syncText(malay, "Grades, attendance and notes stay aligned across your signed-in devices.",
                              "Gred, kehadiran dan catatan kekal selaras merentas peranti anda yang telah log masuk."));
    statusValueLayout_->addWidget(description);
    // Tells the user that the values above are older than the latest attempt to refresh.
    if (status.cachedAfterFailure) {
        auto* cached = syncCardText(true, statusValue_);
        cached->setObjectName(QStringLiteral("OnlineSyncCachedNote"));
        cached->setText(syncText(malay, "Showing the last cached Online Sync status because the latest refresh failed.",
                             "Memaparkan status Sinkronisasi Dalam Talian yang disimpan kerana muat semula terkini gagal."));
        statusValueLayout_->addWidget(cached);
    }
    // The status is certain to be present here, so what the box may lack is only a synced state
    // within it.
    statusValueLayout_->addWidget(latestSyncedStateBox(value, malay, statusValue_));
}

// The heading stays in either case. Below it come the rows and the clear button, or the text that
// there is no activity.
void OnlineSyncCard::showActivity(const SyncSettingsPageState& state, bool malay) {
    const auto& entries = state.automaticSync.recentActivity;
    activityHeading_->setText(syncText(malay, "Recent activity", "Aktiviti terkini"));
    clearLayout(*activityRowsLayout_);
    const ColorScheme& scheme = installedColorScheme();
    // Limits the rows, taken from the front of the list in the order it has. If the limit were 5,
    // a list of 8 would show entries 0 to 4 and a list of 2 would show both.
    const int shown = std::min<int>(kShownActivityEntries, static_cast<int>(entries.size()));
    for (int index = 0; index < shown; ++index) {
        const AutomaticOnlineSyncActivityEntry& entry = entries[static_cast<std::size_t>(index)];
        const AutomaticOnlineSyncActivityLabel label = automaticOnlineSyncActivityLabel(entry, malay);
        auto* row = new QWidget(activityRows_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        auto* icon = new QLabel(row);
        icon->setPixmap(materialIcon(label.iconName, scheme.primary).pixmap(18, 18));
        rowLayout->addWidget(icon, 0, Qt::AlignTop);
        auto* text = syncCardText(false, row);
        // activityTexts finds the row texts by this name, so the two must stay the same. The icon
        // and the time carry no such name and are left out there.
        text->setObjectName(QStringLiteral("OnlineSyncActivityText"));
        text->setText(label.text);
        // The stretch gives the text all spare width and pushes the time to the right edge, where
        // it is kept on one line.
        rowLayout->addWidget(text, 1);
        auto* time = syncCardText(true, row);
        time->setWordWrap(false);
        time->setText(formatSyncTimestamp(entry.createdAt, malay));
        rowLayout->addWidget(time, 0, Qt::AlignTop);
        activityRowsLayout_->addWidget(row);
    }
    activityRows_->setVisible(shown > 0);
    noActivity_->setText(syncText(malay, "No recent automatic sync activity yet.", "Belum ada aktiviti sinkron automatik terkini."));
    // Follows the whole list and not the number of rows shown, as the clear button does, since
    // clearing concerns all entries.
    noActivity_->setVisible(entries.empty());
    clearActivity_->setText(syncText(malay, "Clear activity", "Kosongkan aktiviti"));
    clearActivity_->setVisible(!entries.empty());
}

// Reads the rows on screen, so entries beyond the limit are missing and the result is empty before
// the first showState.
QStringList OnlineSyncCard::activityTexts() const {
    QStringList texts;
    for (const QLabel* label : activityRows_->findChildren<QLabel*>(QStringLiteral("OnlineSyncActivityText"))) texts << label->text();
    return texts;
}

// Gathers the texts of labels only, so the captions of the push buttons are not among them.
QStringList OnlineSyncCard::shownTexts() const {
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show if this card did, so it works before the
        // card is on screen, yet still leaves out labels inside a hidden container. The activity
        // icons have a pixmap and no text, so the second check drops them.
        if (label->isVisibleTo(this) && !label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

}  // namespace sk
