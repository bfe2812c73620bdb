#pragma once
// Text constants several parts share.

namespace VantraCore {

struct VTAppConstants {
    // The user-pool attribute that holds the patient id.
    static constexpr const char* customPatientAttributeKey = "custom:patientId";
    static constexpr const char* defaultFontFileName = "SF-Pro.ttf";
    static constexpr const char* defaultFontFamilyName = "SFPro";
};

} // namespace VantraCore
