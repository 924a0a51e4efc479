#pragma once

#include "ui/lists/sort_options.h"

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace sk {

class DesktopSeam;

// The search bar of a list screen, 44 high and taking the free width, with "Clear search" while
// it holds text; then, when it has choices and is sortable, the "Sort" button, which opens the
// sort sheet; then the screen's trailing widgets. Every edit reports the field's text.
class ModularSearchSortToolbar final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hint;
        QString searchText;
        std::vector<ToolbarSortOption> sortOptions;
        QVariant selectedSort;
        bool sortable = true;  // whether anyone takes a sort choice
    };

    ModularSearchSortToolbar(Options options, DesktopSeam& desktop, QWidget* parent = nullptr);

    // Puts a stored search text into the field after the current frame, cursor at the end,
    // unless the field holds it already; a later call supersedes a pending one.
    void setSearchText(const QString& text);
    void setSelectedSort(const QVariant& value);
    // The hint and the sort choices' labels in another language.
    void setTexts(const QString& hint, std::vector<ToolbarSortOption> sortOptions);
    const QVariant& selectedSort() const { return options_.selectedSort; }
    void addTrailingWidget(QWidget* widget);

    QLineEdit* searchField() const { return field_; }
    QToolButton* clearButton() const { return clear_; }
    // Null without sort choices.
    QToolButton* sortButton() const { return sort_; }
    // Opens the sort sheet and reports the choice.
    void openSortSheet();

signals:
    void searchTextChanged(const QString& text);
    void sortChosen(const QVariant& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showClearButton();

    Options options_;
    DesktopSeam& desktop_;
    QLabel* searchIcon_;
    QLineEdit* field_;
    QToolButton* clear_;
    QToolButton* sort_ = nullptr;
    QHBoxLayout* trailing_;
    QString pendingText_;
    int pendingSyncs_ = 0;
};

}  // namespace sk
