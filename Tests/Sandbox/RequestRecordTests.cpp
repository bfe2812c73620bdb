// The request record: what tests read to see what a client sent, without the secrets it sent.

#include "SandboxClient.h"

#include <fstream>

using json = nlohmann::ordered_json;

namespace {

// Replaces the server that the base fixture started with one that writes a request record into the
// same data folder.
class RequestRecordTest : public SandboxTest {
protected:
    RequestRecordTest() {
        // The first server must be gone before the second one opens the folder they share.
        sandbox.reset();
        auto settings = options();
        settings.recordFile = data.path() / "requests.jsonl";
        sandbox = std::make_unique<Sandbox::SandboxServer>(settings);
        sandbox->start();
    }
    // Reads the file afresh on each call, one JSON object per line. A malformed line makes parse
    // throw, which fails the test.
    std::vector<json> lines() const {
        std::vector<json> out;
        std::ifstream in(data.path() / "requests.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(json::parse(line));
        return out;
    }
};

TEST_F(RequestRecordTest, KeepsDecodedAndRawQueriesAndDataBodiesButNoSecret) {
    const auto key = sandbox->setting("/places/apiKey");
    const auto password = sandbox->setting("/backend/clientPassword");
    get("r4", "Practitioner?name=Smith%20%26%20Sons%2B&_count=5");
    get("places", "/maps/api/place/autocomplete/json?input=back%20bay&key=" + key);
    // Sends the token request that becomes record 2, so its position between the other calls
    // matters to the indexes below.
    const auto authorization = backendAuthorization();
    put("r4", "Appointment/nope", R"({"resourceType":"Appointment","id":"nope","status":"cancelled"})",
        {"Content-Type: application/fhir+json"});

    const auto record = lines();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0]["peer"], "r4");
    EXPECT_EQ(record[0]["method"], "GET");
    EXPECT_EQ(record[0]["path"], "/fhir/Practitioner");
    EXPECT_EQ(record[0]["status"], 200);
    // Parameters are kept as pairs in the order sent. Decoding turns %20 into a space, %26 into
    // "&" and %2B into "+", while the raw form keeps the escapes.
    EXPECT_EQ(record[0]["query"][0], json::array({"name", "Smith & Sons+"}));
    EXPECT_EQ(record[0]["rawQuery"][0], json::array({"name", "Smith%20%26%20Sons%2B"}));
    EXPECT_EQ(record[1]["query"][1], json::array({"key", "<redacted>"}));
    EXPECT_EQ(record[1]["rawQuery"][1], json::array({"key", "<redacted>"}));
    EXPECT_EQ(record[2]["path"], "/token");
    EXPECT_FALSE(record[2].contains("body"));
    EXPECT_EQ(record[3]["method"], "PUT");
    EXPECT_EQ(record[3]["body"]["id"], "nope");

    // Scans the whole text, so a secret would also be noticed in a field that the checks above
    // don't look at.
    std::ifstream in(data.path() / "requests.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(text.find(password), std::string::npos);
    // Cuts the header line after its last space, which leaves the bare token to search for.
    EXPECT_EQ(text.find(authorization.substr(authorization.rfind(' ') + 1)), std::string::npos);
    // Masks out the owner's bits: mode 0600 passes, 0640 does not.
    EXPECT_EQ(std::filesystem::status(data.path() / "requests.jsonl").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

} // namespace
