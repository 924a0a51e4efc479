/*
 * Keeps a map of settings by screen, where the two setters read a screen's settings, change one
 * field and pass the whole to updateSettings(). That publishes the new map, then queues a task
 * that stores the one screen and queues a document of all held screens. The constructor's load
 * runs first in that queue and fills in the other screens.
 */
#include "state/settings/page_view_settings_notifier.h"

#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"

namespace sk {
namespace {

const QString kPageViewSettingsNotifierLog = QStringLiteral("PageViewSettings");
const QString kPageViewSettingsDocumentKind = QStringLiteral("page_view_settings");

}  // namespace

PageViewSettingsNotifier::PageViewSettingsNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox,
                                                   const Clock& clock)
    : storage_(box), outbox_(outbox), clock_(clock) {
    writes_.enqueueNow([this] {
        State loaded;
        for (const PageViewContext context : allPageViewContexts()) loaded[context] = storage_.load(context);
        // A change made before this task runs has its save still waiting behind it, so storage
        // returned the old value. Laying the state over the loaded map keeps the newer one.
        for (const auto& [context, settings] : state_) loaded[context] = settings;
        setState(std::move(loaded));
        log(QStringLiteral("Loaded all page view settings"), kPageViewSettingsNotifierLog);
    });
}

PageViewSettings PageViewSettingsNotifier::getSettings(PageViewContext context) const {
    const auto found = state_.find(context);
    // Looks up without inserting, so asking for a screen's default does not add it to the state or
    // the document.
    return found == state_.end() ? PageViewSettings::defaultFor(context) : found->second;
}

void PageViewSettingsNotifier::setSortOption(PageViewContext context, PageSortOption option) {
    // Starts from the current settings so that the search text is kept; setSearchQuery() keeps the
    // sort option in the same way.
    PageViewSettings settings = getSettings(context);
    settings.sortOption = option;
    updateSettings(context, settings);
}

void PageViewSettingsNotifier::setSearchQuery(PageViewContext context, const QString& searchQuery) {
    PageViewSettings settings = getSettings(context);
    settings.searchQuery = searchQuery;
    updateSettings(context, settings);
}

void PageViewSettingsNotifier::updateSettings(PageViewContext context, const PageViewSettings& settings) {
    State next = state_;
    next[context] = settings;
    setState(std::move(next));
    // Captures this change's settings, so typing "a" then "ab" queues two saves that end with
    // "ab". The document reads the state and may hold "ab" both times.
    writes_.enqueueNow([this, context, settings] {
        storage_.save(context, settings);
        queueDocument();
    });
}

void PageViewSettingsNotifier::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void PageViewSettingsNotifier::queueDocument() {
    Json settings = Json::object();
    for (const auto& [context, contextSettings] : state_)
        settings[pageViewStorageKey(context).toStdString()] = pageViewSettingsToJson(contextSettings);
    enqueueSettingsDocument(outbox_, clock_, kSettingsDocumentEntityId, kPageViewSettingsDocumentKind, Json{{"settings", settings}},
                            kPageViewSettingsNotifierLog);
}

}  // namespace sk
