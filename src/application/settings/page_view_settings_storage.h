#pragma once

#include "application/settings/page_view_settings.h"
#include "data/repositories/app_settings_store.h"

#include <map>

namespace sk {

// The view settings of the list screens in their own box ("page_view_settings"), one JSON text
// per screen under its storage key. Bad data and failed writes never reach the caller: they are
// logged under "PageViewSettings" ("Failed to load page view settings: …", "Failed to save page
// view settings: …") and reads fall back to the screen's default. Main thread only.
class PageViewSettingsStorage {
public:
    explicit PageViewSettingsStorage(AppSettingsStore& box);

    // The stored settings, or the screen's default.
    PageViewSettings load(PageViewContext context) const;
    // Each screen whose settings are not the plain default (empty search, by name, as a list), so
    // the two history screens are always there.
    std::map<PageViewContext, PageViewSettings> loadAll() const;
    void save(PageViewContext context, const PageViewSettings& settings);
    // Empties the box, then saves each entry. Fails, writing nothing, only when the box cannot
    // be emptied.
    Result<Unit, RepositoryError> saveAll(const std::map<PageViewContext, PageViewSettings>& settings);
    Result<Unit, RepositoryError> clearAll();

private:
    AppSettingsStore& box_;
};

}  // namespace sk
