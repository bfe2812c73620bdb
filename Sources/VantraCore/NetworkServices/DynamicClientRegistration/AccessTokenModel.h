#pragma once
// The EHR's answer to the exchange of an authorisation code: the short-lived token that
// authorises the dynamic client registration. Every member is required.

#include <cstdint>
#include <string>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct AccessTokenModel {
    std::string accessToken;
    std::string tokenType;
    std::int64_t expiresIn = 0;
    std::string scope;
    std::string patient;

    AccessTokenModel(std::string accessToken, std::string tokenType, std::int64_t expiresIn,
                     std::string scope, std::string patient);
    explicit AccessTokenModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const AccessTokenModel&) const = default;
};

} // namespace VantraCore
