/*
 * Maps the registration answer to and from keyed form on three nested levels: the client holds a
 * key set, and the key set holds a list of keys. Each level handles just its own keys and hands
 * the nested value to the decoder or encoder as a whole. In each type the decoding constructor and
 * encode must keep the same key names, or a stored value could not be read back.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"

namespace VantraCore {

Key::Key(std::string kty, std::string n, std::string e)
    : kty(std::move(kty)), n(std::move(n)), e(std::move(e)) {}

Key::Key(const Foundation::Decoder& decoder)
    : kty(decoder.decode<std::string>("kty")), n(decoder.decode<std::string>("n")),
      e(decoder.decode<std::string>("e")) {}

void Key::encode(Foundation::Encoder& encoder) const {
    encoder.encode("kty", kty);
    encoder.encode("n", n);
    encoder.encode("e", e);
}

Jwks::Jwks(std::vector<Key> keys) : keys(std::move(keys)) {}

// The list is asked for as a whole, and its elements are built through Key's own decoding
// constructor. An empty list is accepted here; no check demands a key.
Jwks::Jwks(const Foundation::Decoder& decoder) : keys(decoder.decode<std::vector<Key>>("keys")) {}

void Jwks::encode(Foundation::Encoder& encoder) const {
    encoder.encode("keys", keys);
}

DynamicClientModel::DynamicClientModel(std::vector<std::string> redirectUris,
                                       std::string tokenEndpointAuthMethod,
                                       std::vector<std::string> grantTypes, std::string softwareID,
                                       std::string clientID, std::int64_t clientIDIssuedAt, Jwks jwks)
    : redirectUris(std::move(redirectUris)), tokenEndpointAuthMethod(std::move(tokenEndpointAuthMethod)),
      grantTypes(std::move(grantTypes)), softwareID(std::move(softwareID)), clientID(std::move(clientID)),
      clientIDIssuedAt(clientIDIssuedAt), jwks(std::move(jwks)) {}

// The nested key set is decoded as a Jwks, so its "keys" entry is looked up inside "jwks", not
// beside "client_id".
DynamicClientModel::DynamicClientModel(const Foundation::Decoder& decoder)
    : redirectUris(decoder.decode<std::vector<std::string>>("redirect_uris")),
      tokenEndpointAuthMethod(decoder.decode<std::string>("token_endpoint_auth_method")),
      grantTypes(decoder.decode<std::vector<std::string>>("grant_types")),
      softwareID(decoder.decode<std::string>("software_id")),
      clientID(decoder.decode<std::string>("client_id")),
      clientIDIssuedAt(decoder.decode<std::int64_t>("client_id_issued_at")),
      jwks(decoder.decode<Jwks>("jwks")) {}

// Writes the same seven keys that the decoding constructor reads, with the same nesting.
void DynamicClientModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("redirect_uris", redirectUris);
    encoder.encode("token_endpoint_auth_method", tokenEndpointAuthMethod);
    encoder.encode("grant_types", grantTypes);
    encoder.encode("software_id", softwareID);
    encoder.encode("client_id", clientID);
    encoder.encode("client_id_issued_at", clientIDIssuedAt);
    encoder.encode("jwks", jwks);
}

} // namespace VantraCore
