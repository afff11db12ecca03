// Stands in for the PDF reader in the open-action benchmark: writes the monotonic clock at
// the moment it starts, in nanoseconds, to the file named by LEXIVO_STAMP_FILE, and exits.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *target = std::getenv("LEXIVO_STAMP_FILE");
    if (!target || !*target)
        return 2;
    // Written beside the target and renamed, so the waiting side never reads half a number.
    const std::string partial = std::string(target) + ".partial";
    std::FILE *file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 3;
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (std::fclose(file) != 0)
        return 4;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 5;
}
