// The generator's output pinned by a committed list of SHA-256 hashes: any
// change to a picture or a sound shows here, whichever compiler built the
// generator, so the art changes only on purpose.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sky {
namespace {

namespace fs = std::filesystem;

// SHA-256 of a byte string, as 64 lowercase hex digits (the form sha256sum prints).
std::string Sha256(const std::vector<uint8_t>& data) {
    static constexpr uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    // The message, a one bit, zeros up to 56 bytes past a multiple of 64, the bit length.
    std::vector<uint8_t> m = data;
    m.push_back(0x80);
    while (m.size() % 64 != 56) m.push_back(0);
    const uint64_t bits = uint64_t(data.size()) * 8;
    for (int i = 7; i >= 0; --i) m.push_back(uint8_t(bits >> (8 * i)));
    for (size_t block = 0; block < m.size(); block += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(m[block + 4 * i]) << 24 | uint32_t(m[block + 4 * i + 1]) << 16 |
                   uint32_t(m[block + 4 * i + 2]) << 8 | m[block + 4 * i + 3];
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<uint32_t, 8> v = h;  // a b c d e f g h
        for (int i = 0; i < 64; ++i) {
            uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
            uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            uint32_t t1 = v[7] + s1 + ch + k[i] + w[i];
            uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
            uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            for (int j = 7; j > 0; --j) v[j] = v[j - 1];
            v[4] += t1;
            v[0] = t1 + s0 + maj;
        }
        for (int j = 0; j < 8; ++j) h[j] += v[j];
    }
    std::string hex;
    for (uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4) hex += "0123456789abcdef"[(word >> shift) & 15];
    return hex;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(DataHashes, Sha256OfKnownMessages) {
    // Empty, one block, a length that pushes the padding into a second block, many blocks.
    EXPECT_EQ(Sha256({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256(Bytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256(std::vector<uint8_t>(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Every file the generator wrote into the build (its data folder and its
// banks) against tests/tools/data_hashes.txt, by path below the build folder.
TEST(DataHashes, GeneratorOutputMatchesCommittedList) {
    const fs::path build = SKY_BINARY_DIR;
    const fs::path listPath = fs::path(SKY_SOURCE_DIR) / "tests" / "tools" / "data_hashes.txt";
    std::map<std::string, std::string> listed;  // path -> hash
    std::ifstream list(listPath);
    ASSERT_TRUE(list) << "cannot read " << listPath;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string hash, path;
        fields >> hash >> path;
        ASSERT_EQ(hash.size(), 64u) << "bad line in " << listPath << ": " << line;
        listed[path] = hash;
    }

    std::map<std::string, std::string> made;
    for (const fs::path& dir : {fs::path(SKY_TEST_DATA_DIR), build / "gen" / "banks"})
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            made[e.path().lexically_relative(build).generic_string()] = Sha256(bytes);
        }
    EXPECT_GT(made.size(), 20u);

    std::string faults;
    for (const auto& [path, hash] : made) {
        auto it = listed.find(path);
        if (it == listed.end()) faults += "  " + path + " is made but not listed\n";
        else if (it->second != hash) faults += "  " + path + " changed: " + hash + ", listed " + it->second + "\n";
    }
    for (const auto& [path, hash] : listed)
        if (!made.count(path)) faults += "  " + path + " is listed but not made\n";
    EXPECT_TRUE(faults.empty()) << "The generated data differs from " << listPath << ":\n"
                                << faults
                                << "If the art or sound was changed on purpose, rewrite the list with\n"
                                   "  scripts/update-data-hashes "
                                << build.string() << "\nand commit it with the change.";
}

}  // namespace
}  // namespace sky
