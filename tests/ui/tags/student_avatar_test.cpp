/*
 * Covers the student avatar from its pure rules for line width, label, colour and loading
 * animation, through the painting function, to the live widget with its taps and accessibility.
 * The widget tests store a picture as a blob, and the shared photo store decodes it by its hash in
 * the background, so an avatar passes from loading to showing. A test must therefore wait for the
 * decoding before it expects a picture. Processing and given bytes are two further inputs that
 * change what the widget shows.
 */
#include "ui/tags/student_avatar.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/students/student_photo_bytes.h"
#include "ui/colour/student_colors.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/tags/student_photos.h"
#include "ui/widgets/manual_animation.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace student_avatar_test {
namespace {

// Leaves out the photo hash, code and colour, so a test starts from the fallbacks and adds the one
// thing it examines.
StudentAvatarLook studentInClass(double radius) {
    StudentAvatarLook look;
    look.studentId = QStringLiteral("1760000000000000_3");
    look.displayName = QStringLiteral("Nur Aisyah binti Hassan");
    look.classScopeId = QStringLiteral("class-4b");
    look.rosterPosition = 3;
    look.radius = radius;
    return look;
}

TEST(StudentAvatar, TheBadgeLineFollowsTheSizeWithinItsBoundsUnlessABorderIsAsked) {
    // The line is 0.16 of the radius, held between 1.75 and 3.25: 16 gives 2.56, 10 would give 1.6
    // and is raised, 25 would give 4 and is cut.
    const std::pair<double, double> cases[] = {{16, 2.56}, {10, 1.75}, {25, 3.25}, {20, 3.2}};
    for (const auto& [radius, width] : cases) EXPECT_DOUBLE_EQ(studentAvatarLineWidth(studentInClass(radius)), width) << radius;
    StudentAvatarLook bordered = studentInClass(16);
    bordered.showBorder = true;
    // 5 lies above the upper bound of 3.25, so this also shows that a border that was asked for is
    // taken as given.
    bordered.borderWidth = 5;
    EXPECT_DOUBLE_EQ(studentAvatarLineWidth(bordered), 5);
}

TEST(StudentAvatar, AStudentWithoutColourOrCodeShowsItsNameInItsGeneratedColour) {
    StudentAvatarLook look = studentInClass(20);
    EXPECT_EQ(studentAvatarLabel(look), look.displayName);
    // The generated colour depends on the class, the name and the roster position, so a change to
    // any of these inputs may change it.
    EXPECT_EQ(studentAvatarColor(look), generateStudentDefaultColor("class-4b", look.displayName, 3));
    look.studentCode = QStringLiteral("   ");
    EXPECT_EQ(studentAvatarLabel(look), look.displayName) << "a blank code counts as none";
    look.studentCode = QStringLiteral(" S07 ");
    EXPECT_EQ(studentAvatarLabel(look), "S07");
    look.color = 0xFF2E7D32;
    EXPECT_EQ(studentAvatarColor(look).rgba(), 0xFF2E7D32u);
}

TEST(StudentAvatar, TheSameStudentAtTheSameSizeAlwaysShowsTheSameLoadingAnimation) {
    std::set<StudentAvatarLoadingAnimation> seen;
    for (int student = 0; student < 40; ++student) {
        StudentAvatarLook look = studentInClass(20);
        look.studentId = QStringLiteral("student-%1").arg(student);
        // Compares with a copy, so the choice must rest on the values in the look and not on which
        // object holds them or on chance.
        EXPECT_EQ(studentAvatarLoadingAnimation(look), studentAvatarLoadingAnimation(StudentAvatarLook(look)));
        seen.insert(studentAvatarLoadingAnimation(look));
    }
    EXPECT_EQ(seen.size(), 4u) << "a class of 40 shows all four";
}

TEST(StudentAvatar, PaintsTheLoadingLookThePhotoOrTheBadge) {
    const StudentAvatarLook look = studentInClass(20);
    QImage photo(60, 30, QImage::Format_RGB32);
    photo.fill(QColor(0, 128, 0));
    const auto painted = [&look](const StudentAvatarPhoto& shown) {
        // A radius of 20 makes a square of 40, which painted at (2, 2) leaves a margin of 2 on all
        // sides and has its centre at (22, 22).
        QImage canvas(44, 44, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        paintStudentAvatar(painter, QPointF(2, 2), look, QPalette(), QFont(), shown, 250);
        return canvas;
    };
    EXPECT_EQ(painted({false, photo}).pixelColor(22, 22), QColor(0, 128, 0)) << "the photo covers the square";
    // The point (22, 6) lies in the upper part of the square, just inside the badge line: that
    // line is 3.2 wide and starts at 2, so it ends at about 5.2. The moment of 250 is the same for
    // each painting, which makes the two loading pictures comparable.
    EXPECT_EQ(painted({true, photo}).pixelColor(22, 6), painted({true, {}}).pixelColor(22, 6))
        << "loading shows no photo";
    EXPECT_NE(painted({true, {}}).pixelColor(22, 6), QColor(Qt::white)) << "the loading look fills its square";
    EXPECT_EQ(painted({}).pixelColor(22, 6), QColor(Qt::white)) << "the badge is transparent inside";
}

// Avatars over the stored photos of a fresh data layer.
class StudentAvatarPhotoTest : public test::ProviderGraphFixture {
protected:
    // Returns the blob's hash, which is the key a look uses to name its photo. The picture is 120
    // by 80, so its size tells it apart from the bytes given directly in a later test.
    QString storePhoto() {
        return container->read(attachmentServiceProvider)
            .storeBlob(test::sunsetPng(120, 80), QStringLiteral("image/png"))
            .value()
            .sha256;
    }
    bool decoded() {
        // One signal need not mean that everything is decoded, so the state is asked again after
        // each wait. The 20 rounds of at most 2 seconds keep a stuck decoding from hanging the
        // test.
        for (int round = 0; round < 20 && photos.isDecoding(); ++round) QSignalSpy(&photos, &StudentPhotos::changed).wait(2000);
        return !photos.isDecoding();
    }

    // The order of these members matters: the photo store is built on the bytes, so they must be
    // constructed before it and destroyed after it.
    StudentPhotoBytes bytes{*container};
    StudentPhotos photos{bytes};
    test::ManualAnimation animation;
};

TEST_F(StudentAvatarPhotoTest, AStoredPhotoLoadsThenShowsAndAnUnreadableOneShowsTheBadge) {
    StudentAvatarLook look = studentInClass(20);
    look.avatarImageSha256 = storePhoto();
    // Asking for a photo is what starts its decoding; the first answer is therefore the loading
    // state, and the same question gives the picture later.
    EXPECT_TRUE(photos.photo(look.avatarImageSha256).loading);
    ASSERT_TRUE(decoded());
    const StudentAvatarPhoto shown = photos.photo(look.avatarImageSha256);
    EXPECT_TRUE(shown.showsPhoto());
    EXPECT_EQ(shown.image.size(), QSize(120, 80));
    // The text has the length of a real SHA-256 in hex, so it is the absence of the blob that is
    // tested, not a malformed key.
    EXPECT_FALSE(photos.photo(QString(64, QChar('a'))).showsPhoto()) << "a hash with no blob";
    EXPECT_FALSE(photos.photo(std::nullopt).loading);
}

TEST_F(StudentAvatarPhotoTest, TapsFollowProcessingLoadingAndTheAskToWait) {
    StudentAvatarLook look = studentInClass(20);
    look.avatarImageSha256 = storePhoto();
    // The two avatars add different amounts, 1 and 10, so the total tells which of them reacted.
    int taps = 0;
    StudentAvatar waiting(look, nullptr, &photos, animation.seams());
    // The last argument asks this avatar to hold back taps until its photo is there; the other one
    // leaves it out and can be pressed while loading.
    waiting.setTapAction([&taps] { ++taps; }, QStringLiteral("Edit student"), true);
    StudentAvatar eager(look, nullptr, &photos, animation.seams());
    eager.setTapAction([&taps] { taps += 10; });
    ASSERT_TRUE(waiting.shownPhoto().loading);
    EXPECT_FALSE(waiting.isTappable()) << "no tap while the photo loads, when so asked";
    QTest::mouseClick(&waiting, Qt::LeftButton);
    QTest::mouseClick(&eager, Qt::LeftButton);
    // 10 means that just the eager avatar acted; 11 would mean the waiting one had reacted too.
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(eager.toolTip(), "Edit avatar");
    ASSERT_TRUE(decoded());
    EXPECT_TRUE(waiting.shownPhoto().showsPhoto());
    EXPECT_EQ(waiting.toolTip(), "Edit student");
    EXPECT_EQ(waiting.accessibleName(), "Edit student");
    EXPECT_EQ(waiting.focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(&waiting, Qt::Key_Space);
    EXPECT_EQ(taps, 11);
    // Processing takes precedence over a photo that is already decoded and also withdraws the tap
    // and its tooltip, so the total stays at 11.
    waiting.setProcessing(true);
    EXPECT_TRUE(waiting.shownPhoto().loading) << "processing shows the loading look over a stored photo";
    QTest::mouseClick(&waiting, Qt::LeftButton);
    EXPECT_EQ(taps, 11);
    EXPECT_TRUE(waiting.toolTip().isEmpty());

    StudentAvatar plain(look, nullptr, &photos, animation.seams());
    EXPECT_FALSE(plain.isTappable()) << "without a tap action";
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
}

TEST_F(StudentAvatarPhotoTest, AnAvatarThatOpensSomethingIsAnnouncedAsAButtonNamedByItsTooltip) {
    int taps = 0;
    StudentAvatar avatar(studentInClass(20), nullptr, &photos, animation.seams());
    // The interface belongs to Qt's accessibility cache and is not deleted here. The same pointer
    // is kept through the test, so its role and actions must follow the widget's state when asked
    // and not be fixed at creation.
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(&avatar);
    ASSERT_NE(announced, nullptr);
    EXPECT_NE(announced->role(), QAccessible::Button) << "without a tap action it is a picture";
    EXPECT_TRUE(announced->actionInterface() == nullptr || announced->actionInterface()->actionNames().isEmpty());

    avatar.setTapAction([&taps] { ++taps; }, QStringLiteral("Open Nur Aisyah binti Hassan"));
    EXPECT_EQ(announced->role(), QAccessible::Button);
    EXPECT_EQ(announced->text(QAccessible::Name), "Open Nur Aisyah binti Hassan");
    ASSERT_NE(announced->actionInterface(), nullptr);
    EXPECT_EQ(announced->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Presses the avatar the way a screen reader would, without a mouse or key event, and must
    // reach the same tap action.
    announced->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);

    avatar.setProcessing(true);
    EXPECT_NE(announced->role(), QAccessible::Button) << "no button while it cannot be pressed";
}

TEST_F(StudentAvatarPhotoTest, GivenBytesShowAsTheyAreAndEmptyOnesFallBackToTheStoredPhoto) {
    StudentAvatarLook look = studentInClass(44);
    look.avatarImageSha256 = storePhoto();
    StudentAvatar avatar(look, nullptr, &photos, animation.seams());
    // Empty bytes count as none given, so they do not hide the stored photo.
    avatar.setAvatarBytes(QByteArray());
    EXPECT_TRUE(avatar.shownPhoto().loading) << "empty bytes: the stored photo, still loading";
    // The spy is attached before the bytes are given, so the signal cannot be missed however soon
    // the decoding ends.
    QSignalSpy decodedBytes(&avatar, &StudentAvatar::givenPhotoDecoded);
    avatar.setAvatarBytes(test::sunsetPng(64, 64));
    EXPECT_FALSE(avatar.shownPhoto().loading) << "given bytes never show the loading look";
    ASSERT_TRUE(decodedBytes.wait(5000));
    // 64 by 64 shows that the given bytes won over the stored picture of 120 by 80.
    EXPECT_EQ(avatar.shownPhoto().image.size(), QSize(64, 64));
}

}  // namespace
}  // namespace student_avatar_test
}  // namespace sk
