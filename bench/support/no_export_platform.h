#pragma once

// The export platform of benchmarks that never save or share a file: the save dialog is
// cancelled and nothing is shared.

#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"

#include <optional>

namespace sk::bench {

struct NoSaveDialog final : ExportSaveDialog {
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

struct NoShareSheet final : ExportShareSheet {
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

}  // namespace sk::bench
