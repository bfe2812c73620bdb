/*
 * Runs six HTTPS peers in one process over shared seed data, state and tokens. The constructor
 * loads these with the certificate authority and points a shared context at them. Starting issues
 * one certificate, binds every peer, works out the base URLs from the bound ports, writes the two
 * settings files and only then listens. That order matters, because a port may be chosen at
 * binding and the files must carry the final URLs. Stopping releases the address claims and stops
 * each peer, and the destructor does the same.
 */
#include "SandboxCore/SandboxServer.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/URL.h"
#include "OSLog/Logger.h"
#include "SandboxCore/AddressClaims.h"
#include "SandboxCore/CertificateAuthority.h"
#include "SandboxCore/Peers.h"

#include <arpa/inet.h>
#include <stdexcept>
#include <unistd.h>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;

// One row per peer: its published name, the function start runs on the new server before binding
// it, and the function given to the PeerServer constructor for turning an int and a string into a
// PeerResponse.
struct PeerKind {
    const char* name;
    void (*install)(PeerServer&, const PeerContext&);
    PeerResponse (*errors)(int, const std::string&);
};

// The order is part of the design: a row's index picks its address in addressFor and its base URL
// in start, which uses fixed indices 0 to 5. Inserting or moving a row means changing those uses
// too.
const PeerKind peerKinds[] = {
    {"ehr", installEHR, fhirError},
    {"r4", installR4Server, fhirError},
    {"backend", installBackend, fhirError},
    {"places", installPlaces, placesError},
    {"userpool", installUserPool, userPoolError},
    {"geocoder", installGeocoder, geocoderError},
};

// 127.0.0.2, 127.0.0.3, ... from the first address, leaving out the sixth one (127.0.0.6), where
// the desktop app listens for its OAuth redirect; all the same when it is 127.0.0.1.
std::string addressFor(const std::string& first, size_t index) {
    if (index >= 4)
        ++index;
    in_addr address{};
    if (inet_pton(AF_INET, first.c_str(), &address) != 1)
        throw std::runtime_error("not an IPv4 address: " + first);
    if (first == "127.0.0.1")
        return first;
    address.s_addr = htonl(ntohl(address.s_addr) + static_cast<uint32_t>(index));
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address, text, sizeof text);
    // Every peer stays on this machine, however high the first address.
    if (!Foundation::isLoopbackHost(text))
        throw std::runtime_error("the peers' addresses from " + first + " leave 127.0.0.0/8");
    return text;
}

} // namespace

// Members are destroyed in reverse order, so the servers go first, while the seed, state and
// tokens that the context points to still exist. Keep servers declared after them.
struct SandboxServer::Impl {
    SandboxOptions options;
    SeedData seed;
    std::unique_ptr<SandboxState> state;
    std::unique_ptr<TokenRegistry> tokens;
    // Empty until the constructor fills it; start, writeSettingsFiles and certificateAuthorityFile
    // then use it without checking.
    std::optional<CertificateAuthority> authority;
    // Each PeerServer is handed this same plan, so faults from the options and from failOnce end
    // up in one place.
    std::shared_ptr<FaultPlan> faults = std::make_shared<FaultPlan>();
    // Null when no record file was asked for. Otherwise the peers share one object, and with it
    // one file and one mutex.
    std::shared_ptr<RequestRecord> record;
    PeerContext context;
    std::vector<std::unique_ptr<PeerServer>> servers;
    std::vector<Peer> peers;
    // True only once every peer listens and its address is claimed; stop reads it to decide
    // whether there are claims to release.
    bool running = false;

    // "Environments.json" in exactly the app's settings format (an override the app reads
    // through $VANTRA_CONFIG), and "sandbox.json" with what the app's format has no keys for.
    void writeSettingsFiles() const {
        const auto& ca = authority->certificateFile();
        json environment = {
            {"epicBaseURL", context.ehrBaseURL},
            {"hapiBaseURL", context.r4BaseURL},
            {"vtwsBaseURL", context.backendBaseURL},
            {"vtwsTenantId", seed.setting("/backend/tenantId")},
            {"vtwsClientUserName", seed.setting("/backend/clientUserName")},
            {"vtwsClientPassword", seed.setting("/backend/clientPassword")},
            {"epicClientId", seed.setting("/ehr/clientId")},
            {"redirectUrl", seed.settings.value("/ehr/redirectUris/0"_json_pointer, "")},
            {"googleMapsBaseUrl", context.placesBaseURL},
            {"googleAPIKey", seed.setting("/places/apiKey")},
            // The peers' certificates come from the sandbox's own CA.
            {"caFile", ca.string()},
        };
        // All three environments get the same values, so the app reaches the sandbox whichever of
        // them it selects.
        json environments = {{"prod", environment}, {"dev", environment}, {"stage", environment}};
        json peerList = json::object();
        // start installs the control routes on the "ehr" server, so their URL is built from that
        // server's origin.
        std::string controlBaseURL;
        for (const auto& server : servers)
            if (server->name() == "ehr")
                controlBaseURL = server->origin() + "/sandbox/";
        for (const auto& peer : peers)
            peerList[peer.name] = {{"address", peer.address}, {"port", peer.port}, {"baseURL", peer.baseURL}};
        json sandbox = {
            {"caFile", ca.string()},
            {"environmentsFile", (options.dataFolder / "Environments.json").string()},
            {"userPool",
             {{"endpoint", context.userPoolBaseURL},
              {"region", seed.setting("/userPool/region")},
              {"poolId", seed.setting("/userPool/poolId")},
              {"appClientId", seed.setting("/userPool/appClientId")}}},
            {"geocoderBaseURL", context.geocoderBaseURL},
            {"control", {{"baseURL", controlBaseURL}, {"key", context.controlKey}}},
            {"peers", peerList},
            {"pid", static_cast<long long>(getpid())},
            {"dataFolder", options.dataFolder.string()},
        };
        auto write = [&](const json& value, const char* name) {
            // Mode 0600 because one file holds the seed's credentials and the other the control
            // key.
            Foundation::writeFileAtomically(Foundation::Data(value.dump(2) + "\n"), options.dataFolder / name,
                                            0600);
        };
        write(environments, "Environments.json");
        write(sandbox, "sandbox.json");
    }
};

SandboxServer::SandboxServer(SandboxOptions options) : impl_(std::make_unique<Impl>()) {
    auto& impl = *impl_;
    impl.options = std::move(options);
    std::filesystem::create_directories(impl.options.dataFolder);
    auto stateFile = impl.options.dataFolder / "state.json";
    // The day saved with the state is reused, so a restart loads the seed against the same day as
    // before. After a reset, or with no saved day, this stays empty and today is used.
    std::string anchor;
    if (!impl.options.reset)
        anchor = SandboxState::savedAnchorDay(stateFile).value_or("");
    // The seed's time zone is needed for "today"; read the settings once to learn it.
    auto probe = SeedData::load(impl.options.seedFolder, "2000-01-01");
    if (anchor.empty())
        anchor = SeedData::today(probe.timeZone);
    // The second load uses the real anchor day. The fixed date given to the probe does not matter,
    // since only its time zone is read.
    impl.seed = SeedData::load(impl.options.seedFolder, anchor);
    impl.state = std::make_unique<SandboxState>(impl.seed, stateFile, anchor, impl.options.reset);
    impl.tokens = std::make_unique<TokenRegistry>(impl.options.tokenLifetime);
    impl.authority = CertificateAuthority::loadOrCreate(impl.options.dataFolder);
    for (const auto& fault : impl.options.faults)
        impl.faults->arm(fault);
    // Opening the record here makes an unwritable file fail construction, before any address is
    // bound.
    if (!impl.options.recordFile.empty())
        impl.record = std::make_shared<RequestRecord>(impl.options.recordFile);
    // These are raw pointers into Impl. They stay valid because Impl lives on the heap behind
    // impl_ and is not moved, and seed is later changed in place.
    impl.context.seed = &impl.seed;
    impl.context.state = impl.state.get();
    impl.context.tokens = impl.tokens.get();
    // Made once per SandboxServer object, so calling stop and then start keeps the same key.
    impl.context.controlKey = TokenRegistry::randomToken();
}

SandboxServer::~SandboxServer() {
    stop();
}

void SandboxServer::start() {
    auto& impl = *impl_;
    if (impl.running)
        return;
    std::vector<std::string> addresses;
    for (size_t i = 0; i < std::size(peerKinds); ++i)
        addresses.push_back(addressFor(impl.options.firstAddress, i));
    // One certificate covers all the addresses, which is why they are worked out before any server
    // is made.
    auto identity = impl.authority->issueServerCertificate(addresses);

    // stop leaves the old servers in the list, so a restart drops them here before binding the
    // same addresses again.
    impl.servers.clear();
    impl.peers.clear();
    for (size_t i = 0; i < std::size(peerKinds); ++i) {
        const auto& kind = peerKinds[i];
        PeerServer::Settings settings{kind.name,   addresses[i], impl.options.port, impl.options.latency,
                                      impl.faults, impl.record};
        auto server = std::make_unique<PeerServer>(settings, kind.errors);
        // The context's base URLs are filled in only after every peer is bound. An installer that
        // copied one here would get an empty or outdated value; it has to be read later through
        // the context.
        kind.install(*server, impl.context);
        if (server->name() == "ehr")
            installControl(*server, impl.context);
        try {
            server->bind(identity.certificate.get(), identity.key.get());
        } catch (const PeerServer::AddressInUse& error) {
            // Drops the peers already bound, so a failed start does not keep their addresses. The
            // one that failed is still held by the local pointer and goes as the exception leaves.
            impl.servers.clear();
            const std::string where = error.address + ":" + std::to_string(error.port);
            // A claim tells another sandbox from an unrelated program, so the message can name the
            // data folder in the way.
            if (auto holder = AddressClaims::holder(error.address, error.port))
                throw std::runtime_error(where + " is already taken by another sandbox (data folder " +
                                         holder->string() +
                                         "); stop it first, or choose --address or --port");
            throw std::runtime_error(where + " is already taken by another program; stop it, or choose " +
                                     "--address or --port");
        }
        impl.servers.push_back(std::move(server));
    }
    // Asks the bound server instead of using options.port, which may be 0 for a free port.
    auto origin = [&](size_t i) { return impl.servers[i]->origin(); };
    impl.context.ehrBaseURL =
        origin(0) + impl.seed.settings.value("/ehr/basePath"_json_pointer, std::string("/ehr/"));
    impl.context.r4BaseURL =
        origin(1) + impl.seed.settings.value("/r4/basePath"_json_pointer, std::string("/fhir/"));
    impl.context.backendBaseURL = origin(2) + "/";
    // Unlike the other base URLs, this one has no trailing slash.
    impl.context.placesBaseURL = origin(3);
    impl.context.userPoolBaseURL = origin(4) + "/";
    impl.context.geocoderBaseURL = origin(5) + "/";
    // The pictures are served by the backend, like the app's other static files.
    impl.seed.resolveAssetURLs(impl.context.backendBaseURL + "assets/");
    // Must follow the order of peerKinds, because the loop below pairs servers and URLs by index.
    const std::string bases[] = {impl.context.ehrBaseURL,      impl.context.r4BaseURL,
                                 impl.context.backendBaseURL,  impl.context.placesBaseURL,
                                 impl.context.userPoolBaseURL, impl.context.geocoderBaseURL};
    for (size_t i = 0; i < impl.servers.size(); ++i)
        impl.peers.push_back(
            Peer{impl.servers[i]->name(), impl.servers[i]->address(), impl.servers[i]->port(), bases[i]});
    // Written before the first listen, so a write that fails throws while no peer is serving and
    // no address is claimed.
    impl.writeSettingsFiles();
    for (auto& server : impl.servers) {
        server->listen();
        AddressClaims::claim(server->address(), server->port(), impl.options.dataFolder);
    }
    impl.running = true;
}

// Does nothing before the first start, as there are no servers yet. The servers stay in the list,
// so an explicit stop followed by the destructor calls PeerServer::stop twice on each; that method
// has to allow it.
void SandboxServer::stop() {
    for (auto& server : impl_->servers) {
        if (impl_->running)
            AddressClaims::release(server->address(), server->port(), impl_->options.dataFolder);
        server->stop();
    }
    impl_->running = false;
}

// Empty before the first start and still filled after stop. start clears and refills the list, so
// references to its elements do not survive a restart.
const std::vector<SandboxServer::Peer>& SandboxServer::peers() const {
    return impl_->peers;
}

// Names match exactly, and before the first start every name throws std::out_of_range.
const SandboxServer::Peer& SandboxServer::peer(const std::string& name) const {
    for (const auto& peer : impl_->peers)
        if (peer.name == name)
            return peer;
    throw std::out_of_range("no peer named " + name);
}

// The file name is repeated from writeSettingsFiles and has to stay the same there. start writes
// the file, so the path alone does not mean it exists.
std::filesystem::path SandboxServer::environmentFile() const {
    return impl_->options.dataFolder / "Environments.json";
}

std::filesystem::path SandboxServer::sandboxFile() const {
    return impl_->options.dataFolder / "sandbox.json";
}

std::filesystem::path SandboxServer::certificateAuthorityFile() const {
    return impl_->authority->certificateFile();
}

std::string SandboxServer::setting(const std::string& pointer) const {
    return impl_->seed.setting(pointer);
}

// Works before start as well as after it, since the plan exists from construction on and start
// passes that same plan to the servers.
void SandboxServer::failOnce(FaultPlan::Fault fault) {
    impl_->faults->arm(std::move(fault));
}

} // namespace Sandbox
