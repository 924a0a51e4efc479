#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace sk {

// The square a star choice shows as in the settings: `edge` wide and high, corners of 12, a 2 px
// border in the option's outline colour (the theme's outline-variant colour without one), on the
// low surface container colour, with the option's icon (`iconSize`) or its text symbol, bold, at
// starChoicePreviewFontSize with `fontScale`.
class StarChoicePreviewBox final : public QWidget {
    Q_OBJECT
public:
    StarChoicePreviewBox(int edge, double iconSize, double fontScale, QWidget* parent = nullptr);

    void setOption(const QString& symbol, std::optional<QColor> outline);
    const QString& symbol() const { return symbol_; }
    // The text size its symbol is drawn at.
    double symbolFontSize() const;

    QSize sizeHint() const override { return {edge_, edge_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int edge_;
    double iconSize_;
    double fontScale_;
    QString symbol_;
    std::optional<QColor> outline_;
};

}  // namespace sk
