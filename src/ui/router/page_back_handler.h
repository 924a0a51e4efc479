#pragma once

namespace sk {

// What a routed page that decides its own way back answers to a back request (Alt+Left, the
// mouse's back button): the router view hands the request to the page on top when it is a
// PageBackHandler, and pops the navigator otherwise. A page implements it beside QWidget. Main
// thread only.
class PageBackHandler {
public:
    virtual ~PageBackHandler() = default;

    virtual void handleBackRequest() = 0;
};

}  // namespace sk
