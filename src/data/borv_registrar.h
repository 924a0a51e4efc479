#pragma once

#include "borvstore/borv.h"

namespace sk {

// Registers every stored record type of the program under its fixed type id. Called once, by
// the start-up, before any box opens: a second registration of an id fails.
struct BorvRegistrar {
    static void registerAdapters(borv::BorvImpl& store);
};

}  // namespace sk
