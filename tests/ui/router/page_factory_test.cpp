/*
 * Checks that PageFactory gives a widget for a page in both awkward cases: a screen with no maker
 * gets a placeholder, and a maker that throws gets a failure view and a log entry. make() returns
 * a widget without a parent, so each test takes ownership of it.
 */
#include "ui/router/page_factory.h"

#include "support/log_capture.h"
#include "ui/router/page_build_failure_view.h"
#include "ui/router/placeholder_page.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace sk {
namespace page_factory_test {
namespace {

RoutePage pageNamed(const QString& name) { return RoutePage{name, Location::parse("/classes/c1"), {}}; }

TEST(PageFactoryTest, AScreenWithoutAMakerOpensItsPlaceholder) {
    const PageFactory pages;
    const std::unique_ptr<QWidget> made(pages.make(pageNamed("ClassDetailScreen")));
    EXPECT_NE(qobject_cast<PlaceholderPage*>(made.get()), nullptr);
}

TEST(PageFactoryTest, AMakerThatThrowsGivesTheFailureViewAndIsLoggedUnderErrorBoundary) {
    PageFactory pages;
    // The maker is found by the page's name, so this must match the name asked for below.
    pages.add("ClassDetailScreen", [](const RoutePage&) -> QWidget* { throw std::runtime_error("no such class"); });
    // Starts before make(), so that the entry written during the call is captured.
    test::LogCapture logs;
    const std::unique_ptr<QWidget> made(pages.make(pageNamed("ClassDetailScreen")));

    ASSERT_NE(qobject_cast<PageBuildFailureView*>(made.get()), nullptr);
    const auto* text = made->findChild<QLabel*>("PageBuildFailureText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Something went wrong.\nPlease restart the app.");
    EXPECT_EQ(text->alignment(), Qt::AlignCenter);
    const auto failures = logs.withPrefix("Page ClassDetailScreen failed to build: ");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].component, "ErrorBoundary");
    EXPECT_TRUE(failures[0].message.contains("no such class"));

    made->resize(480, 320);
    const QImage shot = made->grab().toImage();
    // A point near the corner, clear of the centred text, so the pixel shows the bare background.
    EXPECT_EQ(shot.pixelColor(4, 4), QColor::fromRgba(0xFFEEEEEE)) << "the light grey box";
}

}  // namespace
}  // namespace page_factory_test
}  // namespace sk
