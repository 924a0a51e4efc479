#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sk {

// What the shell shows but does not make itself, handed in by whoever builds it.
struct ShellCollaborators {
    // The secondary panel of the section at `branch` (its index in the sections' order); `parent`
    // may be null, the shell places and owns the panel. Each entry of the panel runs `onNavigate`
    // (never empty) after it navigated, so that the tablet's overlay and the narrow window's
    // drawer close. Unset: an empty panel.
    std::function<QWidget*(int branch, std::function<void()> onNavigate, QWidget* parent)> makeSecondaryPanel;
    // Whether the route's path has guides; the app bar then ends with a "Tutorial" button.
    std::function<bool(const QString& path)> hasTutorials;
    // Opens the guides of the route's path beside `anchor` (the shell).
    std::function<void(const QString& path, QWidget* anchor)> openTutorials;
    // Opens the school logo editor over `parent`.
    std::function<void(QWidget* parent)> openSchoolLogo;
};

}  // namespace sk
