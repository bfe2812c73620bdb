// The token and registration answers decode only when every member is present with its JSON type;
// extra members are dropped and names match exactly.

#include "Foundation/JSONDecoder.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VantraCore;

namespace {

// Turns the decoder's exception into a false result, so that success and failure can stand as a
// plain bool in one table. The decoded value is dropped; only whether decoding threw counts here.
template <class T> bool decodes(const std::string& json) {
    try {
        Foundation::JSONDecoder().decode<T>(json);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Both fragments stop short of the braces and of the members under test. A case wraps them and
// appends the rest, so "{" + token + the tail gives one JSON object with a known gap or fault.
const std::string token = R"("access_token":"t","token_type":"Bearer","scope":"s")";
const std::string registration =
    R"("redirect_uris":["r"],"token_endpoint_auth_method":"none",)"
    R"("grant_types":["g"],"software_id":"sw","client_id":"c","client_id_issued_at":1)";

} // namespace

TEST(TokenModelDecodingTest, EveryMemberIsRequiredWithItsType) {
    struct Case {
        const char* what;
        // Holds an instantiation of the decodes template above, which lets one table cover three
        // model types.
        std::function<bool(const std::string&)> decode;
        std::string json;
        bool decodes;
    };
    // A failing row differs from a passing one in a single respect: a member that is absent, null,
    // of another JSON type or spelled in another case. An empty keys array passes, yet a key
    // inside it must itself be complete.
    const Case cases[] = {
        {"exchange answer", decodes<AccessTokenModel>, "{" + token + R"(,"expires_in":60,"patient":"p"})",
         true},
        {"exchange without patient", decodes<AccessTokenModel>, "{" + token + R"(,"expires_in":60})", false},
        {"exchange with null patient", decodes<AccessTokenModel>,
         "{" + token + R"(,"expires_in":60,"patient":null})", false},
        {"extra members dropped", decodes<AccessTokenModel>,
         "{" + token + R"(,"expires_in":60,"patient":"p","id_token":"x","refresh_token":"y"})", true},
        {"expires_in as text", decodes<AccessTokenModel>,
         "{" + token + R"(,"expires_in":"60","patient":"p"})", false},
        {"name differing in case", decodes<AccessTokenModel>,
         "{" + token + R"(,"Expires_In":60,"patient":"p"})", false},
        {"bearer answer", decodes<JWTBearerModel>,
         "{" + token + R"(,"expires_in":60,"patient":"p","__epic.dstu2.patient":"d"})", true},
        {"bearer without the DSTU2 patient", decodes<JWTBearerModel>,
         "{" + token + R"(,"expires_in":60,"patient":"p"})", false},
        {"registration with empty keys", decodes<DynamicClientModel>,
         "{" + registration + R"(,"jwks":{"keys":[]}})", true},
        {"registration key without e", decodes<DynamicClientModel>,
         "{" + registration + R"(,"jwks":{"keys":[{"kty":"RSA","n":"abc"}]}})", false},
    };
    // The text in what is printed on a mismatch, since the JSON alone would not tell which rule
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(c.decode(c.json), c.decodes) << c.what;
}
