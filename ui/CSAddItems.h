#pragma once
#include "platform/core/Component.h"

// A marker component of the skin store's item list; it does nothing.
class CSAddItems : public ComponentOf<CSAddItems> {};
