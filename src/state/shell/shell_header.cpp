/*
 * Composes the app bar's header from the route's inputs in one pass without keeping state. Back
 * control, title and icon each come from the first source that applies, from the most specific to
 * the section's own. The menu is decided last, since it depends on the back control and the
 * leading button.
 */
#include "state/shell/shell_header.h"

namespace sk {

namespace {

const QString kRecordsPath = QStringLiteral("/records");

std::optional<QString> nonEmpty(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The entity's title once it is known; the fixed title while it loads and when it failed.
std::optional<QString> asyncTitleOf(const ShellHeaderInputs& inputs) {
    // A loaded but empty title doesn't fall back to the fixed one: it gives none, and titleOf()
    // then uses the section's label.
    if (inputs.asyncTitle.hasData()) return nonEmpty(inputs.asyncTitle.data());
    return nonEmpty(inputs.configTitle);
}

QString titleOf(const ShellHeaderInputs& inputs, bool onRecords) {
    if (onRecords && inputs.folderTitle) return *inputs.folderTitle;
    if (inputs.titleQuery) {
        const QString trimmed = inputs.titleQuery->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    if (const auto title = asyncTitleOf(inputs)) return *title;
    return inputs.destinationLabel;
}

}  // namespace

bool isTableSubpage(const QString& path) {
    // Both slashes count: "/forms/table/7/subpage/2" matches, "/forms/table/7/subpage" doesn't.
    return path.startsWith(QLatin1String("/forms/table/")) && path.contains(QLatin1String("/subpage/"));
}

ShellHeader composeShellHeader(const ShellHeaderInputs& inputs, const ShellAppBarAction& openTutorial) {
    const bool onRecords = inputs.path == kRecordsPath;
    const bool folderBack = onRecords && !inputs.folderAtRoot;
    const bool subpage = isTableSubpage(inputs.path);

    ShellHeader header;
    header.showBack = folderBack || inputs.configBackRoute.has_value();
    // Inside a records folder, going up one folder wins over a configured back route, and
    // `backRoute` stays empty.
    if (folderBack) {
        header.back = ShellBackAction::folderUp;
    } else if (inputs.configBackRoute) {
        header.back = ShellBackAction::route;
        header.backRoute = inputs.configBackRoute;
    }
    header.title = titleOf(inputs, onRecords);
    header.icon = inputs.configIcon.value_or(inputs.destinationIcon);
    header.iconAsset = inputs.configIconAsset ? inputs.configIconAsset : inputs.destinationIconAsset;
    // On desktop a back control alone keeps the page icon. An open folder on "/records" has
    // `showBack` true in each layout, but `arrow` is false on desktop and true on tablet and
    // mobile.
    header.arrow = inputs.layout == ShellLayout::desktop ? subpage : subpage || header.showBack;
    if (inputs.actions) {
        header.leading = inputs.actions->leading;
        header.rightButtons = inputs.actions->rightButtons();
    }
    // Appended after the screen's own buttons have been assigned, which would otherwise overwrite
    // it.
    if (inputs.hasTutorial) {
        ShellAppBarButtonConfig tutorial;
        tutorial.type = ShellAppBarButtonType::text;
        tutorial.label = QStringLiteral("Tutorial");
        tutorial.isTonal = true;
        tutorial.onPressed = openTutorial;
        header.rightButtons.push_back(tutorial);
    }
    // The page icon can open the drawer only where neither a back control nor a leading button is
    // present.
    header.menu = inputs.layout == ShellLayout::mobile && !header.showBack && !header.leading;
    return header;
}

}  // namespace sk
