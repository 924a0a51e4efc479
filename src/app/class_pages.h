#pragma once

#include "ui/router/page_factory.h"

namespace sk {

class AppRouter;
class DesktopSeam;
class ProviderContainer;

// The makers of the classes branch's screens: "/classes" and "/classes/new".
void addClassPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
