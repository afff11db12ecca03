// firstmap: starts a program on an X display and reports, in microseconds, the time from
// the start until the first window of that display is mapped; then measures the program's
// memory and CPU while it sits, and ends it.
//
//   firstmap [--idle SECONDS] program [arguments...]
//
// Prints one line: first_map_us=<n> map_epoch_us=<wall clock at the map, microseconds since
// 1970, to line it up with other programs' records> rss_peak_kib=<launcher>
// engine_rss_kib=<children> cpu_self=<share of one core> cpu_engine=<share>, the last four only
// with --idle.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Every process below `root` (children, grandchildren, ...), read from /proc.
std::vector<pid_t> descendants(pid_t root)
{
    std::map<pid_t, pid_t> parentOf;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            const pid_t pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            if (!std::getline(stat, line))
                continue;
            const auto close = line.rfind(')');
            std::istringstream rest(line.substr(close + 2));
            char state;
            pid_t parent;
            rest >> state >> parent;
            parentOf[pid] = parent;
        }
        closedir(proc);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> queue{root};
    while (!queue.empty()) {
        const pid_t current = queue.back();
        queue.pop_back();
        for (const auto &[pid, parent] : parentOf) {
            if (parent == current) {
                found.push_back(pid);
                queue.push_back(pid);
            }
        }
    }
    return found;
}

long statusKib(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

// utime + stime in clock ticks.
long long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::atoll(field.c_str());
        if (i == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

long long engineTicks(pid_t launcher)
{
    long long total = 0;
    for (pid_t pid : descendants(launcher))
        total += cpuTicks(pid);
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    double idleSeconds = 0;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idleSeconds = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: firstmap [--idle SECONDS] program [arguments...]\n");
        return 2;
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "firstmap: no X display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    long long mappedUs = -1;
    long long mappedEpochUs = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            mappedUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
            mappedEpochUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
            break;
        }
    }

    std::printf("first_map_us=%lld map_epoch_us=%lld", mappedUs, mappedEpochUs);
    if (idleSeconds > 0) {
        // Let the program settle (the movie engine starts after the first paint), then
        // watch it sit for the given time.
        usleep(useconds_t(idleSeconds * 1e6));
        const long long selfBefore = cpuTicks(child), engineBefore = engineTicks(child);
        const auto watchStart = Clock::now();
        usleep(useconds_t(idleSeconds * 1e6));
        const double elapsed = std::chrono::duration<double>(Clock::now() - watchStart).count();
        const double ticks = double(sysconf(_SC_CLK_TCK));
        const double selfShare = double(cpuTicks(child) - selfBefore) / ticks / elapsed;
        const double engineShare = double(engineTicks(child) - engineBefore) / ticks / elapsed;
        long engineKib = 0;
        for (pid_t pid : descendants(child))
            engineKib += statusKib(pid, "VmHWM:");
        std::printf(" rss_peak_kib=%ld engine_rss_kib=%ld cpu_self=%.4f cpu_engine=%.4f",
                    statusKib(child, "VmHWM:"), engineKib, selfShare, engineShare);
    }
    std::printf("\n");
    std::fflush(stdout);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(connection);
    return mappedUs < 0 ? 1 : 0;
}
