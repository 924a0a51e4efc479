#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace sk {

// A pill of the shop's cards and preview: 8 px across and 4 px down inside, the optional Material
// icon at 14 px and 4 px before the label (small, weight 600). Without colours of its own a
// highlighted chip takes the secondary container's, a plain one the highest surface container and
// the on-surface-variant colour.
class ShopChipLabel final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        bool highlighted = false;
        QString icon;  // a Material icon's name; empty: none
        QColor background;
        QColor foreground;
    };

    explicit ShopChipLabel(Options options, QWidget* parent = nullptr);

    const QString& label() const { return options_.label; }
    const Options& options() const { return options_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QColor backgroundColor() const;
    QColor foregroundColor() const;

    Options options_;
};

}  // namespace sk
