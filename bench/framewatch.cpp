// framewatch: watches an area of the X screen for a while and reports how often its picture
// changed and how many different pictures it showed: a movie playing there shows its frame
// rate and its number of frames. With a folder, each different picture is written there once
// (picture-N.ppm, in the order first seen), to compare with another run's.
//
//   framewatch X Y WIDTH HEIGHT SECONDS [folder]
//
// Prints one line: changes_per_s=<n> distinct=<n> polls=<n>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// FNV-1a over the colour bytes (the fourth byte of each pixel is padding).
unsigned long long pictureHash(const uint8_t *data, int length)
{
    unsigned long long hash = 1469598103934665603ull;
    for (int i = 0; i < length; ++i) {
        if (i % 4 != 3)
            hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

void writePicture(const std::string &file, const uint8_t *data, int width, int height)
{
    FILE *out = std::fopen(file.c_str(), "wb");
    if (!out)
        return;
    std::fprintf(out, "P6 %d %d 255\n", width, height);
    for (int i = 0; i < width * height; ++i) {
        const uint8_t rgb[3] = {data[4 * i + 2], data[4 * i + 1], data[4 * i]};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: framewatch X Y WIDTH HEIGHT SECONDS [folder]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const double seconds = std::atof(argv[5]);
    const std::string folder = argc == 7 ? argv[6] : "";

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "framewatch: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    const auto started = Clock::now();
    std::vector<double> changes; // seconds from the start
    std::set<unsigned long long> seen;
    unsigned long long last = 0;
    int polls = 0;
    for (;;) {
        const double now = std::chrono::duration<double>(Clock::now() - started).count();
        if (now > seconds)
            break;
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y),
                          uint16_t(width), uint16_t(height), ~0u),
            nullptr);
        if (!image) {
            std::fprintf(stderr, "framewatch: the area cannot be read\n");
            return 1;
        }
        ++polls;
        const uint8_t *data = xcb_get_image_data(image);
        const unsigned long long hash = pictureHash(data, xcb_get_image_data_length(image));
        if (hash != last) {
            last = hash;
            changes.push_back(now);
            if (seen.insert(hash).second && !folder.empty())
                writePicture(folder + "/picture-" + std::to_string(seen.size()) + ".ppm", data,
                             width, height);
        }
        std::free(image);
        usleep(2000); // a poll every few milliseconds sees every frame of a movie
    }
    xcb_disconnect(connection);

    // The first change is the first picture seen, not a change of it.
    const double span = changes.size() > 2 ? changes.back() - changes[1] : 0;
    const double rate = span > 0 ? double(changes.size() - 2) / span : 0;
    std::printf("changes_per_s=%.2f distinct=%zu polls=%d\n", rate, seen.size(), polls);
    return 0;
}
