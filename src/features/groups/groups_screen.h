#pragma once

#include "domain/entities/group.h"
#include "ui/dialogs/dependency_impact_content.h"
#include "ui/lists/library_list_frame.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class GroupService;
class PanelSources;

// What the groups screen reads, writes and asks through; all outlive it.
struct GroupsScreenSeams {
    ModularViewSeams view;
    ModularListSeams list;
    GroupService& groups;
    // Drops and follows the groups again (the error state's "Retry").
    std::function<void()> retry;
};

// "/groups": the teacher's live groups in the shared list frame (search, sort, "Edit List", bulk
// selection with "Delete Selected"), ordered by orderGroups and searched by filterGroups, each row
// with its version, description, item count and Link IDs, and "Create Group" (also Ctrl+N)
// leading to "/groups/new". While the groups load it shows placeholder rows, on a failure "Error
// loading groups" with "Retry", and without any group "No groups yet". It keeps no state of its
// own: it follows the groups, the stored order, the page view settings and the Link IDs through
// `sources`.
class GroupsScreen final : public QWidget {
    Q_OBJECT
public:
    using Shown = LibraryListFrame::Shown;

    GroupsScreen(std::unique_ptr<PanelSources> sources, GroupsScreenSeams seams, QWidget* parent = nullptr);
    ~GroupsScreen() override;

    Shown shown() const { return frame_->shown(); }
    ModularContentView* contentView() const { return frame_->contentView(); }
    ModularContentList* list() const { return frame_->list(); }
    EmptyState* noResults() const { return frame_->noResults(); }
    QPushButton* createButton() const { return frame_->createButton(); }
    QWidget* currentState() const { return frame_->currentState(); }

    // The bulk delete of the selected groups, in list order, after a warning that names the form
    // fields still using them; true when the selection may end.
    QCoro::Task<bool> deleteSelectedGroups(QStringList ids);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showGroups();
    // The screen's states and texts, in the language of the moment.
    void retranslate();
    // Whether the teacher goes ahead with deleting `count` groups whose fields are `rows`.
    bool confirmDeletion(qsizetype count, std::vector<DependencyImpactEntry> rows);

    std::unique_ptr<PanelSources> sources_;
    GroupsScreenSeams seams_;
    std::vector<Group> ordered_;  // by the stored order and the stored sort
    QStringList storedOrder_;
    QHash<QString, QStringList> linkIds_;
    LibraryListFrame* frame_;
};

}  // namespace sk
