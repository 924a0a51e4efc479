#pragma once

#include "application/export/export_format.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

namespace sk {

// One format of the export sheet: its icon, title and description in a rounded tile, outlined in
// the primary colour with a check mark while it is the chosen one.
class ExportFormatTile final : public QAbstractButton {
    Q_OBJECT
public:
    ExportFormatTile(ExportFormat format, QWidget* parent = nullptr);

    ExportFormat format() const { return format_; }
    void setDescription(const QString& description);
    const QString& description() const { return description_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;

    ExportFormat format_;
    QString description_;
};

// The four format tiles in their order, the chosen one checked. A click or Space on a tile, or an
// arrow key moving from tile to tile, chooses it (also the one already chosen); Tab enters the
// tiles at the chosen one, as it enters a group of radio buttons.
class ExportFormatTiles final : public QWidget {
    Q_OBJECT
public:
    explicit ExportFormatTiles(QWidget* parent = nullptr);

    void setSelected(ExportFormat format);
    ExportFormatTile* tile(ExportFormat format) const;

signals:
    void chosen(ExportFormat format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::array<ExportFormatTile*, 4> tiles_{};
};

}  // namespace sk
