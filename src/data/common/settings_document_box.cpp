/*
 * Opens a settings document's own box on first use and, before handing it out, moves the
 * document's entries over from the app settings box. Watching a key goes through the same call, so
 * a first observer can set off the opening and the move.
 */
#include "data/common/settings_document_box.h"

#include "borvstore/borv.h"
#include "data/common/box_change_source.h"
#include "data/common/store_failure.h"

#include <utility>
#include <vector>

namespace sk {
namespace {

// Observes the key once the box is open: observing opens it.
class DocumentKeyChanges final : public ChangeSource {
public:
    DocumentKeyChanges(std::shared_ptr<SettingsDocumentBox> document, borv::Key key)
        : document_(std::move(document)), key_(std::move(key)) {}

    std::unique_ptr<ChangeObservation> observe(ChangeObserver& observer) const override {
        return boxKeyChanges(document_->box(), key_)->observe(observer);
    }

private:
    std::shared_ptr<SettingsDocumentBox> document_;
    borv::Key key_;
};

}  // namespace

SettingsDocumentBox::SettingsDocumentBox(borv::BorvImpl& store, std::string boxName,
                                         std::shared_ptr<borv::Box<borv::Value>> appSettings, QString documentKey)
    : store_(store),
      boxName_(std::move(boxName)),
      appSettings_(std::move(appSettings)),
      documentKey_(std::move(documentKey)) {}

const std::shared_ptr<borv::Box<borv::Value>>& SettingsDocumentBox::box() {
    if (box_) return box_;
    auto opened = requireOk(store_.openBox<borv::Value>(boxName_));
    moveEarlierDocument(*opened);
    // Set only after the move: if that throws, box_ stays null and the next call opens and moves
    // again.
    box_ = std::move(opened);
    return box_;
}

std::shared_ptr<const ChangeSource> SettingsDocumentBox::keyChanges(const borv::Key& key) {
    // The document must already be owned by a shared_ptr, or shared_from_this throws.
    return std::make_shared<DocumentKeyChanges>(shared_from_this(), key);
}

void SettingsDocumentBox::moveEarlierDocument(borv::Box<borv::Value>& box) const {
    // A prefix match: for the document key "a", an entry "a.damaged_backup" moves along too.
    const std::vector<borv::Key> earlier = appSettings_->keysWithPrefix(documentKey_.toStdString());
    if (earlier.empty()) return;
    std::vector<std::pair<borv::Key, borv::Value>> moved;
    moved.reserve(earlier.size());
    for (const borv::Key& key : earlier) {
        if (std::optional<borv::Value> value = appSettings_->get(key)) moved.emplace_back(key, std::move(*value));
    }
    requireOk(box.putAll(std::move(moved)));
    // Appends reach the disk in the system's own time: the copy must be there before the
    // originals are gone.
    requireOk(box.flush());
    // A stop before this leaves the entries in both boxes, and the next opening copies them again
    // under the same keys.
    requireOk(appSettings_->deleteAll(earlier));
}

}  // namespace sk
