#pragma once

#include "borvstore/backend/vm/backend_manager.h"
#include "borvstore/box/box.h"
#include "borvstore/box/change_notifier.h"
#include "borvstore/io/file_system.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/status.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace borv {

// The store root: the home folder of the box files, the registry of open boxes and the type
// registry every box encodes and decodes with. Box names are compared case-insensitively (ASCII):
// every call lower-cases the name first. Main thread only; every call finishes its file work
// before it returns.
class BorvImpl : public TypeRegistryImpl {
public:
    // Registers the built-in adapters. Tests pass a file system that fails on purpose.
    explicit BorvImpl(std::shared_ptr<FileSystem> files = posixFileSystem());
    ~BorvImpl() override;

    // Sets the home folder and the dispatcher that delivers every box's change events (the data
    // layer posts them to the event loop). Warns when called off the main thread. Boxes already
    // open keep their files and dispatcher.
    void init(std::string path, EventDispatcher dispatcher);
    const std::string& homePath() const { return home_; }

    // Opens the box, or gives the one already open. Fails (and leaves the name closed, so that a
    // later call tries afresh) with: BorvError "You need to initialize Borv or provide a path to
    // store the box." before init; BorvError "The box "{name}" is already open and of type
    // Box<{type}>." for an open box of another value type; an IoError when a file cannot be made
    // or the box's lock is held by another process (nothing of that box's files is changed then).
    template <class T>
    StatusOr<std::shared_ptr<Box<T>>> openBox(const std::string& name) {
        const auto make = [this](std::string lowered, std::unique_ptr<StorageBackendVm> backend) {
            return std::make_shared<Box<T>>(*this, std::move(lowered), std::move(backend), dispatcher_,
                                            ValueType::of<T>());
        };
        const Status status = openBoxInternal(name, make);
        if (!status) return status;
        try {
            return box<T>(name);
        } catch (...) {
            return Status::fromCurrentException();
        }
    }

    // The open box of that name and value type. Throws BorvError "Box not found. Did you forget to
    // call Borv.openBox()?" when it is not open, and the "already open and of type" BorvError when
    // it was opened with another value type.
    template <class T>
    std::shared_ptr<Box<T>> box(const std::string& name) const {
        return std::static_pointer_cast<Box<T>>(typedLookup(name, ValueType::of<T>()));
    }

    bool isBoxOpen(const std::string& name) const;
    // Whether any file of the box (box file, compaction file or lock file) is in the home folder;
    // open boxes are not consulted.
    StatusOr<bool> boxExists(const std::string& name) const;
    // An open box deletes itself; otherwise the box's files are deleted (refused with an IoError
    // while another process holds the box open).
    Status deleteBoxFromDisk(const std::string& name);

    // Called by a box that closes or deletes itself.
    void unregisterBox(const std::string& name);
    std::shared_ptr<BoxBase> getBoxWithoutCheckInternal(const std::string& name) const override;

private:
    using BoxFactory =
        std::function<std::shared_ptr<BoxBaseImpl>(std::string lowered, std::unique_ptr<StorageBackendVm>)>;
    Status openBoxInternal(const std::string& name, const BoxFactory& make);
    std::shared_ptr<BoxBaseImpl> typedLookup(const std::string& name, const ValueType& type) const;

    std::shared_ptr<FileSystem> files_;
    std::string home_;
    EventDispatcher dispatcher_;
    BackendManager backendManager_;
    std::map<std::string, std::shared_ptr<BoxBaseImpl>> boxes_;
};

// The process-wide store root, created on first use.
BorvImpl& Borv();

}  // namespace borv
