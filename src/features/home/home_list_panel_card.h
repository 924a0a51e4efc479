#pragma once

#include "features/home/home_row_list.h"
#include "state/home/home_screen_controller.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace sk {

class AppAnchorMenuButton;
class HomePanelEmptyState;

// "Teaching Activity" or "Teaching Collections": a content card with its picture, title and a
// gear that opens the menu of the card's sections (280 wide, the current one checked), over the
// chosen section's rows, or its empty state when it has none.
class HomeListPanelCard final : public QWidget {
    Q_OBJECT
public:
    HomeListPanelCard(HomeListCard card, const AnimationSeams& seams, QWidget* parent = nullptr);

    // Shows the section with its rows, worded already.
    void show(HomeListSection section, std::vector<HomeListRow> rows);
    // Shows the section's title and menu alone; the body keeps what it showed until `show`.
    void showSection(HomeListSection section);
    QWidget* body() const;

    HomeListCard card() const { return card_; }
    HomeListSection section() const { return section_; }
    HomeRowList* rows() const { return rows_; }
    HomePanelEmptyState* emptyState() const { return empty_; }
    AppAnchorMenuButton* sectionMenu() const { return menu_; }
    QString title() const;

signals:
    void sectionChosen(HomeListSection section);
    void opened(const QString& route);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The picture and the gear drawn in the installed theme's colours, again when it changes.
    void restyle();

    HomeListCard card_;
    HomeListSection section_;
    bool menuShown_ = false;
    QLabel* picture_;
    QLabel* title_;
    QToolButton* gear_;
    AppAnchorMenuButton* menu_;
    QStackedWidget* body_;
    HomeRowList* rows_;
    HomePanelEmptyState* empty_;
};

}  // namespace sk
