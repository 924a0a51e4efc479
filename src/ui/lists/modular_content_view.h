#pragma once

#include "application/settings/page_view_settings.h"
#include "state/lists/list_edit_controller.h"
#include "state/lists/modular_list_header.h"
#include "ui/lists/sort_options.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace sk {

class BulkSelectionToolbar;
class DesktopSeam;
class ItemOverridesNotifier;
class ListEditToolbar;
class ListOrderNotifier;
class ModularSearchSortToolbar;
class PageViewSettingsNotifier;

// The program's shared states and the desktop a list screen's frame works with; all outlive it.
struct ModularViewSeams {
    PageViewSettingsNotifier& pageViews;
    ListEditModeNotifier& editMode;
    BulkSelectionNotifier& selection;
    ListOrderNotifier& orders;
    ItemOverridesNotifier& overrides;
    DesktopSeam& desktop;
};

// What a list screen's frame offers.
struct ModularViewOptions {
    PageViewContext context = PageViewContext::formsHome;  // where the search and sort are kept
    QString searchHint;
    std::vector<SortOptionConfig> sortOptions;
    bool editEnabled = false;               // "Edit List" (with a list key)
    std::optional<QString> listKey;         // the same key as the screen's list
    ListRemovalHandler removal;             // deletes what edit mode removed; none: hidden instead
    std::optional<QString> selectionScope;  // the same scope as the screen's list
    BulkDeleteHandler bulkDelete;           // "Delete Selected"; none: the button does nothing
};

// The frame of a list screen: one header above the body the screen sets. The header is the
// selection toolbar while the screen's scope is selecting, the edit-mode toolbar while its list
// is edited, and otherwise the search and sort toolbar (with "Edit List" when enabled). The
// search text and sort are kept in the page-view settings of the context, so both outlive the
// screen; the screen hears of them through the signals and applies them to its items.
class ModularContentView final : public QWidget {
    Q_OBJECT
public:
    ModularContentView(ModularViewOptions options, ModularViewSeams seams, QWidget* parent = nullptr);
    ~ModularContentView() override;

    // The screen's body, usually its list; set once, owned by the view.
    void setBody(QWidget* body);
    // The ids of the screen's items in the order shown: edit mode starts from them. None: from
    // the list's stored order.
    void setCurrentIds(std::optional<QStringList> ids);
    // The ids "Select All" selects and the selection is kept within.
    void setAvailableIds(QStringList ids);

    QString searchText() const;
    // Empties the search (the toolbar's box and the kept text).
    void clearSearch();
    // The search hint and the sort choices in another language (the screen's texts of the options).
    void setTexts(const QString& searchHint, std::vector<SortOptionConfig> sortOptions);
    PageSortOption sortOption() const;
    ListHeader header() const { return header_; }

    ModularSearchSortToolbar* searchToolbar() const { return search_; }
    QToolButton* editListButton() const { return editList_; }
    ListEditToolbar* editToolbar() const { return editToolbar_; }
    BulkSelectionToolbar* selectionToolbar() const { return selectionToolbar_; }
    ListEditController* editController() const { return editController_; }

signals:
    void searchChanged(const QString& text);
    void sortChanged(PageSortOption option);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showHeader();
    void showSettings();
    void queueSelectionSync();
    void retranslate();

    ModularViewOptions options_;
    ModularViewSeams seams_;
    std::optional<QStringList> currentIds_;
    QStringList availableIds_;
    PageViewSettings shown_;
    ListHeader header_ = ListHeader::search;
    bool syncQueued_ = false;

    QVBoxLayout* column_;
    ModularSearchSortToolbar* search_;
    QToolButton* editList_ = nullptr;
    ListEditController* editController_ = nullptr;
    ListEditToolbar* editToolbar_ = nullptr;
    BulkSelectionToolbar* selectionToolbar_;
    QWidget* body_ = nullptr;
};

}  // namespace sk
