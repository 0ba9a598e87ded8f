#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_machine.h"

namespace sky {
namespace {

KeyBytes Char(uint8_t c) { return KeyBytes{1, {c, 0}, false}; }
KeyBytes Scan(uint8_t s) { return KeyBytes{2, {0, s}, false}; }

std::vector<int> ReadAll(MachineBase& m) {
    std::vector<int> out;
    for (int b; (b = m.ReadConsoleKey()) >= 0;) out.push_back(b);
    return out;
}

// Fifteen keys, as a DOS keyboard buffer holds; a key without a character
// takes one place with both its halves, and a key that finds the buffer full
// is lost whole.
TEST(KeyBuffer, HoldsFifteenKeysEachWhole) {
    HeadlessMachine m{MachineConfig{}};
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(m.QueueKey(Char(uint8_t('a' + i))));
    EXPECT_TRUE(m.QueueKey(Scan(0x48)));
    EXPECT_FALSE(m.QueueKey(Scan(0x50)));
    EXPECT_FALSE(m.QueueByte('z'));
    std::vector<int> want;
    for (int i = 0; i < 14; ++i) want.push_back('a' + i);
    want.insert(want.end(), {0, 0x48});
    EXPECT_EQ(ReadAll(m), want);

    // Fifteen cursor keys fit as well: thirty bytes.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(m.QueueKey(Scan(0x4D)));
    EXPECT_EQ(ReadAll(m).size(), 30u);

    // The first half read makes room at once, and the second half still
    // follows; a flush in between drops it.
    for (int i = 0; i < 15; ++i) m.QueueKey(Scan(0x4B));
    EXPECT_EQ(m.ReadConsoleKey(), 0);
    EXPECT_TRUE(m.QueueByte('q'));
    EXPECT_EQ(m.ReadConsoleKey(), 0x4B);
    m.FlushConsole();
    EXPECT_EQ(m.KeysWaiting(), 0u);
    m.QueueKey(Scan(0x4B));
    EXPECT_EQ(m.ReadConsoleKey(), 0);
    m.FlushConsole();
    EXPECT_EQ(m.ReadConsoleKey(), -1);
}

// A key held down repeats only into an empty buffer, so a screen that reads
// a key every 110 to 165 ms stops within a pass of the key's release, however
// fast the system repeats.
TEST(KeyBuffer, AHeldKeyStopsWithinAPassOfItsRelease) {
    HeadlessMachine m{MachineConfig{}};
    int readsWhileHeld = 0, readsAfter = 0;
    // Milliseconds: the key goes down at 0, repeats every 33 ms from 500 ms
    // until it is let go at 2000; the screen reads one key every 137 ms.
    for (int t = 0; t < 4000; ++t) {
        if (t == 0) m.QueueKey(Scan(0x4D));
        if (t >= 500 && t < 2000 && (t - 500) % 33 == 0) m.QueueKey(Scan(0x4D), true);
        if (t % 137 == 0 && m.ReadConsoleKey() == 0) {
            EXPECT_EQ(m.ReadConsoleKey(), 0x4D);
            (t < 2000 ? readsWhileHeld : readsAfter) += 1;
        }
    }
    EXPECT_GE(readsWhileHeld, 11);  // the pointer moved all the while
    EXPECT_LE(readsAfter, 1);
    // A repeat into keys still waiting is dropped; a press never is.
    m.QueueByte('a');
    EXPECT_FALSE(m.QueueByte('a', true));
    EXPECT_TRUE(m.QueueByte('b'));
    EXPECT_EQ(ReadAll(m), (std::vector<int>{'a', 'b'}));
    EXPECT_TRUE(m.QueueByte('a', true));
}

// A script types more than the buffer holds: it waits for room, as a typist
// would, and every key arrives in its order.
TEST(KeyBuffer, AScriptTypesAheadOnlyAsFarAsTheBufferHolds) {
    HeadlessMachine m{MachineConfig{}};
    ASSERT_FALSE(m.LoadScript("type The quick brown fox jumps\nkey enter\n").has_value());
    std::string typed;
    for (int pass = 0; pass < 200 && typed.find('\r') == std::string::npos; ++pass) {
        m.Idle();
        EXPECT_LE(m.KeysWaiting(), MachineBase::kKeyBufferKeys);
        if (pass % 3 == 0)
            if (int b = m.ReadConsoleKey(); b >= 0) typed += char(b);
    }
    EXPECT_EQ(typed, "The quick brown fox jumps\r");
}

}  // namespace
}  // namespace sky
