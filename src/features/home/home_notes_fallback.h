#pragma once

#include "features/home/home_row_list.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace sk {

// What shows in place of notes while there are none but there are classes: "No notes yet,
// showing classes", the line that says so, and the first recent classes as tiles, each opening
// its class. `rowsShareHeight` lets the tiles fill the height given (the home panel); otherwise
// they keep their own and the space stays below them. The tiles are made again only for other
// rows.
class HomeNotesClassFallback final : public QWidget {
    Q_OBJECT
public:
    HomeNotesClassFallback(std::size_t maxRows, bool rowsShareHeight, QWidget* parent = nullptr);

    void show(const std::vector<HomeListRow>& classes);
    // The class rows as shown.
    std::vector<HomeListRow> rows() const;

signals:
    void opened(const QString& route);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    std::size_t maxRows_;
    bool rowsShareHeight_;
    QLabel* title_;
    QLabel* message_;
    QWidget* rows_;
    std::vector<HomeListRow> shown_;  // the rows its tiles show
};

}  // namespace sk
