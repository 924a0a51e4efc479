#pragma once

#include "ui/filters/record_filter_options.h"

#include <QToolButton>

namespace sk {

// The tonal filter button of a timeline: a dot on it shows while a filter is active, and assistive
// technologies hear "Filter" or "Filter (active)".
class HistoryFilterButton final : public QToolButton {
    Q_OBJECT
public:
    explicit HistoryFilterButton(QWidget* parent = nullptr);

    void setOptions(const RecordFilterOptions& options);
    bool showsBadge() const { return active_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool active_ = false;
};

}  // namespace sk
