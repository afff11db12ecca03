// Stands in for the PDF reader in tests: writes the arguments it was started with, each
// followed by a NUL byte, to the file named by LEXIVO_RECORDING_FILE. Beside it, in that name
// followed by ".fds", it lists the file descriptors it was given, one a line: the number, a
// blank and what it stands for ("0 /dev/null", "5 pipe:[1234]").
//
// It then exits, or, when LEXIVO_READER_HOLD names a file, stays while that file is there
// (two minutes at the most), as a reader stays open while the user reads.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written beside the target and renamed, so a waiting test never reads half a file.
bool writeWhole(const std::string &target, const std::string &content)
{
    const std::string partial = target + ".partial";
    std::FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    std::fwrite(content.data(), 1, content.size(), file);
    return std::fclose(file) == 0 && std::rename(partial.c_str(), target.c_str()) == 0;
}

std::string openDescriptors()
{
    std::string list;
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        return "(cannot list)\n";
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(folder))
            continue;
        char target[4096] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        list += std::string(entry->d_name) + ' ' + (length > 0 ? target : "?") + '\n';
    }
    closedir(folder);
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    // Listed first, before this program opens anything of its own.
    const std::string descriptors = openDescriptors();
    const char *target = std::getenv("LEXIVO_RECORDING_FILE");
    if (!target || !*target)
        return 2;
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(argv[i], std::strlen(argv[i]) + 1);
    // The arguments last: a test that sees them finds the descriptors there already.
    if (!writeWhole(std::string(target) + ".fds", descriptors) || !writeWhole(target, arguments))
        return 3;

    const char *hold = std::getenv("LEXIVO_READER_HOLD");
    struct stat info {};
    for (int tenths = 0; hold && *hold && tenths < 1200 && stat(hold, &info) == 0; ++tenths)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
