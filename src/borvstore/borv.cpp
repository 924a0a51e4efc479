/*
 * Keeps the open boxes in a map under their lower-cased names and routes opening, lookup and
 * deletion through it. openBoxInternal builds a box over a backend and enters it only once its
 * file has loaded; typedLookup then hands it out when the value type matches. A box takes itself
 * out through unregisterBox when it closes or deletes itself, so the map can change during a call
 * made on one of its own boxes. Failed file work comes back as a Status, while a failed
 * typedLookup throws.
 */
#include "borvstore/borv.h"

#include "borvstore/borv_error.h"
#include "borvstore/isolate/isolate_debug_name.h"
#include "borvstore/util/logger.h"

#ifdef BORV_INSPECTOR
#include "borvstore/connect/borv_connect.h"
#endif

#include <algorithm>
#include <cctype>

namespace borv {
namespace {

std::string lowerCased(std::string name) {
    // Taking each byte as unsigned char matters: std::tolower is undefined for negative values
    // other than EOF, which bytes of UTF-8 names above 127 would be where char is signed.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool isSafeIsolate(const std::string& name) {
    return name == "main" || name == "_borv_isolate" || name.starts_with("test_suite");
}

std::string unsafeIsolateWarning(const std::string& isolate) {
    return "\u26A0\uFE0F WARNING: BORV MULTI-ISOLATE RISK DETECTED \u26A0\uFE0F\n"
           "\n"
           "Accessing Borv from an unsafe isolate (current isolate: \"" +
           isolate +
           "\")\n"
           "This can lead to DATA CORRUPTION as Borv boxes are not designed for concurrent\n"
           "access across isolates. Each isolate would maintain its own box cache,\n"
           "potentially causing data inconsistency and corruption.\n"
           "\n"
           "RECOMMENDED ACTIONS:\n"
           "- Use IsolatedBorv instead\n"
           "\n";
}

}  // namespace

// files_ is declared before backendManager_, so it takes its copy before the parameter is moved
// from.
BorvImpl::BorvImpl(std::shared_ptr<FileSystem> files) : files_(files), backendManager_(std::move(files)) {
    registerDefaultAdapters();
}

BorvImpl::~BorvImpl() {
    // Closing a box unregisters it, so work on a copy.
    const auto open = boxes_;
    for (const auto& [name, box] : open) box->close();
}

// An isolate name outside the accepted ones only logs the warning; home folder and dispatcher are
// set either way.
void BorvImpl::init(std::string path, EventDispatcher dispatcher) {
    const std::string isolate = isolateDebugName();
    if (!isSafeIsolate(isolate)) Logger::i(unsafeIsolateWarning(isolate));
    home_ = std::move(path);
    dispatcher_ = std::move(dispatcher);
}

Status BorvImpl::openBoxInternal(const std::string& name, const BoxFactory& make) {
    const std::string lowered = lowerCased(name);
    // Succeeds whatever the open box's value type is; a mismatch shows in the typedLookup that
    // openBox makes next.
    if (boxes_.contains(lowered)) return Status::ok();
    std::shared_ptr<BoxBaseImpl> box;
    try {
        box = make(lowered, backendManager_.open(lowered, home_));
        box->initialize();
    } catch (...) {
        const Status failure = Status::fromCurrentException();
        // Null when make or the backend's open threw. Otherwise close() lets go of the file; its
        // unregisterBox finds no entry yet and erases nothing.
        if (box) box->close();
        return failure;
    }
    boxes_[lowered] = box;
#ifdef BORV_INSPECTOR
    BorvConnect::registerBox(box);
#endif
    return Status::ok();
}

std::shared_ptr<BoxBaseImpl> BorvImpl::typedLookup(const std::string& name, const ValueType& type) const {
    const std::string lowered = lowerCased(name);
    const auto found = boxes_.find(lowered);
    if (found == boxes_.end()) throw BorvError("Box not found. Did you forget to call Borv.openBox()?");
    if (found->second->valueType() == type) return found->second;
    throw BorvError("The box \"" + lowered + "\" is already open and of type Box<" +
                    found->second->valueType().name + ">.");
}

bool BorvImpl::isBoxOpen(const std::string& name) const { return boxes_.contains(lowerCased(name)); }

StatusOr<bool> BorvImpl::boxExists(const std::string& name) const {
    try {
        return backendManager_.boxExists(lowerCased(name), home_);
    } catch (...) {
        return Status::fromCurrentException();
    }
}

Status BorvImpl::deleteBoxFromDisk(const std::string& name) {
    const std::string lowered = lowerCased(name);
    if (const auto found = boxes_.find(lowered); found != boxes_.end()) {
        // A reference of its own, because deleteFromDisk unregisters the box and so erases the
        // entry that found points at.
        const auto box = found->second;
        return box->deleteFromDisk();
    }
    try {
        backendManager_.deleteBox(lowered, home_);
    } catch (...) {
        return Status::fromCurrentException();
    }
    return Status::ok();
}

void BorvImpl::unregisterBox(const std::string& name) { boxes_.erase(lowerCased(name)); }

std::shared_ptr<BoxBase> BorvImpl::getBoxWithoutCheckInternal(const std::string& name) const {
    const auto found = boxes_.find(lowerCased(name));
    return found == boxes_.end() ? nullptr : found->second;
}

// Built on the first call, once even if threads race for it; its destructor closes the boxes still
// open at normal program exit.
BorvImpl& Borv() {
    static BorvImpl instance;
    return instance;
}

}  // namespace borv
