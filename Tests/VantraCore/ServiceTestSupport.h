#pragma once
// The domain services against the scripted local server: the real network manager, service
// managers, adapters and converter, answers made of the FHIR fixtures, calls made on a worker
// thread as the screens' tasks make them, and the server faults every service must pass on.

#include "AppTestSupport/NetworkTestSupport.h"
#include "ModelTestSupport.h"

#include "FHIR/Error.h"
#include "HTTPClient/Error.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace ServiceTestSupport {

using ModelTestSupport::fixture;
using nlohmann::json;

// A searchset Bundle of the given resources, in order.
inline json searchset(const std::vector<json>& resources) {
    json entries = json::array();
    for (const auto& resource : resources)
        entries.push_back({{"resource", resource}, {"search", {{"mode", "match"}}}});
    return {
        {"resourceType", "Bundle"}, {"type", "searchset"}, {"total", resources.size()}, {"entry", entries}};
}

// A copy of `resource` with another id.
inline json withId(json resource, const std::string& id) {
    resource["id"] = id;
    return resource;
}

// Runs `call` on a worker thread, as the screens' tasks do, and hands back its result or rethrows.
template <class F> auto onWorker(F&& call) {
    return std::async(std::launch::async, std::forward<F>(call)).get();
}

// What `call` threw as an E; a test failure when it threw nothing or something else.
template <class E, class F> std::optional<E> thrownBy(F&& call) {
    try {
        onWorker(std::forward<F>(call));
    } catch (const E& error) {
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "threw another error: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "threw nothing";
    return std::nullopt;
}

// A real service manager whose conversions come back as the empty text, as the adapters' do for
// a case they do not convert (every case, or only the listed ones): the services must then
// return nothing for it, without an error.
class RetypingServiceManager final : public VantraCore::ServiceManagerProtocol {
public:
    using Case = VantraCore::Endpoints::Case;
    explicit RetypingServiceManager(std::shared_ptr<VantraCore::ServiceManagerProtocol> real,
                                    std::set<Case> retyped = {})
        : real_(std::move(real)), retyped_(std::move(retyped)) {}
    Foundation::URLRequest request(const VantraCore::Endpoints& endpoint) const override {
        return real_->request(endpoint);
    }
    std::any transform(const Foundation::Data& response,
                       const VantraCore::Endpoints& endpoint) const override {
        auto converted = real_->transform(response, endpoint); // still decodes: a bad body still throws
        if (retyped_.empty() || retyped_.count(endpoint.kind()))
            return std::string();
        return converted;
    }

private:
    std::shared_ptr<VantraCore::ServiceManagerProtocol> real_;
    std::set<Case> retyped_;
};

// `body` with the status, typed as the request accepts (FHIR JSON for the FHIR requests).
inline TestSupport::TestResponse typedAnswer(const TestSupport::RecordedRequest& request, const json& body,
                                             int status = 200) {
    return TestSupport::TestResponse::text(status, body.dump(),
                                           request.header("Accept").value_or("application/json"));
}

// How an operation reads its answer: through the service manager's conversion, or decoded
// directly as one FHIR resource by the network manager.
enum class Reading { converted, direct };

class ServiceTest : public NetworkTestSupport::NetworkTest {
protected:
    const std::shared_ptr<VantraCore::VTNetworkManagerProvider> network =
        VantraCore::VTNetworkManager::shared();
    const std::shared_ptr<VantraCore::ServiceManagerProtocol> backend =
        std::make_shared<VantraCore::VTWSServiceManager>();
    const std::shared_ptr<VantraCore::ServiceManagerProtocol> hapi =
        std::make_shared<VantraCore::FHIRServiceManager>(VantraCore::FHIRServiceType::HAPI);
    const std::shared_ptr<VantraCore::ServiceManagerProtocol> epic =
        std::make_shared<VantraCore::FHIRServiceManager>(VantraCore::FHIRServiceType::EPIC);

    void answer(const std::string& method, const std::string& path, const json& body, int status = 200) {
        answerAccepted(method, path, status, body.dump());
    }

    // The faults of a server answer, each thrown unchanged: a refused status, a body that is
    // not JSON, and a resource of another type than the operation reads.
    template <class F>
    void expectServerFaultsThrown(const std::string& method, const std::string& path, Reading reading,
                                  F call) {
        {
            SCOPED_TRACE("server error");
            answer(method, path, json{{"resourceType", "OperationOutcome"}, {"issue", json::array()}}, 500);
            const auto error = thrownBy<HTTPClient::Error>(call);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), HTTPClient::Error::Kind::validationFailed);
            EXPECT_EQ(error->responseCode(), 500);
        }
        const std::pair<const char*, std::string> bodies[] = {
            {"truncated JSON", R"({"resourceType":"Bundle","type":"searchset","entry":[)"},
            {"wrong resource type", json{{"resourceType", "Basic"}, {"id", "b1"}}.dump()}};
        for (const auto& [name, body] : bodies) {
            SCOPED_TRACE(name);
            answerAccepted(method, path, 200, body);
            if (reading == Reading::converted) {
                EXPECT_TRUE(thrownBy<FHIR::Error>(call));
            } else {
                const auto error = thrownBy<HTTPClient::Error>(call);
                ASSERT_TRUE(error);
                EXPECT_EQ(error->kind(), HTTPClient::Error::Kind::serializationFailed);
            }
        }
    }

    // `call` fails on the empty request of a manager that does not serve its case, reaching no server.
    template <class F> void expectFailsBeforeAnyServer(F call) {
        const std::size_t before = server.requestCount();
        EXPECT_TRUE(thrownBy<HTTPClient::Error>(call));
        EXPECT_EQ(server.requestCount(), before);
    }
};

// A role of the practitioner, made from the role fixture and told apart by its organization.
inline json role(const std::string& practitionerID, const std::string& organization) {
    json resource = fixture("practitionerRole.json");
    resource["id"] = organization;
    resource["practitioner"] = {{"reference", "Practitioner/" + practitionerID}};
    resource["organization"] = {{"display", organization}};
    return resource;
}

// The HAPI server's role searches ("PractitionerRole?practitioner=<id>"): each practitioner's
// roles from `roles` (an empty searchset for any other), a 500 for the `failing` one. Notes the
// practitioners asked for, in order, and whether two searches were ever answered at once.
class RoleSearches {
public:
    RoleSearches(TestSupport::TestServer& server, std::map<std::string, std::vector<json>> roles,
                 std::optional<std::string> failing = std::nullopt)
        : roles_(std::move(roles)), failing_(std::move(failing)) {
        server.route("GET", "/fhir/PractitionerRole", [this](const TestSupport::RecordedRequest& request) {
            if (inFlight_.fetch_add(1) != 0)
                overlapped_ = true;
            const std::string id = request.queryValue("practitioner").value_or("");
            {
                std::lock_guard lock(mutex_);
                askedFor_.push_back(id);
            }
            const auto found = roles_.find(id);
            auto response = id == failing_
                                ? typedAnswer(request, json::object(), 500)
                                : typedAnswer(request, searchset(found == roles_.end() ? std::vector<json>{}
                                                                                       : found->second));
            inFlight_.fetch_sub(1);
            return response;
        });
    }
    std::vector<std::string> askedFor() const {
        std::lock_guard lock(mutex_);
        return askedFor_;
    }
    bool overlapped() const { return overlapped_; }

private:
    const std::map<std::string, std::vector<json>> roles_;
    const std::optional<std::string> failing_;
    mutable std::mutex mutex_;
    std::vector<std::string> askedFor_;
    std::atomic<int> inFlight_{0};
    std::atomic<bool> overlapped_{false};
};

// The organizations of each practitioner's roles, in order: "pr-01: a b" per practitioner.
inline std::vector<std::string>
membersWithRoles(const std::vector<std::shared_ptr<VantraCore::VTPractitionerModel>>& list) {
    std::vector<std::string> result;
    for (const auto& practitioner : list) {
        std::string line = practitioner->id.get().value_or("(no id)") + ":";
        for (const auto& role : practitioner->practitionerRole.get())
            line += " " + role->organization.get().value_or("");
        result.push_back(line);
    }
    return result;
}

} // namespace ServiceTestSupport
