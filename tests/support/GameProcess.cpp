/*
 * Runs a program as a child through fork and execve, with stdout and stderr in files of a
 * temporary directory and stdin from /dev/null. The argument and environment arrays are built
 * before forking, so the child only rearranges descriptors, directory and identity, then execs.
 * Running reaps the child without blocking and records how it ended, and Signal, WaitForExit and
 * Kill all rely on it.
 */
#include "support/GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace mirelock::test {

// Empty when the build gives no binary path.
std::string GameBinary() {
#ifdef MIRELOCK_GAME_BINARY
    return MIRELOCK_GAME_BINARY;
#else
    return "";
#endif
}

// steady_clock, so changes to the wall clock move no deadline.
long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the user database has no nobody entry, a fixed fallback id is used.
int GameProcess::UnprivilegedUid() {
    if (geteuid() != 0) {
        return -1;
    }
    const passwd *nobody = getpwnam("nobody");
    return nobody ? static_cast<int>(nobody->pw_uid) : 65534;
}

int GameProcess::UnprivilegedGid() {
    if (geteuid() != 0) {
        return -1;
    }
    const passwd *nobody = getpwnam("nobody");
    return nobody ? static_cast<int>(nobody->pw_gid) : 65534;
}

GameProcess::GameProcess(const std::string &program, Options options) {
    // Everything the child needs is made here: between fork and exec only async-signal-safe
    // calls are allowed (the test process has threads).
    std::vector<std::string> argumentStrings{program};
    argumentStrings.insert(argumentStrings.end(), options.arguments.begin(),
                           options.arguments.end());
    // argv and envp point into the strings' buffers, so those vectors must stay unchanged until
    // execve.
    std::vector<char *> argv;
    for (std::string &argument : argumentStrings) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environmentStrings;
    // An inherited entry is dropped when its name, the text before the first '=', is set or unset
    // in options; with environment {HOME, /x} the inherited HOME=... goes and HOME=/x is appended.
    auto replaced = [&](const std::string &entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const auto &[key, value] : options.environment) {
            if (key == name) {
                return true;
            }
        }
        for (const std::string &key : options.unset) {
            if (key == name) {
                return true;
            }
        }
        return false;
    };
    for (char **entry = environ; *entry; ++entry) {
        if (!replaced(*entry)) {
            environmentStrings.emplace_back(*entry);
        }
    }
    for (const auto &[key, value] : options.environment) {
        environmentStrings.push_back(key + "=" + value);
    }
    std::vector<char *> envp;
    for (std::string &entry : environmentStrings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    const std::string outPath = outputs.File("stdout");
    const std::string errPath = outputs.File("stderr");
    // With O_CLOEXEC these originals close at exec, while the copies dup2 makes as fds 1 and 2
    // lack the flag and stay open.
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // On failure pid stays -1, so Started is false.
    if (out < 0 || err < 0) {
        if (out >= 0) {
            close(out);
        }
        if (err >= 0) {
            close(err);
        }
        return;
    }
    const std::string directory = options.workingDirectory;

    pid = fork();
    if (pid == 0) {
        setpgid(0, 0); // its own group, so that Kill reaches whatever it starts as well
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
        }
        // Clearing the descriptor flags keeps it open across execve at its own number.
        if (options.keepDescriptor >= 0) {
            fcntl(options.keepDescriptor, F_SETFD, 0);
        }
        // 126 marks a failed setup and 127 a failed execve, so ExitCode tells them apart.
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        // Groups are dropped and the gid set before setuid, which would take away the right to
        // change them.
        if (options.gid >= 0 && (setgroups(0, nullptr) != 0 || setgid(options.gid) != 0)) {
            _exit(126);
        }
        if (options.uid >= 0 && setuid(options.uid) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Also reached when fork fails, so the files are never left open.
    close(out);
    close(err);
    if (pid > 0) {
        setpgid(pid, pid); // also from here: whichever runs first, the group exists
    }
}

GameProcess::~GameProcess() {
    Kill();
}

// Once ended, it never waits again; a waitpid error also ends it, leaving exitCode -1 and
// termSignal 0.
bool GameProcess::Running() {
    if (pid <= 0 || ended) {
        return false;
    }
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) {
        return true;
    }
    ended = true;
    if (done == pid) {
        if (WIFEXITED(status)) {
            exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            termSignal = WTERMSIG(status);
        }
    }
    return false;
}

void GameProcess::Signal(int signal) {
    if (Running()) {
        kill(pid, signal);
    }
}

void GameProcess::Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool GameProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        Pause();
    }
    return true;
}

// After the group signal, a child not yet reaped is signalled directly and reaped, waiting at most
// ten seconds.
void GameProcess::Kill() {
    if (pid <= 0) {
        return;
    }
    // The whole group: a message box the game forked must not outlive the test.
    kill(-pid, SIGKILL);
    if (Running()) {
        kill(pid, SIGKILL);
        WaitForExit(std::chrono::seconds(10));
    }
}

std::string GameProcess::Ending() const {
    if (!ended) {
        return "still running";
    }
    if (termSignal) {
        return std::string("killed by ") + strsignal(termSignal);
    }
    return "exit code " + std::to_string(exitCode);
}

std::string GameProcess::Stdout() const {
    return outputs.Read("stdout");
}

std::string GameProcess::Stderr() const {
    return outputs.Read("stderr");
}

} // namespace mirelock::test
