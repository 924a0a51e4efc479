#pragma once

#include "domain/entities/group.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace sk {

class AppAnchorMenuButton;
class AppNotificationHostController;
class AppRouter;
class DesktopSeam;
class EmptyState;
class GroupCardList;
class GroupPackageController;
class GroupService;
class GroupSummaryCard;
class PanelSources;
class SectionArchiveService;

// What a group's page reads, writes and asks through; all outlive it.
struct GroupDetailScreenSeams {
    GroupService& groups;
    SectionArchiveService& packages;  // the group's package, saved or shared
    DesktopSeam& desktop;
    AppNotificationHostController& notifications;
    AppRouter& router;
    AnimationSeams animation = AnimationSeams::system();
};

// "/groups/<id>": one group's summary card, then the tabs "Items" (its items in order) and
// "Usage" (the form fields that take their choices from it, each leading to its form) with the
// menu: export the group's package, copy the items as text, edit, pin, activate, archive or
// restore, delete (warning of the fields that use it); the summary's share button shares the
// package. It follows the group through `sources`; a group that goes away while it is
// shown sends the page to "/groups", once, and an id that never named a group shows "Group not
// found" with "All Groups". While the package is being saved (or shared), "Export" (or the share
// button) is disabled.
class GroupDetailScreen final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, notFound, group, gone };

    GroupDetailScreen(QString groupId, std::unique_ptr<PanelSources> sources, GroupDetailScreenSeams seams,
                      QWidget* parent = nullptr);
    ~GroupDetailScreen() override;

    Shown shown() const { return shown_; }
    QWidget* currentState() const;
    GroupSummaryCard* summary() const { return summary_; }
    QTabBar* tabs() const { return tabs_; }
    AppAnchorMenuButton* menu() const { return menu_; }
    GroupCardList* itemsList() const { return items_; }
    GroupCardList* usageList() const { return usage_; }
    QWidget* currentTab() const;
    EmptyState* notFound() const { return notFound_; }

    // The menu's actions by their values: "export", "copy-text", "edit", "pin", "unpin",
    // "activate", "deactivate", "archive", "restore", "delete".
    void runMenuAction(const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildGroupPage();
    void buildEmptyStates();
    void rebuild();
    void showGroup();
    void showMenu();
    void copyItemsAsText();
    void showPackageState();
    void showPackageNotice(bool success, const QString& text);
    void setFlag(bool pinnedFlag, bool value);
    void setArchived(bool archive);
    void deleteGroup();
    void redirectToGroups();

    QString groupId_;
    std::unique_ptr<PanelSources> sources_;
    GroupDetailScreenSeams seams_;
    GroupPackageController* packages_;
    std::optional<Group> group_;
    QStringList linkIds_;
    std::vector<GroupUsage> usages_;
    bool usagesLoading_ = true;
    bool groupSeen_ = false;
    bool redirecting_ = false;
    Shown shown_ = Shown::loading;

    QStackedWidget* states_;
    QWidget* loading_;
    EmptyState* error_ = nullptr;
    EmptyState* notFound_ = nullptr;
    QWidget* gone_;
    QWidget* page_;
    GroupSummaryCard* summary_;
    QTabBar* tabs_;
    AppAnchorMenuButton* menu_;
    QStackedWidget* tabViews_;
    QStackedWidget* itemsTab_;
    GroupCardList* items_;
    EmptyState* noItems_ = nullptr;
    QStackedWidget* usageTab_;
    QWidget* usageLoading_;
    GroupCardList* usage_;
    EmptyState* noUsage_ = nullptr;
};

}  // namespace sk
