/*
 * Checks how the sandbox starts, stores, fails and stops: the files it writes for clients, state
 * kept across restarts, recovery from a bad state file, injected faults, parallel connections,
 * option parsing and address conflicts. The data folder outlives the sandbox object, so a test can
 * stop the server, change what is on disk and start again on the same folder. Tokens do not carry
 * over, so a new one must be fetched after a restart.
 */
#include "SandboxClient.h"

#include <curl/curl.h>
#include <fstream>
#include <future>

using json = nlohmann::ordered_json;

namespace {

// Parsing with exceptions turned off gives a discarded value for a missing or broken file, so the
// failure shows where the caller uses the result.
json readJSON(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

} // namespace

TEST_F(SandboxTest, PeersHaveTheirOwnAddressesAndTheEnvironmentFileNamesThem) {
    const auto& peers = sandbox->peers();
    ASSERT_EQ(peers.size(), 6u);
    const char* addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.7", "127.0.0.8"};
    for (size_t i = 0; i < peers.size(); ++i)
        EXPECT_EQ(peers[i].address, addresses[i]);
    auto sandboxFile = readJSON(sandbox->sandboxFile());
    EXPECT_EQ(sandboxFile["caFile"], sandbox->certificateAuthorityFile().string());
    EXPECT_EQ(sandboxFile["userPool"]["endpoint"], sandbox->peer("userpool").baseURL);
    auto file = readJSON(sandbox->environmentFile());
    EXPECT_EQ(file.size(), 3u);
    for (const char* environment : {"prod", "dev", "stage"}) {
        const auto& values = file[environment];
        EXPECT_EQ(values.size(), 11u);
        EXPECT_EQ(values["redirectUrl"], "http://127.0.0.6:9443");
        EXPECT_EQ(values["caFile"], sandbox->certificateAuthorityFile().string());
        EXPECT_EQ(values["epicBaseURL"], sandbox->peer("ehr").baseURL);
        EXPECT_EQ(values["hapiBaseURL"], sandbox->peer("r4").baseURL);
        EXPECT_EQ(values["vtwsBaseURL"], sandbox->peer("backend").baseURL);
        EXPECT_EQ(values["googleMapsBaseUrl"], sandbox->peer("places").baseURL);
        EXPECT_EQ(values["vtwsTenantId"].get<std::string>().size(), 36u);
        EXPECT_EQ(values["googleAPIKey"].get<std::string>().size(), 39u);
        EXPECT_EQ(values["caFile"], sandbox->certificateAuthorityFile().string());
    }
    EXPECT_EQ(std::filesystem::status(sandbox->environmentFile()).permissions() &
                  std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    // A client that does not trust the sandbox's CA is refused.
    CURL* curl = curl_easy_init();
    std::string target = url("r4", "Patient/");
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    EXPECT_EQ(curl_easy_perform(curl), CURLE_PEER_FAILED_VERIFICATION);
    curl_easy_cleanup(curl);
}

TEST_F(SandboxTest, BookingsPersistAcrossRestartsUntilReset) {
    auto authorization = backendAuthorization();
    const std::vector<std::string> headers = {"Content-Type: application/json", authorization};
    json find = {
        {"resourceType", "Parameters"},
        {"parameter",
         {{{"name", "start"}, {"valueDateTime", "2026-12-16T00:00:00"}},
          {{"name", "end"}, {"valueDateTime", "2027-01-31T00:00:00"}},
          {{"name", "location-reference"}, {"valueReference", {{"reference", "Location/loc-06"}}}},
          {{"name", "practitioner-reference"}, {"valueReference", {{"reference", "Practitioner/pr-16"}}}},
          {{"name", "patient-reference"}, {"valueReference", {{"reference", "Patient/pat-1003"}}}},
          {{"name", "serviceType"},
           {"valueCodeableConcept", {{"coding", {{"code", "95015"}, {"display", "Video Visit"}}}}}}}}};
    // The proposal is kept because it is posted again after the restart to show that the slot is
    // still taken.
    json proposed =
        post("backend", "fhir/appointments/$find", find.dump(), headers).json()["entry"][0]["resource"];
    auto booked = post("backend", "fhir/appointments", proposed.dump(), headers);
    ASSERT_EQ(booked.status, 201) << booked.body;
    std::string id = booked.json()["id"];
    auto caBefore = readJSON(sandbox->sandboxFile())["caFile"];

    restart();
    EXPECT_EQ(get("r4", "Appointment/" + id).json()["status"], "booked");
    // Tokens do not outlive the process; the slot stays taken.
    EXPECT_EQ(get("backend", "fhir/appointments/" + id, {authorization}).status, 401);
    // A fresh token is needed, or the answer would be 401 and say nothing about the slot.
    auto headersAfter = std::vector<std::string>{"Content-Type: application/json", backendAuthorization()};
    EXPECT_EQ(post("backend", "fhir/appointments", proposed.dump(), headersAfter).status, 409);
    EXPECT_EQ(readJSON(sandbox->sandboxFile())["caFile"], caBefore);

    // With true the stored bookings are dropped and the seed returns, so the new id is unknown
    // while a seeded appointment is there.
    restart(true);
    EXPECT_EQ(get("r4", "Appointment/" + id).status, 404);
    EXPECT_EQ(get("r4", "Appointment/apt-0005").json()["status"], "booked");
}

TEST_F(SandboxTest, UnreadableStateIsKeptAsideAndTheSeedServed) {
    // Stopped before the file is replaced, so that the next start reads what is written here.
    sandbox.reset();
    {
        // The inner block closes the stream, which writes the text out before the restart reads
        // it. The text is valid JSON, but a Patient among the appointments makes it unusable as
        // state.
        std::ofstream broken(data.path() / "state.json");
        broken << "{\"anchorDay\": \"2026-12-15\", \"appointments\": [{\"resourceType\": \"Patient\"}]}";
    }
    restart();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "state.json.unreadable"));
    EXPECT_EQ(get("r4", "Appointment/apt-0001").json()["status"], "fulfilled");
}

TEST_F(SandboxTest, ArmedFaultAnswersOnceThenTheRealAnswer) {
    // Method, path and status; the fault is used up by the first matching request, so the same
    // read then succeeds.
    sandbox->failOnce({"GET", "/fhir/Patient/pat-1001", 503});
    auto failed = get("r4", "Patient/pat-1001");
    EXPECT_EQ(failed.status, 503);
    EXPECT_EQ(failed.json()["resourceType"], "OperationOutcome");
    EXPECT_EQ(get("r4", "Patient/pat-1001").status, 200);
    EXPECT_EQ(get("r4", "Nothing/here").status, 404);
    EXPECT_EQ(call("DELETE", url("r4", "Patient/pat-1001"), sandbox->certificateAuthorityFile()).status, 405);
}

TEST_F(SandboxTest, SixtyFourParallelClientsAreAllAnswered) {
    // Each client keeps its connection open until every client is done, as the app's session
    // keeps its connections between requests. Every request must be answered within the request
    // timeout; how fast they are answered is the sandbox benchmark's concern.
    constexpr int clientCount = 64, requestsEach = 4;
    const std::string target = url("r4", "Patient/pat-1001");
    const auto caFile = sandbox->certificateAuthorityFile();
    std::vector<CURL*> handles(clientCount);
    // Takes the handle by reference and leaves it open, so the connection lasts beyond the lambda
    // and the test closes it at the end. Returns how many of the four requests gave a complete
    // transfer with status 200.
    auto client = [&](CURL*& curl) {
        curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        // The callback throws the body away but must return the full byte count, as curl takes
        // anything less for a write error. The plus turns the lambda into a plain function
        // pointer, which a variadic call needs.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION,
            +[](char*, size_t size, size_t count, void*) { return size * count; });
        int answered = 0;
        for (int i = 0; i < requestsEach; ++i) {
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200)
                ++answered;
        }
        return answered;
    };
    // launch::async gives each client its own thread, so the 64 can run side by side. The handles
    // vector already has its final size, so the references passed in stay valid.
    std::vector<std::future<int>> clients;
    for (auto& handle : handles)
        clients.push_back(std::async(std::launch::async, client, std::ref(handle)));
    for (auto& answered : clients)
        EXPECT_EQ(answered.get(), requestsEach);
    for (CURL* handle : handles)
        curl_easy_cleanup(handle);
}

TEST(SandboxOptionsTest, ParsesTheCommandLine) {
    // A fault is written as an optional method, a path and a status. The option may be repeated,
    // and the faults keep the order given.
    const char* argv[] = {
        "vantra-sandbox", "--data", "/tmp/x",      "--reset",         "--token-ttl", "5",
        "--latency",      "0.25",   "--fail-once", "POST /token=401", "--fail-once", "/fhir/appointments=503",
        "--port",         "0"};
    auto options = Sandbox::SandboxOptions::parse(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(options.dataFolder, "/tmp/x");
    EXPECT_TRUE(options.reset);
    EXPECT_EQ(options.tokenLifetime, 5);
    EXPECT_EQ(options.latency, 0.25);
    EXPECT_EQ(options.port, 0);
    ASSERT_EQ(options.faults.size(), 2u);
    EXPECT_EQ(options.faults[0].method, "POST");
    EXPECT_EQ(options.faults[0].path, "/token");
    EXPECT_EQ(options.faults[1].status, 503);
    const char* elsewhere[] = {"vantra-sandbox", "--address", "127.0.1.2"};
    EXPECT_EQ(Sandbox::SandboxOptions::parse(3, elsewhere).firstAddress, "127.0.1.2");
    // In turn: a lifetime that is no number, a fault path without its leading slash, a missing
    // value and an unknown option. Among the addresses, 127.evil.example shows that starting with
    // 127. is not enough, and localhost that a name is refused even for loopback.
    for (std::vector<const char*> bad : {std::vector<const char*>{"s", "--token-ttl", "soon"},
                                         {"s", "--fail-once", "token=401"},
                                         {"s", "--port"},
                                         {"s", "--what"},
                                         // The sandbox listens on this machine only.
                                         {"s", "--address", "0.0.0.0"},
                                         {"s", "--address", "10.0.0.2"},
                                         {"s", "--address", "127.evil.example"},
                                         {"s", "--address", "localhost"}})
        EXPECT_THROW(Sandbox::SandboxOptions::parse(static_cast<int>(bad.size()), bad.data()),
                     std::invalid_argument);
}

TEST_F(SandboxTest, SecondSandboxOnTakenAddressesIsRefusedAndNamesTheFirst) {
    TestSupport::TemporaryDirectory other("vantra-sandbox-second");
    // Its own data folder but the first sandbox's port, so the addresses are what the two compete
    // for.
    auto settings = options();
    settings.dataFolder = other.path();
    settings.port = sandbox->peer("ehr").port;
    const std::string taken = "127.0.0.2:" + std::to_string(settings.port);
    try {
        Sandbox::SandboxServer second(settings);
        second.start();
        FAIL() << "a second sandbox started on " << taken;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(taken), std::string::npos) << message;
        EXPECT_NE(message.find(data.path().string()), std::string::npos) << message;
    }
    // The first one still answers every request, with its own CA.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(get("geocoder", "reverse?lat=42.3601&lon=-71.0589&format=jsonv2").status, 200);
    // Once it stops, its record goes and the address is free for the second.
    sandbox.reset();
    // The settings are the same as in the refused attempt, so the success comes from the first
    // sandbox being gone.
    Sandbox::SandboxServer second(settings);
    EXPECT_NO_THROW(second.start());
}
