#include "support/GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace mirelock::test {

namespace {

std::vector<std::string> ChildEnvironment(const std::vector<std::string> &changes) {
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        result.emplace_back(*entry);
    }
    for (const std::string &change : changes) {
        const std::size_t equals = change.find('=');
        const std::string name = change.substr(0, equals);
        std::erase_if(result,
                      [&name](const std::string &e) { return e.rfind(name + "=", 0) == 0; });
        if (equals != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

} // namespace

long long NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

GameProcess::GameProcess(const ProcessSpec &spec) {
    char pattern[] = "/tmp/mirelock-stderr-XXXXXX";
    const int errors = mkstemp(pattern);
    if (errors < 0) {
        ended = true;
        return;
    }
    stderrPath = pattern;
    // Everything the child needs is made before fork: a child of a threaded test may only call
    // async-signal-safe functions.
    std::vector<std::string> arguments = {spec.program};
    arguments.insert(arguments.end(), spec.arguments.begin(), spec.arguments.end());
    std::vector<char *> argv;
    for (std::string &a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment(spec.environment);
    std::vector<char *> envp;
    for (std::string &e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);

    pid = fork();
    if (pid == 0) {
        if (!spec.workingDirectory.empty() && chdir(spec.workingDirectory.c_str()) != 0) {
            _exit(127);
        }
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        if (spec.keepDescriptor >= 0) {
            fcntl(spec.keepDescriptor, F_SETFD, 0); // stays open across exec
        }
        // A signal the test runner ignores must still reach the game.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        for (int number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
            sigaction(number, &defaults, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(spec.program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(errors);
    if (nothing >= 0) {
        close(nothing);
    }
    if (pid < 0) {
        ended = true;
    }
}

GameProcess::~GameProcess() {
    if (!ended && pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    if (!stderrPath.empty()) {
        std::remove(stderrPath.c_str());
    }
}

bool GameProcess::Running() {
    if (ended) {
        return false;
    }
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
        return true;
    }
    ended = true; // reaped now (or, should that ever fail, no longer ours to wait for)
    if (done < 0) {
        return false;
    }
    if (WIFEXITED(status)) {
        exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        killedBy = WTERMSIG(status);
    }
    return false;
}

void GameProcess::Signal(int number) {
    if (Running()) {
        kill(pid, number);
    }
}

bool GameProcess::WaitForExit(int milliseconds) {
    const long long deadline = NowMilliseconds() + milliseconds;
    const timespec pause{0, 5'000'000};
    while (Running()) {
        if (NowMilliseconds() >= deadline) {
            return false;
        }
        nanosleep(&pause, nullptr);
    }
    return true;
}

std::string GameProcess::Ending() const {
    if (!ended) {
        return "still running";
    }
    if (killedBy) {
        return std::string("killed by ") + strsignal(killedBy);
    }
    return "exit code " + std::to_string(exitCode);
}

std::string GameProcess::Stderr() const {
    std::ifstream in(stderrPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace mirelock::test
