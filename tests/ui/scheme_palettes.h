#pragma once

#include <QColor>
#include <QPalette>

namespace sk::test {

// A light and a dark palette with every scheme role set, as a theme fills them, so that views
// can be shown in both without the program's themes.
inline QPalette schemePalette(bool dark) {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(QPalette::All, role, QColor(rgb));
    };
    set(QPalette::Highlight, dark ? 0xA8C7FA : 0x2F5FA7);
    set(QPalette::HighlightedText, dark ? 0x062E6F : 0xFFFFFF);
    set(QPalette::Window, dark ? 0x121316 : 0xF9F9FC);
    set(QPalette::Base, dark ? 0x1B1C1F : 0xFFFFFF);
    set(QPalette::AlternateBase, dark ? 0x292A2D : 0xE8E8EB);
    set(QPalette::Button, dark ? 0x333538 : 0xE2E2E5);
    set(QPalette::WindowText, dark ? 0xE3E2E6 : 0x1A1C1E);
    set(QPalette::Text, dark ? 0xE3E2E6 : 0x1A1C1E);
    set(QPalette::ButtonText, dark ? 0xE3E2E6 : 0x1A1C1E);
    set(QPalette::PlaceholderText, dark ? 0xC4C6D0 : 0x44474E);
    set(QPalette::Mid, dark ? 0x44474E : 0xC4C6D0);
    set(QPalette::Shadow, 0x000000);
    return palette;
}

}  // namespace sk::test
