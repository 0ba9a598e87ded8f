// The career update after a flight: the score, the medals with their award
// screens and ceremony, and the two career files.
#include <algorithm>

#include "career/career.h"
#include "career/debriefing.h"
#include "flight/random.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"
#include "sound/sound.h"

namespace sky {

namespace {

// Turns a flight's outcome into career changes, then shows the awards. ApplyCareerUpdate raises
// the total, tests the medal rules and saves both files; the bit set it returns goes to
// PresentAwards, which runs AwardMedal for each bit set, and that ends in AwardCeremony. The
// screens take their images by number from the work bank, so the right picture file has to be
// loaded before each drawing step.
enum : int { kFxCheer = 14, kFxPoink = 15, kFxCareful = 19, kFxKingAndCountry = 23 };
enum : int { kSongPomp = 2 };
constexpr int kMedalDoubleCross = 3;

void WindowFill(Game& g) { BoxAt(g, 73, 27, 246, 105, 0x10); }

bool MedalRule(const Game& g, int medal) {
    const MissionOutcome& o = g.flight.outcome;
    switch (medal) {
        case 0: {
            // Signed 16-bit values; the quotient rounds down.
            const int frames = int16_t(o.FrameCount);
            // Plain division would round towards zero: for -5 it gives -1, while this gives -((5 +
            // 3) / 4) = -2.
            const int quarter = frames >= 0 ? frames / 4 : -((-frames + 3) / 4);
            return quarter <= int16_t(o.PigTally);
        }
        case 1: return int8_t(o.Health) <= 15 && o.ScrollX >= 0 && o.MissionScore >= 80;
        case 2: return o.MissionScore >= 1000;
        case 3: return o.FriendlyDamage < -100;
        case 4: return g.career.AllTargetsDestroyed && o.MissionScore >= 500;
        // The total already includes this flight, because ApplyCareerUpdate raises it before it
        // asks for the medals.
        case 5: return g.career.roster.ActiveTotalScore >= 10000;
    }
    return false;
}

}  // namespace

uint8_t EarnedMedals(const Game& g, uint8_t held) {
    uint8_t earned = 0;
    for (int m = 0; m < 6; ++m)
        if (!(held & (1 << m)) && MedalRule(g, m)) earned |= uint8_t(1 << m);
    return earned;
}

uint8_t ApplyCareerUpdate(Game& g) {
    Roster& r = g.career.roster;
    PilotRecord& pilot = ActivePilot(g);
    // A career total that would pass the largest signed 16-bit value stays
    // there instead of wrapping negative (which would drop a veteran from
    // the hall of fame).
    const int score = std::max<int>(0, g.flight.outcome.MissionScore);
    // A negative mission score counts as 0 and takes nothing away; 32000 + 1000 ends at 32767.
    r.ActiveTotalScore = int16_t(std::min(32767, r.ActiveTotalScore + score));
    // The rules read only the flight and the total, never the award screens,
    // so the whole set is known before the first of them.
    const uint8_t earned = EarnedMedals(g, pilot.Medals);
    pilot.TotalScore = uint16_t(r.ActiveTotalScore);
    pilot.Medals |= earned;
    SaveRoster(g);
    UpdateHallOfFame(g);
    SaveHallOfFame(g);
    return earned;
}

void PresentAwards(Game& g, uint8_t medals) {
    for (int m = 0; m < 6; ++m)
        if (medals & (1 << m)) AwardMedal(g, m);
}

void UpdateCareer(Game& g) { PresentAwards(g, ApplyCareerUpdate(g)); }

void AwardMedal(Game& g, int medal) {
    g.machine.Landmark("a medal award");
    const Medal& t = kMedalTable[size_t(medal)];
    BannerBackground(g);
    WindowFill(g);
    TextCentredAt(g, 166, 50, t.citation1);
    TextCentredAt(g, 166, 66, t.citation2);
    PresentFrame(g);
    WaitSeconds(g, 3);

    BannerBackground(g);
    WindowFill(g);
    TextCentredAt(g, 166, 50, "His majesty wishes to");
    TextCentredAt(g, 166, 66, "bestow upon you the");
    TextCentredAt(g, 166, 82, t.name1);
    TextCentredAt(g, 166, 98, t.name2);
    PresentFrame(g);
    WaitSeconds(g, 3);

    BannerBackground(g);
    WindowFill(g);
    LoadPicture(g, "medals.dta");
    ImageAt(g, 160, 70, kBankWork, medal);
    TextCentredAt(g, 164, 136, t.name1);
    TextCentredAt(g, 164, 156, t.name2);
    PresentFrame(g);
    WaitSeconds(g, 3);

    BannerBackground(g);
    // The ceremony draws from the work bank by number, so award.dta has to take the place of
    // medals.dta first.
    LoadPicture(g, "award.dta");
    AwardCeremony(g, medal);
}

void AwardCeremony(Game& g, int medal) {
    FlushKeyboard(g);
    ClearButtons(g);
    int cheers = 0;
    uint8_t& variant = g.career.CeremonyVariant;
    // The variant is kept in the career and steps through 0, 1, 2 from one ceremony to the next,
    // so every third one takes the longer variant 0 animation.
    variant = uint8_t((variant + 1) % 3);
    int a = 0, b = 0;
    auto picture = [&] {
        BoxAt(g, 73, 27, 246, 105, 0x90);
        ImageAt(g, 160, 66, kBankWork, 0);
        ImageAt(g, 138, 77, kBankWork, 8 + a);
        ImageAt(g, 186, 55, kBankWork, 1 + b);
    };
    const bool careful = medal == kMedalDoubleCross;
    TextCentredAt(g, 164, 136, careful ? "I rather think you" : "King and country");
    TextCentredAt(g, 164, 156, careful ? "should be more careful." : "salute you!");
    picture();
    PresentFrame(g);
    PlaySong(g, kSongPomp);
    PlayEffect(g, careful ? kFxCareful : kFxKingAndCountry);
    WaitEffectOrKey(g);

    for (int k = 0; k <= 40; k += 2) {
        WaitFrame(g);
        picture();
        // This counts tries, not sounds: k = 12, 14 and 16 use up the three, and each starts a
        // cheer only if no effect is playing.
        if (k >= 12 && cheers < 3) {
            ++cheers;
            if (EffectPlaying(g) < 1) PlayEffect(g, kFxCheer);
        }
        if (k >= 10) {
            ImageAt(g, 176, 90, kBankWork, 13);
            if (variant == 0 && k == 10) {
                ImageAt(g, 168, 82, kBankWork, 14);
                if (EffectPlaying(g) < 1) PlayEffect(g, kFxPoink);
            }
        }
        // The new value shows one frame later, since picture() has already run: k = 6, 8, 10, 12
        // set a to 1, 2, 3, 4, which draws images 9 to 12 at k = 8 to 14.
        a = (k >= 6 && k <= 12) ? (k - 4) / 2 : 0;
        if (variant == 0 && k >= 12) {
            // b climbs to 6, then alternates between 5 and 6, which picture() draws as images 6
            // and 7.
            if (++b == 7) b = 5;
        } else {
            b = (NextRandom(g) & 15) <= 3 ? 1 : 0;
        }
        PresentFrame(g);
        if (k == 40) break;
        if (ScenePressed(g)) break;
    }
    ResetWindow(g);
    EndScene(g);
}

}  // namespace sky
