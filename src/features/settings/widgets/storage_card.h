#pragma once

#include "features/settings/widgets/storage_slices.h"
#include "state/providers/kit/async_value.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QBoxLayout;
class QLabel;

namespace sk {

// The ring of the storage chart, 180 by 180: one section per slice from twelve o'clock, 3 degrees
// apart, its whole percent in the middle of the ring. A change of slices grows in over 150 ms.
class StorageDonut final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 180;
    static constexpr std::int64_t kGrowMicros = 150'000;

    explicit StorageDonut(QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
    ~StorageDonut() override;

    void setSlices(std::vector<StorageSlice> slices);
    const std::vector<StorageSlice>& slices() const { return slices_; }
    // How far the ring has grown in, 0..1.
    double grown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StorageSlice> slices_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::int64_t startMicros_ = 0;
};

// The storage card of the data management page: a shimmer while the figures are measured, a
// sentence when they cannot be, "No data stored yet" for nothing at all, otherwise the total, the
// ring and the legend (beside the ring from kStorageChartBesideFromWidth on, under it below).
class StorageCard final : public QWidget {
    Q_OBJECT
public:
    explicit StorageCard(QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());

    void showValue(const AsyncValue<StorageInfo>& value);

    StorageDonut* donut() const { return donut_; }
    QLabel* total() const { return total_; }
    QLabel* message() const { return message_; }
    QWidget* legend() const { return legend_; }
    // Whether the ring stands beside the legend now.
    bool chartBesideLegend() const;
    bool isLoading() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A row of the legend and the colour its dot was drawn in.
    struct LegendRow {
        QWidget* tile = nullptr;
        QLabel* dot = nullptr;
        QLabel* name = nullptr;
        QLabel* figures = nullptr;
        QColor color;
    };
    static LegendRow makeLegendRow(QWidget* parent);
    static void showLegendRow(LegendRow& row, const QString& label, const QString& line, const QColor& color);

    void retranslate();
    void showLegend(const std::vector<StorageSlice>& slices);
    void arrange();

    AsyncValue<StorageInfo> value_ = AsyncValue<StorageInfo>::loading();
    QLabel* heading_;
    QLabel* total_;
    QLabel* message_;
    QWidget* skeleton_;
    QWidget* chartArea_;
    QBoxLayout* chartLayout_;
    StorageDonut* donut_;
    QWidget* legend_;
    std::vector<LegendRow> legendRows_;
};

}  // namespace sk
