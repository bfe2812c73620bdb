/*
 * Runs the openssl command as a child process and waits for it to end, so a caller can go by its
 * exit status alone. Beside it stand small helpers that split a token and write raw bytes to a
 * file.
 */
#include "TestSupport/OpenSSLTool.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace TestSupport {

int runOpenSSL(std::vector<std::string> arguments) {
    // By convention the first argument is the program's own name.
    arguments.insert(arguments.begin(), "openssl");
    // These pointers reach into the strings of `arguments`, which must stay unchanged until the
    // spawn; the list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> splitJWT(const std::string& token) {
    std::vector<std::string> parts;
    std::size_t start = 0, dot;
    while ((dot = token.find('.', start)) != std::string::npos) {
        parts.push_back(token.substr(start, dot - start));
        start = dot + 1;
    }
    // The rest after the last dot is always a part, even when empty: "a.b." gives "a", "b" and "".
    parts.push_back(token.substr(start));
    return parts;
}

void writeBytes(const std::filesystem::path& path, const Foundation::Data& data) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.count());
}

} // namespace TestSupport
