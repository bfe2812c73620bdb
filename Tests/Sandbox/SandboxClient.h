#pragma once
// Plain HTTPS calls to a running sandbox for its tests (libcurl, trusting the sandbox's CA),
// and a fixture that starts a sandbox on free ports with a fresh data folder and a virtual clock.

#include "Foundation/Data.h"
#include "Foundation/Testing/VirtualClock.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct Reply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // lower-case names
    nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(body, nullptr, false); }
    std::string header(const std::string& name) const;
};

Reply call(const std::string& method, const std::string& url, const std::filesystem::path& caFile,
           const std::vector<std::string>& headers = {}, const std::string& body = "");
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
std::string queryValue(const std::string& url, const std::string& name);

class SandboxTest : public ::testing::Test {
protected:
    SandboxTest();
    ~SandboxTest() override;

    Sandbox::SandboxOptions options();
    void restart(bool reset = false);
    std::string url(const std::string& peer, const std::string& path) const;
    Reply get(const std::string& peer, const std::string& path, const std::vector<std::string>& headers = {});
    Reply post(const std::string& peer, const std::string& path, const std::string& body,
               const std::vector<std::string>& headers = {});
    Reply put(const std::string& peer, const std::string& path, const std::string& body,
              const std::vector<std::string>& headers = {});
    // "Authorization: Bearer <token>" from the backend's client-credentials grant.
    std::string backendAuthorization();

    std::shared_ptr<Foundation::VirtualClock> clock;
    Foundation::ScopedClockOverride clockOverride;
    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
};
