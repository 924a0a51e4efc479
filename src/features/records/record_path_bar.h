#pragma once

#include "state/records/record_path_segments.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace sk {

class RecordFolderNotifier;

// The strip above every level of the records browser but the root: the path from "Records" to
// the level shown, steps between small chevrons in one row that scrolls sideways when it is too
// long. Every step but the last is a button (Tab reaches it, Enter or Space presses it) that
// takes the browser to its folder; the last is plain text. A saved record's page shows its own
// path the same way.
class RecordPathBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    // The path of the folder's current level; a step moves the folder.
    explicit RecordPathBar(RecordFolderNotifier& folder, QWidget* parent = nullptr);
    // The path that `segments` gives; a step is reported to `choose` by its position.
    RecordPathBar(std::function<std::vector<RecordPathSegment>()> segments, std::function<void(std::size_t)> choose,
                  QWidget* parent = nullptr);

    // Shows the path as it is now.
    void showPath();
    const std::vector<RecordPathSegment>& segments() const { return segments_; }
    // The steps shown, in order: buttons for those with a target, labels for the last.
    QList<QWidget*> stepWidgets() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::function<std::vector<RecordPathSegment>()> source_;
    std::function<void(std::size_t)> choose_;
    std::vector<RecordPathSegment> segments_;
    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    QList<QWidget*> steps_;
};

}  // namespace sk
