/*
 * Maps the token to and from its three snake_case keys, the same ones in both directions.
 */
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"

namespace VantraCore {

// Inside the parentheses the names mean the parameters, which hide the members of the same name.
VTWSTokenModel::VTWSTokenModel(std::string accessToken, std::string tokenType, std::int64_t expiresIn)
    : accessToken(std::move(accessToken)), tokenType(std::move(tokenType)), expiresIn(expiresIn) {}

VTWSTokenModel::VTWSTokenModel(const Foundation::Decoder& decoder)
    : accessToken(decoder.decode<std::string>("access_token")),
      tokenType(decoder.decode<std::string>("token_type")),
      expiresIn(decoder.decode<std::int64_t>("expires_in")) {}

// These keys must match those the decoding constructor reads, or an encoded token could not be
// read back.
void VTWSTokenModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("access_token", accessToken);
    encoder.encode("token_type", tokenType);
    encoder.encode("expires_in", expiresIn);
}

} // namespace VantraCore
