#include "app/started_program_fixture.h"
#include "application/archive/archive_package_codec.h"
#include "application/groups/group_service.h"
#include "features/groups/group_detail_parts.h"
#include "features/groups/group_detail_screen.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace group_package_road_test {
namespace {

// A shared list saved for a colleague and shared, in the program as main() starts it, in
// English and Malay, light and dark: the group's page is opened, "Export" is chosen from its menu
// by keys and the package saved through the save dialog, then the share button is pressed from
// the keyboard and the share dialog answered. With SK_ROAD_SHOTS naming a folder, the window is
// saved there at each step.
class GroupPackageRoadTest : public test::StartedProgramFixture {};

TEST_F(GroupPackageRoadTest, AGroupIsSavedAndSharedAsAPackageInBothLanguagesAndLooks) {
    CreateGroupInput input;
    input.name = QStringLiteral("Kelab dan Persatuan");
    input.code = QStringLiteral("KP");
    input.description = QStringLiteral("Every club a pupil may join this year.");
    input.items = {"Kelab Sains", "Persatuan Bahasa Melayu", "Kelab Catur", "Pengakap"};
    const auto group = container().read(groupServiceProvider).createGroup(input);
    ASSERT_TRUE(group.isSuccess());
    const QString id = group.value().id;

    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        shown.window.resize(1180, 820);
        reachHome(shown);
        for (const test::RoadLook& look : test::kRoadLooks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            shown.router.go("/groups/" + id);
            GroupDetailScreen* screen = nullptr;
            EXPECT_TRUE(spinUntil([&] {
                screen = StartedProgramFixture::shown<GroupDetailScreen>(shown);
                return screen && screen->shown() == GroupDetailScreen::Shown::group;
            }));
            if (!screen) return 1;
            QApplication::setActiveWindow(&shown.window);
            shoot(shown.window, (std::string("group_page_") + look.name).c_str());

            // What an earlier look announced is gone first, as its banner goes by itself.
            auto& notices = container().read(appNotificationHostControllerProvider);
            if (notices.state().active) notices.dismiss(notices.state().active->id);
            EXPECT_TRUE(spinUntil([&] { return notice().isEmpty(); }));
            // "Export", the menu's first entry, from the keyboard.
            const QString target = path((std::string("Kelab ") + look.name + ".zip").c_str());
            desktop.answerSaveFile(target);
            QApplication::setActiveWindow(&shown.window);
            screen->menu()->trigger()->setFocus();
            QTest::keyClick(screen->menu()->trigger(), Qt::Key_Space);
            EXPECT_TRUE(spinUntil([&] { return screen->menu()->popover().isVisible(); }));
            shoot(shown.window, (std::string("group_menu_") + look.name).c_str());
            QTest::keyClick(&screen->menu()->list(), Qt::Key_Return);
            EXPECT_TRUE(spinUntil([&] { return !notice().isEmpty(); }));
            shoot(shown.window, (std::string("group_exported_") + look.name).c_str());
            EXPECT_EQ(notice(), look.locale == AppLocale::english ? "|Export Successful" : "|Eksport Berjaya");
            QFile saved(path((std::string("Kelab ") + look.name + ".kgrp").c_str()));
            EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
            const auto decoded = ArchivePackageCodec::decode(saved.readAll());
            EXPECT_TRUE(decoded.isSuccess());
            EXPECT_EQ(desktop.asked().back().title, "Save Groups Archive");

            // The share button, from the keyboard; the share dialog offers the folder.
            QToolButton* share = screen->summary()->shareButton();
            desktop.answerModal([&](QDialog& dialog) {
                dialog.show();
                QApplication::processEvents();
                shoot(dialog, (std::string("group_share_dialog_") + look.name).c_str());
                return int(ShareFileDialog::openFolder);
            });
            share->setFocus();
            QTest::keyClick(share, Qt::Key_Space);
            EXPECT_TRUE(spinUntil([&] { return share->isEnabled() && !opened.isEmpty(); }));
            opened.clear();
        }
        return 0;
    });
}

}  // namespace
}  // namespace group_package_road_test
}  // namespace sk
