#pragma once

#include "ui/lists/sort_options.h"

#include <QDialog>

#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace sk {

class DesktopSeam;

// The "Sort" sheet: the heading, a divider and one row per choice with its icon and label, the
// chosen one in the primary colour with a check mark. Choosing a row closes the sheet; Escape
// closes it without a choice.
class ModularSortSheet final : public QDialog {
    Q_OBJECT
public:
    ModularSortSheet(std::vector<ToolbarSortOption> options, QVariant selected, QWidget* parent = nullptr);

    // The row of each choice, in their order.
    const std::vector<QAbstractButton*>& rows() const { return rows_; }
    // The value chosen; none before a choice.
    const std::optional<QVariant>& chosen() const { return chosen_; }

    // Asks through the desktop; the value chosen, or none when the sheet was closed.
    static std::optional<QVariant> choose(DesktopSeam& desktop, QWidget* parent, std::vector<ToolbarSortOption> options,
                                          const QVariant& selected);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::vector<QAbstractButton*> rows_;
    std::optional<QVariant> chosen_;
    QLabel* heading_;
};

}  // namespace sk
