/*
 * Forks a child whose output and errors go to one file, and learns of its end through waitpid.
 * IsRunning, Wait, Signal and Kill all rest on Reap, which records the exit code once. After that
 * no signal is sent, because the system may have given the id to another process.
 */
#include "support/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

namespace cw {

Process::Process(std::vector<std::string> command, const Path& folder, Path output,
                 std::vector<std::string> environment)
    : m_output(std::move(output)) {
    std::vector<char*> arguments, variables;
    for (std::string& word : command) arguments.push_back(word.data());
    for (std::string& variable : environment) variables.push_back(variable.data());
    // These follow the caller's entries, so a lookup that takes the first match, as getenv does,
    // finds the caller's value.
    for (char** inherited = environ; *inherited; ++inherited) variables.push_back(*inherited);
    arguments.push_back(nullptr);
    variables.push_back(nullptr);

    const int file = open(m_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    m_id = file < 0 ? -1 : fork();
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        if (chdir(folder.c_str()) == 0) execvpe(arguments[0], arguments.data(), variables.data());
        _exit(127);
    }
    close(file);
    if (m_id < 0) throw std::runtime_error("cannot start " + command[0]);
}

// The 0 left as the other's exit code marks it as ended, so its destructor neither kills nor waits
// for the child that this one now holds.
Process::Process(Process&& other) noexcept
    : m_id(other.m_id), m_output(std::move(other.m_output)), m_exitCode(std::exchange(other.m_exitCode, 0)) {}

bool Process::IsRunning() {
    Reap(WNOHANG);
    return !m_exitCode;
}

int Process::Wait() {
    while (!m_exitCode) Reap(0);
    return *m_exitCode;
}

void Process::Signal(int signal) {
    if (IsRunning()) kill(m_id, signal);
}

void Process::Kill() {
    if (IsRunning()) kill(m_id, SIGKILL);
    Wait();
}

std::string Process::Output() const {
    return std::string(AsText(*ReadFile(m_output)));
}

void Process::Reap(int flags) {
    int status = 0;
    if (m_exitCode || waitpid(m_id, &status, flags) != m_id) return;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace cw
