#pragma once

#include "state/notifications/app_notification_host_controller.h"
#include "state/records/record_folder_notifier.h"
#include "state/shell/online_sync_badge.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/router/router_view.h"
#include "ui/shell/shell_screen.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace sk::test {

// The shell as the program shows it, inside the router's view, over placeholder pages; the
// collaborators are the test's to set before `open`. Over `Base` (a test fixture), so that a test
// can show the shell with the program's own panels over a provider container.
template <class Base>
class ShellScreenFixtureOver : public Base {
protected:
    RouterView& open(QSize size, const QString& location = QStringLiteral("/home")) {
        view = std::make_unique<RouterView>(router, pages, [this](ShellBranchesView* branches) {
            return new ShellScreen({router, actions, folder, syncInputs, schoolLogo, notifications, titles},
                                   collaborators, branches);
        });
        router.go(location);
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return *view;
    }

    void resizeTo(QSize size) {
        view->resize(size);
        QApplication::processEvents();
    }

    ShellScreen& shell() const { return *qobject_cast<ShellScreen*>(view->shellFrame()); }
    template <class Layout>
    Layout& layoutAs() const {
        auto* layout = qobject_cast<Layout*>(shell().currentLayout());
        EXPECT_NE(layout, nullptr);
        return *layout;
    }

    ManualClock clock;
    ManualTimerSource timers{clock};
    AppNotificationHostController notifications{timers};
    ShellAppBarActionsRegistry actions;
    RecordFolderNotifier folder;
    ValueNotifier<OnlineSyncBadgeInputs> syncInputs;
    ValueNotifier<SchoolLogoPicture> schoolLogo;
    AppRouter router{appRouteTable(), {}};
    PageFactory pages;
    ShellHeaderFeed::TitleSource titles;
    ShellCollaborators collaborators;
    std::unique_ptr<RouterView> view;
};

using ShellScreenFixture = ShellScreenFixtureOver<::testing::Test>;

}  // namespace sk::test
