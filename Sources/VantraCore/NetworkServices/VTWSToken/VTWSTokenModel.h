#pragma once
// The backend's client-credentials token: the bearer of backend requests and its lifetime.

#include <cstdint>
#include <string>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct VTWSTokenModel {
    std::string accessToken;
    std::string tokenType;
    std::int64_t expiresIn = 0;

    VTWSTokenModel(std::string accessToken, std::string tokenType, std::int64_t expiresIn);
    explicit VTWSTokenModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const VTWSTokenModel&) const = default;
};

} // namespace VantraCore
