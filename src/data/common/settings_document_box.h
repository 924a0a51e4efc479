#pragma once

#include "borvstore/box/box.h"
#include "data/common/change_source.h"

#include <QString>

#include <memory>
#include <string>

namespace borv {
class BorvImpl;
}

namespace sk {

// The box of its own that a settings document lives in, outside the shared "app_settings" box,
// whose every key is read at each start: a document that grows with the program's use (one item
// per action) is opened at its first read or write instead, not at start-up.
//
// Earlier versions kept the document in "app_settings", under keys that start with the document
// key. The first use moves them: they are written to the box in one batch, the box is flushed to
// the disk, and only then are they removed from "app_settings" in one batch. A move cut short (a
// kill, a power cut, a refused write or flush) leaves them in "app_settings", and the next first
// use moves them again over the same keys of the box, so that nothing is lost and nothing is there
// twice. A value that cannot be read fails the move, which then removes nothing.
//
// Made with std::make_shared (the change sources it gives hold it). The store must outlive it.
// Main thread only.
class SettingsDocumentBox : public std::enable_shared_from_this<SettingsDocumentBox> {
public:
    SettingsDocumentBox(borv::BorvImpl& store, std::string boxName,
                        std::shared_ptr<borv::Box<borv::Value>> appSettings, QString documentKey);

    // The box, opened and the earlier document moved into it at the first call. Throws
    // StoreFailure, or what the boxes throw, when it cannot be opened or the move fails; the next
    // call tries again.
    const std::shared_ptr<borv::Box<borv::Value>>& box();
    // The changes of one key of the box; the box is opened when they are first observed.
    std::shared_ptr<const ChangeSource> keyChanges(const borv::Key& key);

private:
    void moveEarlierDocument(borv::Box<borv::Value>& box) const;

    borv::BorvImpl& store_;
    std::string boxName_;
    std::shared_ptr<borv::Box<borv::Value>> appSettings_;
    QString documentKey_;
    std::shared_ptr<borv::Box<borv::Value>> box_;  // null until the first use succeeded
};

}  // namespace sk
