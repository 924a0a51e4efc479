#include "domain/text/title_format.h"
#include "state/lists/class_group_order.h"
#include "state/lists/group_order.h"
#include "state/panels/panel_list_order.h"
#include "state/panels/panel_path_match.h"
#include "state/settings/list_order.h"
#include "ui/colour/class_display_color.h"
#include "ui/colour/color_palettes.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {
namespace {

// The fixed parts both panels share, and where their live list goes.
struct ListPanelLook {
    QString basePath;
    QString title;
    PanelIcon artwork;
    PanelIcon itemIcon;
    QString primaryLabel;
    QString primaryAsset;
    QString createLabel;
    QString failedText;
    QString emptyText;
};

// The list's own order, the one its full screen shows.
template <class T>
using ListOrder = std::vector<T> (*)(const std::vector<T>&, const QStringList&, PageSortOption);

template <class T>
SecondaryPanelContent listPanel(PanelScope& scope, const ListPanelLook& look, const AsyncValue<std::vector<T>>& live,
                                std::size_t archivedCount, const QString& listKey, PageViewContext context,
                                ListOrder<T> order, const std::function<SecondaryPanelItem(const T&)>& tileOf) {
    const PanelNavigation& navigation = scope.navigation;
    SecondaryPanelContent content;
    content.title = look.title;
    content.artwork = look.artwork;
    SecondaryPanelItem primary;
    primary.icon = PanelIcon::list;
    primary.iconAsset = look.primaryAsset;
    primary.title = look.primaryLabel;
    primary.selected = panelPathSelects(navigation.path(), look.basePath, PanelPathMatch::equals);
    primary.onTap = navigation.goTo(look.basePath);
    content.primaryTile = primary;
    content.actionButton = PanelButton{look.createLabel, PanelIcon::add, navigation.goTo(look.basePath + "/new")};

    if (live.isLoading()) {
        content.items = secondaryPanelLoadingItems(look.itemIcon);
    } else if (live.hasError()) {
        content.note = PanelListNote{look.failedText, true};
    } else if (live.data().empty()) {
        content.note = PanelListNote{look.emptyText, false};
    } else {
        const QStringList& stored = scope.data.listOrder(listKey);
        const PageViewSettings& view = scope.data.pageViewSettings(context);
        const std::vector<T> shown = firstPanelItems(applySecondaryMetadataOrder(
            order(live.data(), stored, view.sortOption), [](const T& item) { return item.isPinned; },
            [](const T& item) { return !item.isActive; }));
        for (const T& item : shown) {
            SecondaryPanelItem tile = tileOf(item);
            tile.icon = look.itemIcon;
            tile.pinned = item.isPinned;
            tile.inactive = !item.isActive;
            const QString path = panelItemPath(look.basePath, item.id);
            tile.selected = panelPathSelects(navigation.path(), path, PanelPathMatch::within);
            tile.onTap = navigation.goTo(path);
            content.items.push_back(std::move(tile));
        }
    }
    content.quickLinks.push_back(archivedQuickLink(navigation, look.basePath, static_cast<std::int64_t>(archivedCount)));
    content.footer = importExportRow(navigation, look.basePath, live.hasData() && panelExportEnabled(live.data().size()));
    return content;
}

template <class T>
std::size_t countOf(const AsyncValue<std::vector<T>>& list) {
    return list.hasData() ? list.data().size() : 0;
}


}  // namespace

SecondaryPanelContent buildClassesPanel(PanelScope& scope) {
    const ListPanelLook look{QStringLiteral("/classes"),
                             SecondaryPanelTexts::classesHeading(),
                             PanelIcon::groups,
                             PanelIcon::classes,
                             SecondaryPanelTexts::allClasses(),
                             QStringLiteral("assets/images/icons/icons8-Classes-All Classes.svg"),
                             SecondaryPanelTexts::createClass(),
                             SecondaryPanelTexts::classesLoadFailed(),
                             SecondaryPanelTexts::classesEmpty()};
    const auto& live = scope.data.classGroups();
    const auto& archived = scope.data.archivedClassGroups();
    return listPanel<ClassGroup>(scope, look, live, countOf(archived), kClassesListKey, PageViewContext::classesHome,
                                 orderClassGroups, [&scope](const ClassGroup& group) {
                                     SecondaryPanelItem tile;
                                     const QString code = group.code.value_or(QString()).trimmed();
                                     tile.avatar = PanelCodeAvatar{code.isEmpty() ? group.name : code, classDisplayColor(group)};
                                     tile.title = group.name;
                                     const auto& students = scope.data.studentCount(group.id);
                                     tile.subtitle = SecondaryPanelTexts::studentCount(students.dataOr(0));
                                     return tile;
                                 });
}

SecondaryPanelContent buildGroupsPanel(PanelScope& scope) {
    const ListPanelLook look{QStringLiteral("/groups"),
                             SecondaryPanelTexts::groupsHeading(),
                             PanelIcon::datasetLinked,
                             PanelIcon::datasetLinked,
                             SecondaryPanelTexts::allGroups(),
                             QStringLiteral("assets/images/icons/icons8-Groups-All Groups.svg"),
                             SecondaryPanelTexts::createGroup(),
                             SecondaryPanelTexts::groupsLoadFailed(),
                             SecondaryPanelTexts::groupsEmpty()};
    const auto& live = scope.data.groups();
    const auto& archived = scope.data.archivedGroups();
    return listPanel<Group>(scope, look, live, countOf(archived), kGroupsListKey, PageViewContext::groupsHome,
                            orderGroups, [](const Group& group) {
                                SecondaryPanelItem tile;
                                const QString code = group.code.value_or(QString()).trimmed();
                                const QColor own = group.color ? QColor::fromRgba(static_cast<QRgb>(*group.color)) : QColor();
                                tile.avatar = PanelCodeAvatar{code.isEmpty() ? group.name : code, getConsistentColor(group.id, own)};
                                tile.title = formatGroupTitleWithVersion(group.name, group.version);
                                tile.subtitle = SecondaryPanelTexts::groupEntryCount(group.items.size());
                                return tile;
                            });
}

}  // namespace sk
