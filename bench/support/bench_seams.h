#pragma once

// The seams the service benchmarks run with: no log output, a signed-in user, ids counted up from
// one and a clock that never moves (or one that steps a second per reading), so that every run
// stores the same bytes.

#include "application/account/account_session.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "core/ids/uuid_source.h"
#include "core/logging/log.h"
#include "core/time/clock.h"

#include <QString>

#include <optional>

namespace sk::bench {

class SilentLog final : public LogSink {
public:
    void write(const LogRecord&) override {}
};

class SignedIn final : public AccountSession {
public:
    std::optional<QString> currentUserId() const override { return QStringLiteral("u1"); }
};

class CountingIds final : public UuidSource {
public:
    QString next() override { return QStringLiteral("00000000-0000-4000-8000-%1").arg(++issued_, 12, 10, QChar('0')); }

private:
    qint64 issued_ = 0;
};

class FixedClock final : public Clock {
public:
    Timestamp now() const override { return Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'123'000); }
};

// A save dialog that is always cancelled and a share sheet that shares nothing, for the package
// and export services a benchmark reaches but never saves through.
class NoSaveDialog final : public ExportSaveDialog {
public:
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};
class NoShareSheet final : public ExportShareSheet {
public:
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

// One second later on every call, so that every record saved has its own save time.
class SteppingClock final : public Clock {
public:
    Timestamp now() const override {
        micros_ += 1'000'000;
        return Timestamp::fromMicrosecondsSinceEpoch(micros_);
    }

private:
    mutable std::int64_t micros_ = 1'717'243'200'000'000;
};

}  // namespace sk::bench
