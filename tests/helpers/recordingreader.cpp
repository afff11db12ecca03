// Stands in for the PDF reader in tests: writes the arguments it was started with, each
// followed by a NUL byte, to the file named by LEXIVO_RECORDING_FILE, and exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    const char *target = std::getenv("LEXIVO_RECORDING_FILE");
    if (!target || !*target)
        return 2;
    // Written beside the target and renamed, so a waiting test never reads half a record.
    const std::string partial = std::string(target) + ".partial";
    std::FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
    if (std::fclose(file) != 0)
        return 4;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 5;
}
