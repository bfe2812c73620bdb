// vantra-sandbox: starts every peer the app talks to on loopback and serves until interrupted.

#include "SandboxCore/SandboxServer.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv) {
    Sandbox::SandboxOptions options;
    try {
        // Help is looked for before parsing, so "--help" works even beside an argument that parse
        // would reject with an exception.
        for (int i = 1; i < argc; ++i) {
            std::string argument = argv[i];
            if (argument == "-h" || argument == "--help") {
                std::fputs(Sandbox::SandboxOptions::usage(), stdout);
                return 0;
            }
        }
        options = Sandbox::SandboxOptions::parse(argc, argv);
    } catch (const std::invalid_argument& error) {
        // Exit code 2 means a bad command line, shown with the usage text; a failure while
        // starting or serving gives 1.
        std::fprintf(stderr, "vantra-sandbox: %s\n%s", error.what(), Sandbox::SandboxOptions::usage());
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Block them before any server thread starts, so only sigwait below receives them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        Sandbox::SandboxServer sandbox(options);
        sandbox.start();
        for (const auto& peer : sandbox.peers())
            std::printf("%-9s %s\n", peer.name.c_str(), peer.baseURL.c_str());
        std::printf("settings  %s (VANTRA_CONFIG)\nsandbox   %s\nCA        %s\n",
                    sandbox.environmentFile().c_str(), sandbox.sandboxFile().c_str(),
                    sandbox.certificateAuthorityFile().c_str());
        // Output to a pipe or file is buffered, and the process is about to wait. Without the
        // flush, a script reading the addresses would see nothing until exit.
        std::fflush(stdout);
        int received = 0;
        // A blocked signal stays pending, so an interrupt that arrives during start is picked up
        // here and still leads to an orderly stop.
        sigwait(&signals, &received);
        sandbox.stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantra-sandbox: %s\n", error.what());
        return 1;
    }
    return 0;
}
