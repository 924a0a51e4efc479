/*
 * Looks up a maker by screen name and turns a missing maker or a throwing one into a substitute
 * widget.
 */
#include "ui/router/page_factory.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"
#include "ui/router/page_build_failure_view.h"
#include "ui/router/placeholder_page.h"

namespace sk {

void PageFactory::add(const QString& screen, Maker maker) { makers_.insert(screen, std::move(maker)); }

QWidget* PageFactory::make(const RoutePage& page) const {
    const auto maker = makers_.constFind(page.name);
    if (maker == makers_.constEnd()) return new PlaceholderPage(page);
    // Catches whatever type the maker throws, so one broken page does not stop the caller from
    // stacking the others.
    try {
        return (*maker)(page);
    } catch (...) {
        log(QStringLiteral("Page ") + page.name + QStringLiteral(" failed to build: ") + currentExceptionText(),
            QStringLiteral("ErrorBoundary"), LogLevel::severe);
        return new PageBuildFailureView;
    }
}

}  // namespace sk
