#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"
#include "state/records/record_path_segments.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

class SavedRecordDetailSources;

// Which page a saved record's route shows.
enum class SavedRecordDetailLook {
    loading,   // the stream has not answered yet: the skeleton
    error,     // the stream failed: "Error loading record"
    notFound,  // the record never showed here: "Record not found"
    content,   // the record
    leaving,   // the record went while shown: an empty page until the redirect
};

struct SavedRecordDetailState {
    SavedRecordDetailLook look = SavedRecordDetailLook::loading;
    std::optional<SavedRecord> record;  // while the look is content
    // The path bar, from "Records" to the record's file name.
    std::vector<RecordPathSegment> pathSegments;
    // Whether the record passes the checks of a fill of its snapshot: only the floating Export
    // button asks it.
    bool pdfReady = false;
    bool drawerOpen = false;
    bool previewOpen = false;

    bool operator==(const SavedRecordDetailState&) const = default;
};

// The decisions of a saved record's page: the look its stream gives, the one redirect to
// "/records" when the record goes while shown, the path bar and where its steps lead, the
// readiness of the record for its PDF (worked out again only when the record, the transit tables,
// the classes or a group of its fields change), and whether the details drawer and the PDF preview
// are open. Main thread only; `sources` outlives the controller.
class SavedRecordDetailController final : public QObject {
    Q_OBJECT
public:
    SavedRecordDetailController(SavedRecordDetailSources& sources, std::function<void(const QString& route)> navigate,
                                QObject* parent = nullptr);

    const SavedRecordDetailState& state() const { return state_; }
    const QString& recordId() const;
    // "/records/<id>": the page's key in the app bar registry.
    QString routePath() const;
    // Every transit table, archived ones too (none while they load).
    std::vector<TransitTable> transitTables() const;

    // "Go Back" of the error and not-found pages.
    void goBack();
    // Where the page's actions lead.
    void navigate(const QString& route) { navigate_(route); }
    // A step of the path bar: the records browser opens at its folder. The last step does nothing.
    void openPathSegment(std::size_t index);
    void setDrawerOpen(bool open);
    void toggleDrawer() { setDrawerOpen(!state_.drawerOpen); }
    void setPreviewOpen(bool open);

signals:
    // state() changed.
    void changed();

private:
    void refresh();
    void setState(SavedRecordDetailState next);

    SavedRecordDetailSources& sources_;
    std::function<void(const QString& route)> navigate_;
    SavedRecordDetailState state_;
    bool hasLoadedRecord_ = false;
    bool redirectScheduled_ = false;
};

}  // namespace sk
