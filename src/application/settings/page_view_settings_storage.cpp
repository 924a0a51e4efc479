/*
 * Keeps one JSON text per list screen in a box of its own, handing the work to the shared
 * stored-setting helpers. A read goes from the screen's storage key through loadStoredSetting to
 * pageViewSettingsFromJson, and a save takes the reverse path. Replacing the whole set empties the
 * box first, so the box must hold nothing but these settings.
 */
#include "application/settings/page_view_settings_storage.h"

#include "application/settings/stored_json_setting.h"

namespace sk {
namespace {

const QString kPageViewSettingsStorageLog = QStringLiteral("PageViewSettings");

}  // namespace

PageViewSettingsStorage::PageViewSettingsStorage(AppSettingsStore& box) : box_(box) {}

PageViewSettings PageViewSettingsStorage::load(PageViewContext context) const {
    return loadStoredSetting(
        box_, pageViewStorageKey(context), PageViewSettings::defaultFor(context),
        [](const Json& json) -> std::optional<PageViewSettings> {
            // A stored array or number gives none here, so the load is logged and the screen's own
            // default is returned. An object with missing members is accepted.
            if (!json.is_object()) return std::nullopt;
            return pageViewSettingsFromJson(json);
        },
        QStringLiteral("Failed to load page view settings"), kPageViewSettingsStorageLog);
}

std::map<PageViewContext, PageViewSettings> PageViewSettingsStorage::loadAll() const {
    std::map<PageViewContext, PageViewSettings> all;
    for (const PageViewContext context : allPageViewContexts()) {
        const PageViewSettings settings = load(context);
        if (settings != PageViewSettings{}) all.emplace(context, settings);
    }
    return all;
}

void PageViewSettingsStorage::save(PageViewContext context, const PageViewSettings& settings) {
    saveStoredSetting(box_, pageViewStorageKey(context), pageViewSettingsToJson(settings),
                      QStringLiteral("Failed to save page view settings"), kPageViewSettingsStorageLog);
}

Result<Unit, RepositoryError> PageViewSettingsStorage::saveAll(
    const std::map<PageViewContext, PageViewSettings>& settings) {
    // Emptying first drops the entries of screens absent from `settings`, which then load as their
    // defaults.
    const auto cleared = clearAll();
    if (cleared.isFailure()) return cleared;
    for (const auto& [context, each] : settings) save(context, each);
    // Still the success of the clearing: a failed save above is logged by saveStoredSetting but
    // does not change this result.
    return cleared;
}

Result<Unit, RepositoryError> PageViewSettingsStorage::clearAll() { return removeEveryKey(box_); }

}  // namespace sk
