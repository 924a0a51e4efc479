#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/document_read.h"
#include "domain/entities/app_state/home_dashboard_state.h"

#include <QString>

#include <optional>

namespace sk {

// The settings key of the stored home dashboard document.
inline const QString kHomeDashboardStateKey = QStringLiteral("home_dashboard_state");

// The document, every key always written: "images" ({"sha256", "displayName", "mimeType",
// "thumbnailSha256" (null when unset), "isActive", "createdAt", "updatedAt"} each),
// "todoNotes" ({"id", "text", "isCompleted", "createdAt", "updatedAt"} each) and "updatedAt".
// Times in UTC.
Json homeDashboardStateToJson(const HomeDashboardState& state);

// Reads the document and normalises it. Lists that are no arrays read as empty and elements
// that are no objects are skipped; missing or unparseable times read as `readTime`, a missing
// display name and media type as "Untitled image" and "image/jpeg". Fails with the first value
// that is neither null nor of its kind (text for ids, texts, hashes and times; boolean for
// "isCompleted" and "isActive").
Result<HomeDashboardState, JsonError> homeDashboardStateFromJson(const Json& json,
                                                                         Timestamp readTime);

// Reads stored settings text entry by entry: a value of a wrong kind takes its default and
// marks the read damaged, and its note or image is kept, so one bad value never costs the
// teacher the other notes and images.
SettingsDocumentRead<HomeDashboardState> readHomeDashboardStateDocument(
    const std::optional<QString>& storedText, Timestamp readTime);

}  // namespace sk
