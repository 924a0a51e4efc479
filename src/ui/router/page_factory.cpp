#include "ui/router/page_factory.h"

#include "ui/router/placeholder_page.h"

namespace sk {

void PageFactory::add(const QString& screen, Maker maker) { makers_.insert(screen, std::move(maker)); }

QWidget* PageFactory::make(const RoutePage& page) const {
    const auto maker = makers_.constFind(page.name);
    if (maker != makers_.constEnd()) return (*maker)(page);
    return new PlaceholderPage(page);
}

}  // namespace sk
