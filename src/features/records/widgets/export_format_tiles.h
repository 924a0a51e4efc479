#pragma once

#include "application/export/export_format.h"
#include "ui/widgets/choice/choice_tiles.h"

namespace sk {

// The four format tiles of the record export sheet in their order (record archive, CSV, Excel,
// PDF), each with its icon, title and description, chosen as ChoiceTiles choose.
class ExportFormatTiles final : public ChoiceTiles {
    Q_OBJECT
public:
    explicit ExportFormatTiles(QWidget* parent = nullptr);

    void setSelected(ExportFormat format);
    ChoiceTile* tile(ExportFormat format) const;

signals:
    void chosen(ExportFormat format);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

}  // namespace sk
