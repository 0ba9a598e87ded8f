/*
 * Turns the process's arguments into UTF-8 strings with a C-style pointer array over them, finds
 * the executable's folder, and detaches or sets up the Windows console.
 */
#include "host/program_args.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace sky {

ProgramArgs::ProgramArgs(int argc, char** argv) {
#ifdef _WIN32
    int n = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i) {
            const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            // The count includes the terminating zero: "abc" gives 4, hence a string of 3.
            std::string s(bytes > 0 ? static_cast<size_t>(bytes - 1) : 0, '\0');
            if (bytes > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, s.data(), bytes, nullptr, nullptr);
            text_.push_back(std::move(s));
        }
        ::LocalFree(wide);
    }
#endif
    if (text_.empty()) text_.assign(argv, argv + argc);
    // Pointers are taken only once text_ has stopped growing, since growth could move the strings.
    // Count leaves out the final null.
    for (std::string& s : text_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

std::filesystem::path ExecutableDir() {
#ifdef _WIN32
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n == 0) return {};
        // A result as large as the buffer means a truncated path, so the loop doubles the buffer
        // and asks again.
        if (n < exe.size()) return std::filesystem::path(exe.substr(0, n)).parent_path();
        exe.resize(exe.size() * 2);
    }
#else
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

void ReleaseOwnConsole() {
#ifdef _WIN32
    DWORD ids[2];
    if (::GetConsoleProcessList(ids, 2) == 1) ::FreeConsole();
    else ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace sky
