#pragma once
// The EHR's answer to the JWT-bearer grant: the access token the app keeps, its lifetime and
// the signed-in patient. Every member is required.

#include <cstdint>
#include <string>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct JWTBearerModel {
    std::string accessToken;
    std::string tokenType;
    std::int64_t expiresIn = 0;
    std::string scope;
    std::string patient;
    std::string epicDstu2Patient;

    JWTBearerModel(std::string accessToken, std::string tokenType, std::int64_t expiresIn, std::string scope,
                   std::string patient, std::string epicDstu2Patient);
    explicit JWTBearerModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const JWTBearerModel&) const = default;
};

} // namespace VantraCore
