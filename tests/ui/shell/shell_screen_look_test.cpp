#include "ui/shell/shell_screen.h"

#include "ui/shell/shell_screen_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

namespace sk {
namespace shell_screen_look_test {
namespace {

struct ShellShot {
    const char* name;
    QSize size;
    const char* location;
};

// The three layouts, each on a page that shows what it has: the desktop's panel, the tablet's
// rail with its collapse button, the narrow window's tabs and bottom bar.
constexpr ShellShot kShots[] = {
    {"shell_screen_desktop", {1440, 900}, "/home"},
    {"shell_screen_tablet", {800, 1000}, "/classes"},
    {"shell_screen_mobile", {400, 800}, "/forms"},
};

class ShellScreenLookTest : public test::ShellScreenFixture, public ::testing::WithParamInterface<test::Look> {};

TEST_P(ShellScreenLookTest, EachLayoutLooksAsItsReference) {
    const test::Look look = GetParam();
    test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    for (const ShellShot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        open(shot.size, QString::fromLatin1(shot.location));
        EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), QLatin1String(shot.name), look.dark, look.malay));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellScreenLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace shell_screen_look_test
}  // namespace sk
