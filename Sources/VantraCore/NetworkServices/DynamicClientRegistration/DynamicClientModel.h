#pragma once
// The EHR's answer to dynamic client registration: the new client's id (what the app keeps)
// and the key set it registered, with its nested JWK set and keys. Every member is required.

#include <cstdint>
#include <string>
#include <vector>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct Key {
    std::string kty;
    std::string n;
    std::string e;

    Key(std::string kty, std::string n, std::string e);
    explicit Key(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const Key&) const = default;
};

struct Jwks {
    std::vector<Key> keys;

    explicit Jwks(std::vector<Key> keys);
    explicit Jwks(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const Jwks&) const = default;
};

struct DynamicClientModel {
    std::vector<std::string> redirectUris;
    std::string tokenEndpointAuthMethod;
    std::vector<std::string> grantTypes;
    std::string softwareID;
    std::string clientID;
    std::int64_t clientIDIssuedAt = 0;
    Jwks jwks;

    DynamicClientModel(std::vector<std::string> redirectUris, std::string tokenEndpointAuthMethod,
                       std::vector<std::string> grantTypes, std::string softwareID, std::string clientID,
                       std::int64_t clientIDIssuedAt, Jwks jwks);
    explicit DynamicClientModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
    bool operator==(const DynamicClientModel&) const = default;
};

} // namespace VantraCore
