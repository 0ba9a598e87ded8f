// The four picture mechanisms of the world: frame animation, drift,
// picture-change scripts and wrecks. Each is a table keyed by the picture an
// object shows, so an object moves, falls or changes just because of its
// picture. Keys and results are bank and offset; the tables below name them
// by bank and image number and are resolved against the banks once.
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "gfx/rle.h"

namespace sky {

namespace {

constexpr uint16_t G = kBankGround, L = kBankLargeObject, T = kBankTrain, S = kBankSky, E = kBankEnemyPlane;

// The cartoon bomb's falling picture between SkyBank images 67 and 68, which
// has no entry in the bank's table: it follows the data of image 67.
constexpr int kStrayBombPicture = -2;
constexpr int kNoPicture = -1;

struct Pic {
    uint16_t bank;
    int image;
};

// A picture change with its period: the old picture is shown period + 1 steps.
struct Change {
    Pic from;
    int to;  // image in the same bank
    uint8_t period;
};

// Builds a chain of pictures of one bank, each shown `shown` steps, the last
// changing to `end` (or looping back to the first when end is kLoop).
constexpr int kLoop = -100;


template <size_t N>
struct ChangeList {
    std::array<Change, N> items{};
    size_t count = 0;
    constexpr void Add(uint16_t bank, int from, int to, int shown) {
        items[count++] = {{bank, from}, to, uint8_t(shown - 1)};
    }
    constexpr void Chain(uint16_t bank, std::initializer_list<int> pictures, std::initializer_list<int> shown, int end) {
        const int* p = pictures.begin();
        const int* s = shown.begin();
        const size_t n = pictures.size();
        for (size_t i = 0; i < n; ++i) {
            const int next = i + 1 < n ? p[i + 1] : (end == kLoop ? p[0] : end);
            Add(bank, p[i], next, shown.size() == 1 ? s[0] : s[i]);
        }
    }
    constexpr void Range(uint16_t bank, int first, int last, int shown, int end) {
        for (int i = first; i <= last; ++i) Add(bank, i, i < last ? i + 1 : (end == kLoop ? first : end), shown);
    }
};

constexpr auto MakeAnimation() {
    ChangeList<kFrameAnimationEntries> t;
    // Ground: sequences that end, then loops.
    t.Range(G, 97, 101, 1, 6);     // bomb burst on the ground, ends on the shell hole
    t.Range(G, 102, 106, 1, 0);    // burst on an object
    t.Add(G, 157, 156, 7);         // artillery loader
    t.Chain(G, {59, 56, 57, 58}, {2, 13, 2, 3}, 60);  // car gun post
    t.Chain(G, {60, 61}, {3, 2}, kLoop);
    t.Chain(G, {72, 67, 71, 75}, {2, 17, 2, 3}, 76);  // tank gun
    t.Chain(G, {76, 77}, {2}, kLoop);
    t.Chain(G, {10, 11}, {2}, kLoop);       // farm bird
    t.Chain(G, {33, 34}, {4, 2}, kLoop);    // pig
    t.Chain(G, {22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, {5, 2, 2, 2, 2, 4, 2, 2, 2, 2}, kLoop);  // cow
    t.Range(G, 64, 66, 1, kLoop);           // tank tracks
    t.Chain(G, {79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90}, {1, 1, 1, 1, 1, 1, 1, 1, 6, 1, 1, 1}, kLoop);  // exhaust
    t.Chain(G, {130, 131}, {2}, kLoop);     // fallen soldier
    t.Range(G, 141, 143, 2, kLoop);         // burning heap
    t.Range(G, 136, 140, 1, kLoop);         // smoke column
    t.Chain(G, {119, 120}, {3}, kLoop);     // own soldiers
    t.Chain(G, {150, 151, 152, 153, 154, 155}, {13, 2, 2, 2, 2, 2}, kLoop);  // artillery gun
    t.Chain(G, {123, 124, 125, 126}, {5, 2, 2, 2}, kLoop);                   // machine-gun post
    // Large objects.
    t.Chain(L, {28, 29}, {3}, 0);           // Pop! lettering
    t.Range(L, 30, 33, 2, 0);               // bursting balloon
    t.Add(L, 34, 35, 1);                    // falling basket
    t.Range(L, 37, 43, 2, 42);              // falling man, then 42 and 43 alternating
    t.Range(L, 44, 46, 2, 47);              // landing parachutist
    t.Add(L, 59, 60, 1);                    // zeppelin part
    t.Range(L, 21, 26, 5, kLoop);           // observer
    t.Chain(L, {55, 56}, {1}, kLoop);       // bomber engine
    t.Chain(L, {64, 65}, {1}, kLoop);       // zeppelin part
    t.Chain(L, {61, 62, 63}, {5, 3, 2}, kLoop);  // zeppelin gondola
    // Train.
    t.Range(T, 9, 12, 1, kLoop);            // the tender
    // Sky.
    t.Range(S, 2, 4, 2, 5);                 // dissolving cloud
    t.Chain(S, {61, 62, 63, 64, 65, 66, 67, kStrayBombPicture, 68, 69, 70}, {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
            71);                            // cartoon bomb
    t.Range(S, 72, 74, 2, 68);              // shell
    t.Range(S, 104, 105, 2, 106);           // sixth shed piece
    t.Chain(S, {22, 23, 24, 25, 26, 27, 32, 31, 30, 29, 28}, {2}, kLoop);  // goose
    t.Chain(S, {76, 77}, {2}, kLoop);       // shot goose
    t.Chain(S, {80, 81}, {2}, kLoop);       // hunting goose
    t.Chain(S, {46, 47}, {3, 2}, kLoop);    // heavy drop
    for (int first = 84; first <= 100; first += 4) t.Range(S, first, first + 3, 2, kLoop);  // shed pieces
    return t;
}

struct ScriptRange {
    size_t first, count;
};

constexpr auto MakeScripts() {
    ChangeList<kScriptEntries> t;
    // Pig pen: the two zones' sparks, the bird's take-off.
    t.Chain(G, {40, 41, 42, 43, 44}, {15, 2, 2, 2, 2}, 45);
    t.Chain(G, {46, 47, 48, 49, 50}, {15, 2, 2, 2, 2}, 51);
    t.Range(G, 12, 21, 2, 10);
    // Pig-pen reset.
    t.Add(G, 45, 40, 1);
    t.Add(G, 51, 46, 1);
    // Anvil.
    t.Add(S, 1, 2, 2);
    t.Add(S, 17, 18, 2);
    t.Add(S, 18, 17, 2);
    t.Chain(S, {19, 20, 21}, {3}, 0);
    t.Add(S, 14, 15, 1);
    // Armoured car.
    t.Range(G, 52, 54, 1, kLoop);
    // Balloon parts.
    t.Add(L, 20, 34, 1);
    for (int i = 21; i <= 26; ++i) t.Add(L, i, 37, 1);
    // Basket landed.
    t.Add(L, 34, 36, 1);
    t.Add(L, 35, 36, 1);
    // Bomber landed.
    t.Add(L, 54, 53, 1);
    // Bomber parts.
    for (int i = 66; i <= 71; ++i) t.Add(L, i, 37, 1);
    // Zeppelin parts.
    for (int i = 61; i <= 63; ++i) t.Add(L, i, 37, 1);
    // The three one-shot scripts, last (their counters start at 255).
    t.Add(L, 27, 28, 256);  // lettering
    t.Add(L, 58, 59, 256);  // zeppelin engine off
    t.Add(L, 60, 58, 256);  // zeppelin engine on
    return t;
}

// Where each script's entries lie in the flat script table, by Script.
constexpr ScriptRange kScripts[] = {{0, 20},  {20, 2},  {22, 7},  {29, 3},  {32, 7},  {39, 2},
                               {51, 1},  {41, 1},  {42, 6},  {48, 3},  {52, 1},  {53, 1}};

struct Drift {
    Pic picture;
    int8_t dx;
    int16_t dy;
    int16_t xLimit, yLimit;
    int landing;  // image in the same bank, or kNoPicture
};

constexpr auto MakeDrift() {
    std::array<Drift, 71> t{};
    size_t n = 0;
    auto add = [&](uint16_t bank, int image, int dx, int dy, int xl, int yl, int landing) {
        t[n++] = {{bank, image}, int8_t(dx), int16_t(dy), int16_t(xl), int16_t(yl), landing};
    };
    for (int i = 22; i <= 32; ++i) add(S, i, 3, 0, 5500, 199, kNoPicture);  // goose
    for (int i : {80, 81}) add(S, i, 3, 0, 5500, 199, kNoPicture);          // hunting goose
    for (int i : {76, 77}) add(S, i, 2, -2, 5500, 199, kNoPicture);         // shot goose
    constexpr int birdDy[9] = {-5, -4, -3, -2, 2, 3, 3, 4, 0};
    for (int i = 0; i < 9; ++i) add(G, 13 + i, -7, birdDy[i], 9999, 999, kNoPicture);  // farm bird taking off
    add(S, 14, 0, 8, 6000, 188, kNoPicture);  // falling anvil
    add(S, 15, 0, 8, 6000, 187, 16);          // falling anvil after a contact
    constexpr int manDx[7] = {-1, -1, -1, -2, -2, -2, -2}, manDy[7] = {2, 3, 4, 5, 3, 3, 3};
    for (int i = 0; i < 7; ++i) add(L, 37 + i, manDx[i], manDy[i], 6000, 182, i == 6 ? 44 : kNoPicture);
    constexpr int chuteDy[3] = {2, 1, 1}, chuteLimit[3] = {184, 186, 190};
    for (int i = 0; i < 3; ++i) add(L, 44 + i, 0, chuteDy[i], 6000, chuteLimit[i], kNoPicture);
    for (int i : {46, 47}) add(S, i, 0, 7, 6000, 220, kNoPicture);          // heavy drop
    for (int i : {41, 44, 45, 48}) add(S, i, 0, 9, 6000, 220, kNoPicture);  // heavy drops
    add(S, 62, 0, 9, 6000, 190, kNoPicture);                                 // cartoon bomb
    for (int i : {63, 64, 65, 66, 67, kStrayBombPicture}) add(S, i, 0, 9, 6000, 190, 68);
    add(S, 71, 0, 300, 6000, 600, kNoPicture);                               // burnt-out debris
    for (int i = 72; i <= 74; ++i) add(S, i, 24, -24, 6000, 299, kNoPicture);  // shells
    for (int first = 84; first <= 104; first += 4)
        for (int i = first; i < first + 3; ++i) add(S, i, 0, 12, 6000, 299, kNoPicture);  // shed pieces
    return t;
}

constexpr auto MakeWrecks() {
    ChangeList<72> t;
    for (auto [from, to] : std::initializer_list<std::pair<int, int>>{{127, 128}, {146, 147}, {148, 149}, {150, 149}, {151, 149}, {152, 149},
                            {153, 149}, {154, 149}, {155, 149}, {156, 131}, {157, 130}, {107, 108}, {4, 4},
                            {7, 7}, {132, 133}, {134, 135}, {8, 141}, {2, 144}, {3, 145}, {52, 55}, {53, 55},
                            {54, 55}, {62, 63}, {125, 0}, {38, 39}, {36, 37}, {158, 163}, {159, 164}, {160, 164},
                            {161, 164}, {162, 164}})
        t.Add(G, from, to, 1);
    for (auto [from, to] : std::initializer_list<std::pair<int, int>>{{19, 30}, {57, 31}, {3, 4}, {48, 49}, {50, 51}, {17, 18}, {5, 6}, {12, 14},
                            {13, 14}, {15, 16}, {1, 2}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {52, 54}})
        t.Add(L, from, to, 1);
    for (auto [from, to] : std::initializer_list<std::pair<int, int>>{{6, 7}, {19, 7}, {0, 1}, {2, 3}, {4, 5}, {13, 16}, {14, 15}, {20, 15},
                            {17, 18}, {34, 35}, {36, 37}})
        t.Add(T, from, to, 1);
    t.Add(E, 1, 32, 1);
    t.Add(S, 13, 14, 1);
    for (int i = 22; i <= 32; ++i) t.Add(S, i, 76, 1);
    return t;
}

constexpr auto kAnimation = MakeAnimation();
constexpr auto kScriptTable = MakeScripts();
constexpr auto kDrift = MakeDrift();
constexpr auto kWrecks = MakeWrecks();
static_assert(kAnimation.count == kFrameAnimationEntries);
static_assert(kScriptTable.count == kScriptEntries);
static_assert(kWrecks.count == 72);

// ---- the tables resolved to bank offsets ----

uint16_t Offset(uint16_t bank, int image) {
    const BankView v = EmbeddedBank(bank);
    if (image == kStrayBombPicture) {
        const long at = BankEntry(v.data, v.size, 67);
        return at >= 0 ? ImageEnd(v, uint16_t(at)) : 0;
    }
    const long at = BankEntry(v.data, v.size, image);
    return at >= 0 ? uint16_t(at) : 0;
}

struct ResolvedChange {
    ImageRef from, to;
    uint8_t period;
};

struct ResolvedDrift {
    ImageRef picture;
    int8_t dx;
    int16_t dy;
    int16_t xLimit, yLimit;
    bool lands;
    ImageRef landing;
};

template <size_t N>
std::array<ResolvedChange, N> Resolve(const ChangeList<N>& list) {
    std::array<ResolvedChange, N> r{};
    for (size_t i = 0; i < N; ++i) {
        const Change& c = list.items[i];
        r[i] = {{c.from.bank, Offset(c.from.bank, c.from.image)}, {c.from.bank, Offset(c.from.bank, c.to)}, c.period};
    }
    return r;
}

// The banks are read-only for the whole run, so the resolved tables are
// constants, made once.
struct Resolved {
    std::array<ResolvedChange, kFrameAnimationEntries> animation = Resolve(kAnimation);
    std::array<ResolvedChange, kScriptEntries> scripts = Resolve(kScriptTable);
    std::array<ResolvedChange, 72> wrecks = Resolve(kWrecks);
    std::array<ResolvedDrift, kDrift.size()> drift = [] {
        std::array<ResolvedDrift, kDrift.size()> r{};
        for (size_t i = 0; i < kDrift.size(); ++i) {
            const Drift& d = kDrift[i];
            const uint16_t b = d.picture.bank;
            r[i] = {{b, Offset(b, d.picture.image)}, d.dx, d.dy, d.xLimit, d.yLimit, d.landing != kNoPicture,
                    {b, d.landing != kNoPicture ? Offset(b, d.landing) : uint16_t(0)}};
        }
        return r;
    }();
};

const Resolved& Tables() {
    static const Resolved tables;
    return tables;
}

bool Same(ImageRef a, ImageRef b) { return a.bank == b.bank && a.offset == b.offset; }

// The period step: the counter runs up to the period; at the period it goes
// back to 0 and the object takes the next picture.
void PeriodStep(uint8_t& counter, const ResolvedChange& c, WorldObject& o) {
    if (counter != c.period) {
        counter = uint8_t(counter + 1);
        return;
    }
    counter = 0;
    o.Picture = c.to;
}

template <size_t N>
int FindChange(const std::array<ResolvedChange, N>& table, size_t first, size_t count, ImageRef picture) {
    for (size_t i = first; i < first + count; ++i)
        if (Same(table[i].from, picture)) return int(i);
    return -1;
}

}  // namespace

void AnimateObjects(Game& g) {
    FlightState& f = g.flight;
    const Resolved& t = Tables();
    for (WorldObject& o : f.World) {
        if (o.HitPoints == 0 || o.X < f.ScrollX - 360 || o.X > f.ScrollX + 400) continue;
        const int i = FindChange(t.animation, 0, t.animation.size(), o.Picture);
        if (i >= 0) PeriodStep(f.AnimationCounters[size_t(i)], t.animation[size_t(i)], o);
    }
}

void DriftObjects(Game& g) {
    const Resolved& t = Tables();
    for (WorldObject& o : g.flight.World) {
        for (const ResolvedDrift& d : t.drift) {
            if (!Same(d.picture, o.Picture)) continue;
            const int x = o.X + d.dx;
            if (x >= d.xLimit) {
                if (d.lands) o.Picture = d.landing;
                o.X = int16_t(-x);  // re-enters at the mirrored position
            } else {
                o.X = int16_t(x);
            }
            const int y = o.Y + d.dy;
            if (y >= d.yLimit) {
                if (d.lands) o.Picture = d.landing;
            } else {
                o.Y = int16_t(y);
            }
            break;
        }
    }
}

void RunObjectScript(Game& g, ObjectScript script) {
    FlightState& f = g.flight;
    const Resolved& t = Tables();
    const auto& range = kScripts[size_t(script)];
    for (WorldObject& o : f.World) {
        const int i = FindChange(t.scripts, range.first, range.count, o.Picture);
        if (i >= 0) PeriodStep(f.ScriptCounters[size_t(i)], t.scripts[size_t(i)], o);
    }
}

void WreckObject(Game& g, int object) {
    WorldObject& o = g.flight.World[size_t(object)];
    const Resolved& t = Tables();
    const int i = FindChange(t.wrecks, 0, t.wrecks.size(), o.Picture);
    if (i < 0) return;
    o.Picture = t.wrecks[size_t(i)].to;
    o.HitPoints = -2;
}

}  // namespace sky
