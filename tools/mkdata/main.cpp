// mkdata: draws and synthesises every data file of the game.
//   mkdata --data DIR --banks DIR --assets DIR [--only NAME]
//   mkdata --icons DIR --assets DIR   the desktop icons alone, DIR/hicolor/<size>/apps
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "paint.h"

namespace mk {
// An ordered map, so a full run calls the generators in the order of their names, not of
// registration.
std::map<std::string, std::function<void(const Out&)>>& Registry();
void WriteIcons(const std::filesystem::path& dir);
}

int main(int argc, char** argv) {
    mk::Out out;
    std::string only;
    std::filesystem::path icons;
    // Options and values go in pairs: with argc 5, i takes 1 and 3. The bound keeps argv[i + 1] on
    // a real argument.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--data") out.dataDir = argv[i + 1];
        else if (a == "--banks") out.bankDir = argv[i + 1];
        else if (a == "--assets") out.assetDir = argv[i + 1];
        else if (a == "--only") only = argv[i + 1];
        else if (a == "--icons") icons = argv[i + 1];
        else {
            // Status 2 stands for a bad command line, 1 for an exception while files are being
            // made.
            std::fprintf(stderr, "mkdata: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    const char* usage =
        "usage: mkdata --data DIR --banks DIR --assets DIR [--only NAME]\n"
        "       mkdata --icons DIR --assets DIR\n";
    if (!icons.empty()) {
        // Five is the program name plus two pairs, so --icons goes with --assets alone; adding
        // --only or --data makes argc 7 and is refused.
        if (argc != 5 || out.assetDir.empty()) {
            std::fputs(usage, stderr);
            return 2;
        }
        mk::SetAssetDir(out.assetDir);
        try {
            mk::WriteIcons(icons);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mkdata: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (out.dataDir.empty() || out.bankDir.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    mk::SetAssetDir(out.assetDir);
    // Directories that already exist are no error, and missing parents are created too.
    std::filesystem::create_directories(out.dataDir);
    std::filesystem::create_directories(out.bankDir);
    try {
        // The first generator to throw ends the loop; files written before it stay on disk.
        for (auto& [name, fn] : mk::Registry()) {
            if (!only.empty() && name != only) continue;
            fn(out);
        }
        // The executable embeds these nine banks: every one must have been made.
        if (only.empty()) {
            // Skipped under --only, where the other banks need not exist yet. "SkyBank", for
            // example, is looked up as SkyBank.bin in the bank directory.
            for (const char* name : {"PlayerPlaneBank", "EnemyPlaneBank", "BackdropBank", "GroundBank",
                                     "LargeObjectBank", "TrainBank", "SkyBank", "MenuArtBank", "FontBank"}) {
                if (!std::filesystem::exists(out.bankDir / (std::string(name) + ".bin")))
                    throw std::runtime_error(std::string("no generator made ") + name);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
