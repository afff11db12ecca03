// Runs a program as an ordinary user on a system that gives it no user namespaces, as some
// systems are set up (and as Chromium's sandbox then finds them). Must be started as root.
//
//   withoutusernamespaces <uid> <gid> <program> [arguments...]
//
// The program runs in a user namespace of its own, mapped one to one onto the system's users,
// in which no further user namespace can be made. It ends when this helper ends; the helper
// ends with the program and gives back its exit status.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeWhole(const std::string &path, const char *text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const size_t length = std::strlen(text);
    const bool written = write(fd, text, length) == ssize_t(length);
    return close(fd) == 0 && written;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "withoutusernamespaces: %s: %s\n", what, std::strerror(errno));
    _exit(126);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: withoutusernamespaces <uid> <gid> <program> [arguments...]\n");
        return 2;
    }
    const uid_t uid = uid_t(std::strtoul(argv[1], nullptr, 10));
    const gid_t gid = gid_t(std::strtoul(argv[2], nullptr, 10));

    int unshared[2]; // child to parent: its namespace is there
    int mapped[2];   // parent to child: the namespace's users are mapped
    if (pipe2(unshared, O_CLOEXEC) != 0 || pipe2(mapped, O_CLOEXEC) != 0)
        fail("pipe");
    const pid_t child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        close(unshared[0]);
        close(mapped[1]);
        if (unshare(CLONE_NEWUSER) != 0)
            fail("unshare");
        if (write(unshared[1], "", 1) != 1)
            fail("reporting the namespace");
        char go = 0;
        if (read(mapped[0], &go, 1) != 1)
            fail("waiting for the maps");
        // Root inside the namespace may set its limits: no user namespace below this one.
        if (!writeWhole("/proc/sys/user/max_user_namespaces", "0\n"))
            fail("max_user_namespaces");
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
            setresuid(uid, uid, uid) != 0)
            fail("changing the user");
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == 1)
            _exit(126);
        execv(argv[3], argv + 3);
        fail("exec");
    }
    close(unshared[1]);
    close(mapped[0]);
    char ready = 0;
    if (read(unshared[0], &ready, 1) != 1)
        fail("waiting for the namespace");
    // The whole range, one to one: files and users look as they do outside.
    const std::string proc = "/proc/" + std::to_string(child);
    if (!writeWhole(proc + "/uid_map", "0 0 4294967295\n") ||
        !writeWhole(proc + "/gid_map", "0 0 4294967295\n"))
        fail("writing the maps");
    if (write(mapped[1], "", 1) != 1)
        fail("starting the program");
    close(mapped[1]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            fail("waitpid");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
