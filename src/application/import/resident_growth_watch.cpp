#include "application/import/resident_growth_watch.h"

#include <QFile>

#include <algorithm>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sk {
namespace {

// Less than this left behind at the end is not worth a pass over the heap.
constexpr std::int64_t kGrowthLeftAtFinish = 1 << 20;

}  // namespace

ResidentGrowthWatch::ResidentGrowthWatch(std::int64_t allowedGrowthBytes, int stepsBetweenLooks)
    : allowedGrowth_(allowedGrowthBytes),
      base_(residentBytes()),
      stepsBetweenLooks_(std::max(stepsBetweenLooks, 1)),
      stepsToNextLook_(stepsBetweenLooks_) {}

void ResidentGrowthWatch::step() {
    if (--stepsToNextLook_ > 0) return;
    stepsToNextLook_ = stepsBetweenLooks_;
    handBackBeyond(allowedGrowth_);
}

void ResidentGrowthWatch::finish() { handBackBeyond(kGrowthLeftAtFinish); }

void ResidentGrowthWatch::handBackBeyond(std::int64_t growth) {
    const std::int64_t now = residentBytes();
    if (now == 0 || now - base_ <= growth) return;
#if defined(__GLIBC__)
    malloc_trim(0);
    base_ = residentBytes();
#else
    base_ = now;
#endif
}

std::int64_t ResidentGrowthWatch::residentBytes() {
    // The second number of statm is the resident size in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readLine(128).split(' ');
    bool ok = false;
    const std::int64_t pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    return ok ? pages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace sk
