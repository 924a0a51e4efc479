/*
 * Starts a helper program with its standard output on a pipe, so a test can follow it line by line
 * and then end it. The constructor spawns the child, readLine() takes lines from the pipe through
 * a buffer, and kill() or wait() reaps the child. Output already in the pipe can still be read
 * after the child has ended.
 */
#pragma once

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace borv::test {

// A test helper executable (its path comes from the build), started with its output on a pipe.
class HelperProcess {
public:
    HelperProcess(std::string program, const std::vector<std::string>& arguments);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // The next line the helper printed; empty once its output ended.
    std::string readLine();
    // Kills it with SIGKILL and waits for it.
    void kill();
    // Waits for it to end and gives its exit code.
    int wait();

private:
    // Positive while there is a child to reap, -1 once wait() has done so.
    pid_t pid_ = -1;
    int output_ = -1;
    // Bytes read from the pipe beyond the last line handed out.
    std::string pending_;
};

inline HelperProcess::HelperProcess(std::string program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    argv.push_back(program.data());
    // posix_spawn wants pointers to mutable characters, so the arguments are copied; the copies
    // must live until the spawn call returns.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
}

inline HelperProcess::~HelperProcess() {
    // A child already waited for is skipped: its pid_ is -1, and ::kill with -1 would signal every
    // process the caller may signal.
    if (pid_ > 0) kill();
    ::close(output_);
}

inline std::string HelperProcess::readLine() {
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // At the end of output this gives an unfinished last line, if there is one, and leaves the
        // buffer empty for the next call.
        if (n <= 0) return std::exchange(pending_, {});
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

inline void HelperProcess::kill() {
    ::kill(pid_, SIGKILL);
    // Reaps the child, so no zombie stays behind, and resets pid_.
    wait();
}

inline int HelperProcess::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace borv::test
