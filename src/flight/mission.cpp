// One flight: the start, the frames in their fixed order, the quit dialog,
// the ending test with its deadline on the DOS clock, and the engine sounds.
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "sound/sound.h"

namespace sky {

namespace {

void TextAt(Game& g, int16_t x, int16_t y, uint8_t colour, const char* text) {
    g.gfx.DrawColour = colour;
    g.gfx.Pen = {x, y};
    DrawTextCentred(g, text);
}

void Panel(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g.gfx.BoxRect = {x1, y1, x2, y2};
    g.gfx.DrawColour = 16;
    FillBox(g);
}

// "Quit mission." over the last frame; true when the player answers yes.
bool QuitDialog(Game& g) {
    Panel(g, 50, 40, 269, 80);
    TextAt(g, 160, 50, 224, "Quit mission.");
    TextAt(g, 160, 64, 224, "Are you sure? [y/n]");
    PresentFrame(g);
    g.machine.SetActivity(PlayerActivity::Question);
    uint8_t folded = 0;
    while (folded != 'Y' && folded != 'N') {
        const KeyRead k = ReadKey(g);
        if (!k.taken) g.machine.Idle();
        folded = k.code & 0xDF;
    }
    g.machine.SetActivity(PlayerActivity::Flight);
    return folded == 'Y';
}

// Whether the effect channel may take a new effect: the current one repeats
// until stopped, or it has finished.
bool ChannelFree(Game& g) { return g.sound.EffectRepeat == 0 || EffectPlaying(g) < 1; }

// A pending event sound: played when the channel is free, else kept for a
// later frame. True when it was played.
bool RequestedSound(Game& g, uint8_t& request, int effect) {
    if (!request || g.sound.CurrentEffect == effect || !ChannelFree(g)) return false;
    PlayEffect(g, effect);
    request = 0;
    return true;
}

}  // namespace

void BeginFlight(Game& g) {
    FlightState& f = g.flight;
    f.ContactCode = 0;
    f.ContactSeen = 0;
    f.outcome.FrameCount = 0;
    f.outcome.MissionScore = 0;
    f.outcome.FriendlyDamage = 0;
    f.RollCounter = f.ReversalA = f.ReversalB = 0;
    f.HitSoundRequest = f.PopSoundRequest = f.BlastSoundRequest = f.AnvilSoundRequest = 0;
    f.Health = 50;
    f.ScrollX = 1860;
    f.PlayerY = 120;
    FlushKeyboard(g);
    PlaceAnvilBalloons(g);
    StartFlightMusic(g);
    g.sound.BackgroundEffect = 2;
    PlayEffect(g, 2);  // the engine, until stopped
    TakeClockSnapshot(g);
}

bool FlightFrame(Game& g) {
    FlightState& f = g.flight;
    f.outcome.FrameCount = uint16_t(f.outcome.FrameCount + 1);
    if (FlightInputKeys(g) && QuitDialog(g)) return false;
    if (g.shell.QuitRequested) {
        ConfirmExit(g);
        if (g.shell.QuitRequested) return false;
        g.machine.SetActivity(PlayerActivity::Flight);
    }
    FlightInputFlush(g);
    if (EndingTest(g)) return false;
    FlightInputDevices(g);
    if (g.input.ctl.Direction) SteerPlayer(g);
    ApplyFunctionKey(g);

    // The player's aircraft and weapons.
    LoadPlayerAircraft(g);
    f.slot.IsPlayerSlot = 1;
    if (f.CrashState == 0) FlyAircraft(g);
    DrawSky(g);
    DrawBackdrop(g);
    DrawGround(g);
    f.slot.State = f.CrashState;
    DrawAircraft(g);
    f.slot.State = 0;
    if (f.Health <= 24) EmitSmoke(g);
    FireGun(g);
    MoveBullets(g);
    BulletsHitObjects(g);
    BulletsHitAircraft(g);
    DropBomb(g);
    if (f.FallingBombCount > 0) {
        MoveBombs(g);
        BombsHitObjects(g);
    }
    StorePlayerAircraft(g);

    RunEnemyAircraft(g);
    DrawSmoke(g);
    MoveEnemyBullets(g);
    EnemyBulletsHitPlayer(g);

    // The world: contacts, pictures, the scripted objects and targets.
    DrawWorldObjects(g);
    AnimateObjects(g);
    DriftObjects(g);
    ShedPieces(g);
    RunBasketDrops(g);
    RunBalloon(g);
    RunConvoy(g);
    RunArtillery(g);
    RunFrontGun(g);
    RunArmouredCar(g);
    RunCarGun(g);
    RunTank(g);
    RunTankGun(g);
    DebrisSound(g);
    RunTrain(g);
    RunBomber(g);
    RunBomberGunners(g);
    RunZeppelin(g);
    RunGoose(g);

    DrawStatusBar(g);
    ServiceAtHome(g);
    UpdateEngineSound(g);
    if (f.EndCountdown >= 12) {
        Panel(g, 0, 0, 319, 20);
        TextAt(g, 160, 15, 224, "Mission over");
    }
    PresentFrame(g);
    return true;
}

bool EndingTest(Game& g) {
    FlightState& f = g.flight;
    const bool ending = f.Health <= 0 || (f.outcome.TargetDamage >= f.outcome.TargetValue && f.ScrollX >= 0);
    if (!ending) return false;
    const TimeOfDay& now = g.shell.ClockSnapshot;
    if (f.EndCountdown == 0) {
        int second = now.second + 10, minute = now.minute;
        if (second >= 60) {
            second -= 60;
            minute += 1;  // may be 60
        }
        f.EndDeadlineMinute = uint8_t(minute);
        f.EndDeadlineSecond = uint8_t(second);
        f.EndCountdown = 3;
        return false;
    }
    f.EndCountdown = uint8_t(f.EndCountdown + 3);
    int minute = now.minute;
    // A deadline in minute 60 falls in the next hour, where the clock shows 0.
    if (f.EndDeadlineMinute >= 60 && minute < 30) minute += 60;
    return minute >= f.EndDeadlineMinute && now.second >= f.EndDeadlineSecond;
}

void UpdateEngineSound(Game& g) {
    FlightState& f = g.flight;
    SoundState& s = g.sound;
    if (f.CrashState == 200 || (f.Health <= 0 && f.PlayerY > 160)) {
        if (s.CurrentEffect != 5) {
            s.BackgroundEffect = 5;
            PlayEffect(g, 5);  // the crash
        } else if (EffectPlaying(g) < 1) {
            s.BackgroundEffect = 0;
            StopEffect(g);
        }
        return;
    }
    if (f.Health <= 0) {
        // An anvil always destroys the aircraft, so its clang is heard in the
        // fall: once, before the dive takes over.
        if (f.AnvilSoundRequest) {
            f.AnvilSoundRequest = 0;
            if (s.CurrentEffect != 9) {
                PlayEffect(g, 9);
                return;
            }
        }
        if (s.CurrentEffect == 9 && EffectPlaying(g) >= 1) return;
        s.BackgroundEffect = 6;
        PlayEffect(g, 6);  // the dive, again every frame of the fall
        return;
    }
    if (f.Throttle > 256 && s.CurrentEffect == 3 && EffectPlaying(g) < 1) PlayEffect(g, 1);  // restart
    if (s.CurrentEffect != 2 && s.EffectRepeat != 0 && EffectPlaying(g) < 1 && f.Throttle > 256)
        PlayEffect(g, s.BackgroundEffect);
    if (f.Throttle <= 256 && s.CurrentEffect == 2) PlayEffect(g, 3);
    if (f.FireButton && s.CurrentEffect != 4 && ChannelFree(g)) {
        PlayEffect(g, 4);
        return;
    }
    if (RequestedSound(g, f.HitSoundRequest, 8)) return;
    if (RequestedSound(g, f.PopSoundRequest, 10)) return;
    if (RequestedSound(g, f.BlastSoundRequest, 7)) return;
    RequestedSound(g, f.AnvilSoundRequest, 9);
}

void RunMission(Game& g) {
    g.machine.Landmark("the flight");
    FlightState& f = g.flight;
    BeginFlight(g);
    g.machine.SetMouseCaptured(true);
    g.machine.SetActivity(PlayerActivity::Flight);
    do {
        WaitFrame(g);
    } while (FlightFrame(g));
    g.machine.SetActivity(PlayerActivity::Menus);
    g.machine.SetMouseCaptured(false);
    StopEffect(g);
    StopSong(g);
    f.outcome.ScrollX = f.ScrollX;
    f.outcome.Health = f.Health;
}

}  // namespace sky
