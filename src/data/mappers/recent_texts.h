#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace sk {

// The short texts that records written lately hold, by content. A box keeps every value written
// while it is open, and the records saved from one version of a form for one class repeat the same
// snapshot texts (page settings, fields, class and student names) and usually empty notes; equal
// texts written one after another then share one buffer instead of a copy each (a QString is
// implicitly shared, so handing one out costs a reference). The stored bytes are the same either
// way. Texts longer than `kLongest` are left alone (they are seldom equal, and kept texts must stay
// few); past `kLimit` texts it starts again empty. Keep one instance, thread_local, per thread.
class RecentTexts {
public:
    static constexpr qsizetype kLongest = 4096;
    static constexpr qsizetype kLimit = 512;

    QString shared(const QString& text) {
        if (text.isEmpty() || text.size() > kLongest) return text;
        if (const auto found = kept_.constFind(text); found != kept_.cend()) return *found;
        if (kept_.size() >= kLimit) kept_.clear();
        kept_.insert(text);
        return text;
    }
    std::optional<QString> shared(const std::optional<QString>& text) {
        if (!text) return std::nullopt;
        return shared(*text);
    }

private:
    QSet<QString> kept_;
};

// This thread's texts written lately.
inline RecentTexts& recentTexts() {
    thread_local RecentTexts texts;
    return texts;
}

}  // namespace sk
