#pragma once
#include "platform/core/Component.h"

// A marker component of the store scenes; it does nothing.
class IMA : public ComponentOf<IMA> {};
