#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <vector>

namespace sk {

// One choice of a sheet (an export's format): an icon in a tinted box, the title (the button's
// text, semi-bold) and a small muted description in a rounded tile, outlined in the primary
// colour and tinted, with a check mark at its end, while it is the chosen one.
class ChoiceTile final : public QAbstractButton {
    Q_OBJECT
public:
    // `iconName`: a Material icon name ("picture_as_pdf").
    explicit ChoiceTile(QString iconName, QWidget* parent = nullptr);

    void setDescription(const QString& description);
    const QString& description() const { return description_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;

    QString iconName_;
    QString description_;
};

// Tiles one under the other, by index in the order given, the chosen one checked. A click or
// Space on a tile, or an arrow key moving from tile to tile, chooses it (also the one already
// chosen); Tab enters the tiles at the chosen one, as it enters a group of radio buttons.
class ChoiceTiles : public QWidget {
    Q_OBJECT
public:
    // One tile per icon name.
    explicit ChoiceTiles(const std::vector<QString>& iconNames, QWidget* parent = nullptr);

    void setSelected(int index);
    ChoiceTile* tileAt(int index) const { return tiles_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(tiles_.size()); }

signals:
    void chosenIndex(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<ChoiceTile*> tiles_;
};

}  // namespace sk
