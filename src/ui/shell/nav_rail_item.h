#pragma once

#include <QAbstractButton>

#include <optional>

namespace sk {

// One section of the navigation rail: its icon over its label, 57 wide; the selected one is
// tinted and framed in the primary colour. The label is also its tooltip and accessible name.
class NavRailItem final : public QAbstractButton {
    Q_OBJECT
public:
    // `glyph` and `selectedGlyph` are Material names; the picture at `asset` stands in for both.
    // The size its section's picture is drawn at (buildIcons8Icon).
    static constexpr int kIconSize = 26;

    NavRailItem(QString glyph, QString selectedGlyph, std::optional<QString> asset, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    QString selectedGlyph_;
    std::optional<QString> asset_;
    bool selected_ = false;
};

}  // namespace sk
