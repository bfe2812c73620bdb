/*
 * Maps the token answer to and from keyed form, field by field. The decoding constructor and
 * encode share the same five key names, so what one writes the other can read back; a key changed
 * in one must change in the other.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"

namespace VantraCore {

AccessTokenModel::AccessTokenModel(std::string accessToken, std::string tokenType, std::int64_t expiresIn,
                                   std::string scope, std::string patient)
    : accessToken(std::move(accessToken)), tokenType(std::move(tokenType)), expiresIn(expiresIn),
      scope(std::move(scope)), patient(std::move(patient)) {}

// Lifetime is read as a 64-bit integer, the others as text. No default is supplied for any of the
// five.
AccessTokenModel::AccessTokenModel(const Foundation::Decoder& decoder)
    : accessToken(decoder.decode<std::string>("access_token")),
      tokenType(decoder.decode<std::string>("token_type")),
      expiresIn(decoder.decode<std::int64_t>("expires_in")), scope(decoder.decode<std::string>("scope")),
      patient(decoder.decode<std::string>("patient")) {}

void AccessTokenModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("access_token", accessToken);
    encoder.encode("token_type", tokenType);
    encoder.encode("expires_in", expiresIn);
    encoder.encode("scope", scope);
    encoder.encode("patient", patient);
}

} // namespace VantraCore
