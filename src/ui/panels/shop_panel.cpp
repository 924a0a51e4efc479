/*
 * Fills the shop section's panel from the template catalogue. The catalogue's state is tested
 * before its data is read: loading gives placeholder rows, a failure gives one notice, and both
 * return at once. Otherwise the entries of the professional tier become tiles in catalogue order,
 * and when there are none a notice takes their place. The list header is set only when there are
 * tiles.
 */
#include "application/templates/form_template_service.h"
#include "state/panels/route_encoding.h"
#include "ui/colour/color_palettes.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {
namespace {

const QString kProfessionalShopPath = QStringLiteral("/shop/professional");

// Sets no onTap, so the row only informs.
SecondaryPanelItem disabledNotice(PanelIcon icon, const QString& title, const QString& subtitle = {}) {
    SecondaryPanelItem notice;
    notice.icon = icon;
    notice.title = title;
    notice.subtitle = subtitle;
    return notice;
}

SecondaryPanelItem catalogTile(const ShopCatalogEntry& entry, const PanelNavigation& navigation) {
    SecondaryPanelItem tile;
    tile.icon = PanelIcon::description;
    // A missing code and a blank one end up the same: "  " trims to empty, and the avatar's code
    // is then generated from the title.
    const QString code = entry.code.value_or(QString()).trimmed();
    const QColor own = entry.colorValue ? QColor::fromRgba(static_cast<QRgb>(*entry.colorValue)) : QColor();
    tile.avatar = PanelCodeAvatar{code.isEmpty() ? FormTemplateService::generateFormCode(entry.title) : code,
                                  getConsistentColor(entry.primaryTemplateId, own)};
    tile.title = entry.title;
    // Both tests are needed: the path must be in the professional shop and its focus query must
    // name this entry.
    tile.selected = navigation.path().startsWith(kProfessionalShopPath) &&
                    navigation.location().queryValue(QStringLiteral("focus")) == entry.id;
    // The id is encoded because a raw "&" in it would end the focus value early.
    tile.onTap = navigation.goTo(kProfessionalShopPath + QStringLiteral("?focus=") + encodeQueryComponent(entry.id));
    return tile;
}

}  // namespace

SecondaryPanelContent buildShopPanel(PanelScope& scope) {
    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::shopHeading();
    content.artwork = PanelIcon::storefront;
    const auto& catalog = scope.data.templateCatalog();
    if (catalog.isLoading()) {
        content.items = secondaryPanelLoadingItems(PanelIcon::description, 4);
        return content;
    }
    if (catalog.hasError()) {
        // The catalog's failures are not worded for a teacher: the fallback sentence stands in.
        content.items.push_back(disabledNotice(PanelIcon::error, SecondaryPanelTexts::templatesLoadFailed(),
                                               SecondaryPanelTexts::templatesLoadFailedDetail()));
        return content;
    }
    for (const ShopCatalogEntry& entry : catalog.data())
        if (entry.packTier == kProfessionalPackTier) content.items.push_back(catalogTile(entry, scope.navigation));
    if (content.items.empty()) {
        content.items.push_back(disabledNotice(PanelIcon::inventory, SecondaryPanelTexts::noStarterTemplates()));
        return content;
    }
    // The notices have returned by now, so the items are tiles alone and their number is the
    // number of forms.
    content.listHeader = PanelListHeader{SecondaryPanelTexts::proShop(),
                                         QStringLiteral("%1 forms").arg(content.items.size())};
    return content;
}

}  // namespace sk
