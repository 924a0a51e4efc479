/*
 * Turns the failure being handled into a Status, and a Status into text for messages.
 */
#include "borvstore/status.h"

#include "borvstore/borv_error.h"
#include "borvstore/io/io_error.h"

#include <exception>
#include <variant>

namespace borv {

// The rethrow lets the handlers sort the exception by type; one not derived from std::exception
// passes on to the caller. Outside a catch block, the bare throw ends the program.
Status Status::fromCurrentException() {
    try {
        throw;
    } catch (const BorvError& error) {
        return Status(Kind::store, error.message());
    } catch (const IoError& error) {
        return Status(Kind::io, error.what());
    } catch (const std::exception& error) {
        return Status(Kind::format, error.what());
    }
}

std::string Status::toString() const {
    switch (kind_) {
        case Kind::ok:
            return "OK";
        case Kind::store:
            return "BorvError: " + message_;
        case Kind::io:
        case Kind::format:
            break;
    }
    return message_;
}

}  // namespace borv
