/*
 * Keeps the state behind the wallpaper card in step with the stored wallpaper settings. Each
 * action builds a changed copy of the state and hands it to setState, which announces it; a failed
 * action goes through fail, which reads the store again. The bytes of a custom picture are held
 * together with their hash, so they are reused while the store still names the same picture and
 * loaded again otherwise. Choosing, clearing and picking are ignored while the state is busy.
 */
#include "features/settings/widgets/wallpaper_card_controller.h"

#include "core/logging/log.h"

#include <QPointer>
#include <QTimer>

namespace sk {
namespace {

const QString kWallpaperCardLog = QStringLiteral("WallpaperCard");

}  // namespace

// A path counts only while the kind is asset, so a leftover path is not shown for another kind.
std::optional<QString> WallpaperCardController::State::effectiveAssetPath() const {
    return kind == WallpaperSelectionKind::asset ? selectedAssetPath : std::nullopt;
}

std::optional<QByteArray> WallpaperCardController::State::effectiveCustomBytes() const {
    return kind == WallpaperSelectionKind::custom ? customBytes : std::nullopt;
}

bool WallpaperCardController::State::hasWallpaperSelection() const {
    switch (kind) {
    case WallpaperSelectionKind::none: return false;
    case WallpaperSelectionKind::asset: return selectedAssetPath.has_value();
    // A stored picture counts as a selection even before its bytes are loaded, or when they cannot
    // be read.
    case WallpaperSelectionKind::custom: return customBytes.has_value() || storedHasCustom;
    }
    return false;
}

// storedState reads wallpaper_, so that member has to be initialised before state_. A stored
// custom picture starts without bytes, which is why its preview is requested here.
WallpaperCardController::WallpaperCardController(SecondaryPanelWallpaperNotifier& wallpaper,
                                                 StoredWallpaperBytes storedBytes, QObject* parent)
    : QObject(parent), wallpaper_(wallpaper), storedBytes_(std::move(storedBytes)), state_(storedState({})) {
    if (state_.kind == WallpaperSelectionKind::custom && !state_.customBytes) loadExistingCustomPreview();
}

// Overlays the stored selection on the given state and leaves its progress and failure flags
// alone. An asset wins when the store reports both kinds.
WallpaperCardController::State WallpaperCardController::storedState(State from) const {
    const SecondaryPanelWallpaperSettings& stored = wallpaper_.state();
    State next = std::move(from);
    next.storedHasCustom = stored.hasCustomWallpaper();
    next.selectedAssetPath.reset();
    if (stored.hasAssetWallpaper()) {
        next.kind = WallpaperSelectionKind::asset;
        next.selectedAssetPath = stored.assetPath->trimmed();
    } else if (stored.hasCustomWallpaper()) {
        next.kind = WallpaperSelectionKind::custom;
    } else {
        next.kind = WallpaperSelectionKind::none;
    }
    // Bytes survive only if their hash equals the stored one. The stored hash is dereferenced only
    // after the store has reported a custom picture.
    if (!stored.hasCustomWallpaper() || next.customSha256 != stored.customImageSha256->trimmed()) {
        next.customBytes.reset();
        next.customSha256.reset();
    }
    return next;
}

void WallpaperCardController::loadExistingCustomPreview() {
    const std::optional<QString> sha256 = wallpaper_.state().customImageSha256;
    if (!sha256 || sha256->trimmed().isEmpty()) return;
    State loading = state_;
    loading.loadingExistingPreview = true;
    setState(std::move(loading));
    // The read waits for the next turn of the event loop, so listeners hear of the loading state
    // first. With this as context, the timer is dropped if the controller is destroyed before it
    // fires.
    QTimer::singleShot(0, this, [this, sha256 = sha256->trimmed()] {
        State next = state_;
        next.loadingExistingPreview = false;
        // A picture stored meanwhile shows already; a blob that cannot be read shows no picture.
        if (next.kind == WallpaperSelectionKind::custom && !next.customBytes) {
            next.customBytes = storedBytes_(sha256);
            // Bytes and hash are set or emptied together; a hash without bytes would claim a
            // picture that is not there.
            next.customSha256 = next.customBytes ? std::optional<QString>(sha256) : std::nullopt;
        }
        setState(std::move(next));
    });
}

// The store is changed first and the state only after it succeeded, so the card does not show a
// choice that was not kept.
void WallpaperCardController::selectAsset(const QString& assetPath) {
    if (state_.isBusy()) return;
    const auto selected = wallpaper_.selectAsset(assetPath);
    if (selected.isFailure()) {
        log("Failed to choose the wallpaper " + assetPath + ": " + toText(selected.error()), kWallpaperCardLog,
            LogLevel::warning);
        return fail();
    }
    State next = state_;
    next.kind = WallpaperSelectionKind::asset;
    next.selectedAssetPath = assetPath;
    next.customBytes.reset();
    next.customSha256.reset();
    next.storedHasCustom = false;
    next.failed = false;
    setState(std::move(next));
}

void WallpaperCardController::clear() {
    if (state_.isBusy()) return;
    const auto cleared = wallpaper_.clear();
    if (cleared.isFailure()) {
        log("Failed to remove the wallpaper: " + toText(cleared.error()), kWallpaperCardLog, LogLevel::warning);
        return fail();
    }
    // A fresh state also drops the kept bytes, their hash and an earlier failure.
    setState(State{});
}

// Runs in three steps: pick, read, store. picking stays set through all of them and saving joins
// it for the last; each way out on a living controller resets both.
QCoro::Task<> WallpaperCardController::pickCustomImage(WallpaperImagePick pick) {
    if (state_.isBusy()) co_return;
    State picking = state_;
    picking.picking = true;
    picking.failed = false;
    setState(std::move(picking));
    const QPointer<WallpaperCardController> alive(this);
    const std::vector<PickedFile> files = pick();
    // The controller may be destroyed while pick runs or during either wait below, so each is
    // followed by this test before a member is used.
    if (!alive) co_return;
    if (files.empty()) {
        // Choosing no file is not a failure: only the picking flag goes back and the wallpaper
        // stays as it was.
        State cancelled = state_;
        cancelled.picking = false;
        setState(std::move(cancelled));
        co_return;
    }
    auto reading = readPickedFile(files.front());
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!alive) co_return;
    if (!bytes || bytes->isEmpty()) {
        fail();
        co_return;
    }
    State saving = state_;
    saving.saving = true;
    setState(std::move(saving));
    auto storing = wallpaper_.selectCustomImage(*bytes);
    const auto stored = co_await std::move(storing);
    if (!alive) co_return;
    if (stored.isFailure()) {
        log("Failed to store the picked wallpaper: " + toText(stored.error()), kWallpaperCardLog, LogLevel::warning);
        fail();
        co_return;
    }
    State next = state_;
    next.kind = WallpaperSelectionKind::custom;
    next.selectedAssetPath.reset();
    next.customBytes = *bytes;
    // The hash comes from the store after saving, because storedState later compares it with the
    // stored one to decide whether these bytes may stay.
    next.customSha256 = wallpaper_.state().customImageSha256;
    next.storedHasCustom = true;
    next.picking = false;
    next.saving = false;
    next.failed = false;
    setState(std::move(next));
}

// Returns to what the store really holds, whichever step failed, and marks the failure. If that is
// a custom picture whose bytes are not at hand, its preview is loaded again.
void WallpaperCardController::fail() {
    State next = storedState(state_);
    next.picking = false;
    next.saving = false;
    next.failed = true;
    // Worked out before next is moved away on the following line.
    const bool reload = next.kind == WallpaperSelectionKind::custom && !next.customBytes;
    setState(std::move(next));
    if (reload) loadExistingCustomPreview();
}

// The single place where state_ changes after construction; an equal state is dropped without a
// signal, so listeners are not redrawn for nothing.
void WallpaperCardController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
