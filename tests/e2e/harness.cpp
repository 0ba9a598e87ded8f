#include "e2e/harness.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <png.h>
#include <unistd.h>

namespace sky::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("skytest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

bool ReadShot(const std::filesystem::path& path, Shot& out) {
    out = Shot{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
            out.width = static_cast<int>(png_get_image_width(png, info));
            out.height = static_cast<int>(png_get_image_height(png, info));
            png_colorp plte = nullptr;
            int n = 0;
            png_get_PLTE(png, info, &plte, &n);
            for (int i = 0; i < n; ++i) out.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
            out.pixels.resize(static_cast<size_t>(out.width) * out.height);
            for (int y = 0; y < out.height; ++y) png_read_row(png, out.pixels.data() + static_cast<size_t>(y) * out.width, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

}  // namespace sky::test
