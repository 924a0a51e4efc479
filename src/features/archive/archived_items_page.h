#pragma once

#include "application/settings/page_view_settings.h"
#include "state/providers/kit/async_value.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QStackedWidget;

namespace sk {

class EmptyState;
class PanelSources;

// What one archived items page lists and says. The texts are the sources of ArchiveTexts.
struct ArchivedPageKind {
    PageViewContext context = PageViewContext::formsArchives;
    const char* searchHint = "";
    const char* emptyTitle = "";
    const char* emptyMessage = "";
    // The page's rows for the search text and sort, read through the sources while the page builds:
    // loading while its source loads, the source's error, else the filtered and sorted rows.
    std::function<AsyncValue<std::vector<ModularListItem>>(PanelSources& sources, const QString& search,
                                                           PageSortOption sort)>
        rows;
    // Asks for the page's source alone, so that it loads while the page's widgets are made.
    std::function<void(PanelSources& sources)> source;
    // Loads the page's source again (the error state's "Retry").
    std::function<void()> retry;
};

// One section's archived items: while they load, the search toolbar over six shimmering
// "Archived item" rows; on a failure "An unexpected error occurred" with "Retry"; otherwise the
// shared list frame (search and sort kept for the page's context, no "Edit List", no selection)
// around the rows in bands — pinned, ordinary, inactive — each row leading to the item's own page,
// or the page's empty state ("No archived items match this search" while a search finds nothing).
// It keeps nothing of its own: the items follow the store through `sources`.
class ArchivedItemsPage final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, list, empty };

    ArchivedItemsPage(ArchivedPageKind kind, std::unique_ptr<PanelSources> sources, ModularViewSeams viewSeams,
                      ModularListSeams listSeams, QWidget* parent = nullptr);
    ~ArchivedItemsPage() override;

    Shown shown() const { return shown_; }
    ModularContentView* contentView() const { return view_; }
    ModularContentList* list() const { return list_; }
    EmptyState* emptyState() const { return empty_; }
    EmptyState* errorState() const { return error_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void retranslate();
    void showEmpty(bool searching);

    ArchivedPageKind kind_;
    std::unique_ptr<PanelSources> sources_;
    Shown shown_ = Shown::loading;
    QStackedWidget* states_;
    QWidget* loading_;
    EmptyState* error_ = nullptr;
    ModularContentView* view_;
    QStackedWidget* body_;
    ModularContentList* list_;
    EmptyState* empty_ = nullptr;
};

}  // namespace sk
