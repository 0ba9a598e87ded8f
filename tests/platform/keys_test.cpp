/*
 * Checks how key names turn into the bytes a DOS console read delivers, and how letters turn into
 * the scan codes that Alt gives. A key with a character yields that one byte; a key without one
 * yields 0 and then its scan code. F12 is the exception and is recognised by its screenshot flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace sky {
namespace {

// Copies only the bytes in use, so an unused second byte cannot disturb a comparison.
std::vector<int> Bytes(const KeyBytes& k) { return std::vector<int>(k.bytes, k.bytes + k.count); }

TEST(Keys, NamesGiveDosConsoleBytes) {
    // Single characters keep their case, n and N being different keys, while longer names such as
    // ENTER match in either case.
    struct Case {
        const char* name;
        std::vector<int> bytes;
    } cases[] = {
        {"n", {'n'}},         {"N", {'N'}},          {"/", {'/'}},          {"~", {'~'}},
        {"enter", {0x0D}},    {"esc", {0x1B}},       {"space", {0x20}},     {"backspace", {0x08}},
        {"tab", {0x09}},      {"up", {0, 0x48}},     {"down", {0, 0x50}},   {"left", {0, 0x4B}},
        {"right", {0, 0x4D}}, {"home", {0, 0x47}},   {"end", {0, 0x4F}},    {"pgup", {0, 0x49}},
        {"pgdn", {0, 0x51}},  {"centre", {0, 0x4C}}, {"ins", {0, 0x52}},    {"del", {0, 0x53}},
        {"f1", {0, 0x3B}},    {"f9", {0, 0x43}},     {"f10", {0, 0x44}},    {"alt+q", {0, 0x10}},
        {"ENTER", {0x0D}},
    };
    for (const Case& c : cases) {
        KeyBytes k = KeyByName(c.name);
        EXPECT_EQ(Bytes(k), c.bytes) << c.name;
        EXPECT_FALSE(k.screenshot) << c.name;
    }
    EXPECT_TRUE(KeyByName("f12").screenshot);
    // An unknown name gives neither bytes nor the flag. Names must match whole, and a blank is
    // refused because that key goes by the name space.
    for (const char* bad : {"", "f0", "f11", "f13", "ctrl+q", "nn", "escape", " "})
        EXPECT_TRUE(KeyByName(bad).count == 0 && !KeyByName(bad).screenshot) << bad;
}

TEST(Keys, AltLettersGiveTheirScanCodes) {
    // The codes follow the keyboard rows and not the alphabet, so both ends of each row are
    // checked: q to p, a to l, z to m. A character that is no letter gives 0.
    EXPECT_EQ(AltLetterScan('q'), 0x10);
    EXPECT_EQ(AltLetterScan('Q'), 0x10);
    EXPECT_EQ(AltLetterScan('p'), 0x19);
    EXPECT_EQ(AltLetterScan('a'), 0x1E);
    EXPECT_EQ(AltLetterScan('l'), 0x26);
    EXPECT_EQ(AltLetterScan('z'), 0x2C);
    EXPECT_EQ(AltLetterScan('m'), 0x32);
    EXPECT_EQ(AltLetterScan('1'), 0);
}

}  // namespace
}  // namespace sky
