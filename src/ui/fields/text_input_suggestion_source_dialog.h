#pragma once

#include "domain/entities/group.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_input_environment.h"

#include <QDialog>

#include <optional>
#include <vector>

class QBoxLayout;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace sk {

class AppTextField;

// "Choose Suggestion Source": a search field with "Create New Group" beside it (under it below
// 420 px), then None, Classes and every group the search keeps (its name or its code contains
// the lower-cased, trimmed query), in the suggestion order, followed live while the dialog is
// open. The current source is marked. The search field keeps the focus: Up and Down move
// through the rows, Enter chooses one; a click chooses too; Escape and Cancel close without a
// choice. Writes nothing: the caller decides what a choice does.
class TextInputSuggestionSourceDialog final : public QDialog {
    Q_OBJECT
public:
    TextInputSuggestionSourceDialog(AsyncState<std::vector<Group>>& groups, std::optional<QString> currentType,
                                    std::optional<QString> currentGroupId, QWidget* parent = nullptr);

    // The source chosen; none after Cancel, Escape or "Create New Group".
    const std::optional<TextInputSuggestionSourceSelection>& selection() const { return selection_; }
    bool createGroupChosen() const { return createGroupChosen_; }

    AppTextField* searchField() const { return search_; }
    QPushButton* createGroupButton() const { return createGroup_; }
    QListView* sourceList() const { return list_; }
    // Shown instead of the list while the groups are first being read.
    QWidget* loadingIndicator() const { return loading_; }
    // The titles of the rows shown, in order.
    QStringList rowTitles() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildRows();
    void choose(int row);

    AsyncState<std::vector<Group>>& groups_;
    std::optional<QString> currentType_;
    std::optional<QString> currentGroupId_;
    std::optional<TextInputSuggestionSourceSelection> selection_;
    bool createGroupChosen_ = false;
    QBoxLayout* topRow_;
    AppTextField* search_;
    QPushButton* createGroup_;
    QWidget* loading_;
    QListView* list_;
    QStandardItemModel* model_;
    std::vector<TextInputSuggestionSourceSelection> rowSelections_;
};

// Opens the dialog through the environment's desktop seam and answers the chosen source, or
// none. "Create New Group" closes it and then goes to "/groups/new".
std::optional<TextInputSuggestionSourceSelection> showTextInputSuggestionSourceDialog(
    QWidget* parent, const FieldInputEnvironment& environment, const std::optional<QString>& currentGroupId,
    const std::optional<QString>& currentType);

}  // namespace sk
