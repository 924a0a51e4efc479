#pragma once

#include "state/tutorials/tutorial_drawer_language.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// One text of the guides in both languages, both non-empty.
struct TutorialDrawerText {
    QString english;
    QString malay;

    const QString& in(TutorialDrawerLanguage language) const;
    bool operator==(const TutorialDrawerText&) const = default;
};

// One guide: a question and its steps (at least one), shown numbered from 1.
struct TutorialDrawerItem {
    TutorialDrawerText title;
    std::vector<TutorialDrawerText> points;

    bool operator==(const TutorialDrawerItem&) const = default;
};

// The guides of one route, in the order the drawer lists them.
struct TutorialDrawerConfig {
    std::vector<TutorialDrawerItem> items;

    bool operator==(const TutorialDrawerConfig&) const = default;
};

// The guides of the location path (without its query): only "/home", "/forms", "/classes",
// "/groups", "/records", "/settings/general" and "/account/general" have some, compared exactly;
// every other path, also one below these, gives none. The guides are built in, the same in
// every run.
std::optional<TutorialDrawerConfig> tutorialDrawerConfigForRoute(const QString& routePath);

}  // namespace sk
