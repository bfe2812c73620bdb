#pragma once
// The one JSON encoder with default settings that request bodies and `dictionary(value)` share,
// so every JSON dictionary of a value is written the same way.
//
//     nlohmann::json body = Foundation::dictionary(payload, JSON::encoder());

#include "Foundation/JSONEncoder.h"

namespace VantraCore::JSON {

// Created on first use (thread-safe); encoding through it is safe from any thread.
const Foundation::JSONEncoder& encoder();

} // namespace VantraCore::JSON
