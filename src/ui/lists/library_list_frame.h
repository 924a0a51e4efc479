#pragma once

#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/modular_content_view.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPushButton;
class QStackedWidget;

namespace sk {

class EmptyState;

// How a library list screen (classes, groups) is framed.
struct LibraryListFrameOptions {
    ModularViewOptions view;
    ModularListOptions list;
    ModularContentListSkeleton::PlaceholderBuilder placeholder;  // one of the six loading rows
    QString createRoute;                                         // where the floating button and Ctrl+N lead
    bool createWhenEmpty = true;  // the floating button also over the empty state (which may offer its own)
};

// The frame of a library list screen: while the items load, the search toolbar over six
// shimmering rows; on a failure or without any item, the screen's own states; otherwise the shared
// list frame (search, sort, "Edit List", bulk selection) around the list, or the screen's no-result
// state when the search leaves nothing. A floating filled button at the bottom right (also Ctrl+N)
// leads to the create route. The screen decides what shows; the frame only shows it.
class LibraryListFrame final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    LibraryListFrame(LibraryListFrameOptions options, ModularViewSeams viewSeams, ModularListSeams listSeams,
                     QWidget* parent = nullptr);

    // The screen's states in the language of the moment, each in place of the one before.
    void setStates(EmptyState* error, EmptyState* empty, EmptyState* noResults);
    void setCreateText(const QString& text);

    void showState(Shown shown);
    // The list, over the ids of all its items in their order (edit mode and Select All take
    // them); with a stored order, after the frame, the stored order drops the ids that are gone and
    // takes the new ones at its end, so that the store's change comes back as a new build.
    void showList(const QStringList& orderedIds, bool hasStoredOrder);
    // The items the search and sort leave; none shows the no-result state.
    void setItems(std::vector<ModularListItem> items);

    Shown shown() const { return shown_; }
    ModularContentView* contentView() const { return view_; }
    ModularContentList* list() const { return list_; }
    EmptyState* noResults() const { return noResults_; }
    QPushButton* createButton() const { return create_; }
    QWidget* currentState() const;

signals:
    // The teacher changed the search text or the sort.
    void queryChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCreateButton();

    ModularViewSeams viewSeams_;
    QString listKey_;
    bool createWhenEmpty_;
    Shown shown_ = Shown::loading;
    QStackedWidget* states_;
    QWidget* loading_;
    EmptyState* error_ = nullptr;
    EmptyState* empty_ = nullptr;
    ModularContentView* view_;
    QStackedWidget* body_;
    ModularContentList* list_;
    EmptyState* noResults_ = nullptr;
    QPushButton* create_;
    bool syncQueued_ = false;
};

}  // namespace sk
