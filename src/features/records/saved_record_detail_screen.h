#pragma once

#include "features/records/saved_record_detail_content.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace sk {

class EmptyState;
class SavedRecordDetailController;
class SavedRecordDetailSources;

// What the record's page asks through; all outlive it.
struct SavedRecordDetailScreenSeams {
    SavedRecordDetailContentSeams content;
    std::function<void(const QString& route)> navigate;
};

// "/records/<id>": one saved record, read only. Shows a skeleton while the record loads, "Error
// loading record" or "Record not found" (each with "Go Back" to "/records"), else the record's
// page; the shown record deleted or removed elsewhere sends the page to "/records" once, with an
// empty page meanwhile.
class SavedRecordDetailScreen final : public QWidget {
    Q_OBJECT
public:
    SavedRecordDetailScreen(std::unique_ptr<SavedRecordDetailSources> sources, SavedRecordDetailScreenSeams seams,
                            QWidget* parent = nullptr);
    ~SavedRecordDetailScreen() override;

    SavedRecordDetailController& controller() const { return *controller_; }
    // The record's page once the record has shown, else null.
    SavedRecordDetailContent* content() const { return content_; }
    QWidget* currentView() const;
    EmptyState* emptyState() const { return empty_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void showEmptyState(bool failed);
    QWidget* buildSkeleton();

    std::unique_ptr<SavedRecordDetailSources> sources_;
    SavedRecordDetailScreenSeams seams_;
    std::unique_ptr<SavedRecordDetailController> controller_;
    QStackedWidget* stack_;
    QWidget* skeleton_;
    QWidget* blank_;
    EmptyState* empty_ = nullptr;
    bool emptyFailed_ = false;
    SavedRecordDetailContent* content_ = nullptr;
};

}  // namespace sk
