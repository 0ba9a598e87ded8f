// The pilot menu and its four screens: select a pilot, enlist a new one, the
// hall of fame and the pilot records.
#include <cstring>

#include "career/career.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"
#include "sound/sound.h"

namespace sky {

namespace {

constexpr int kEffectChirp = 16;  // "chirppk.voc", looped while the hall of fame shows
// Both the most characters EnterPilotName accepts and the bytes EnlistPilot copies into the
// record. A name of the full 24 leaves no closing zero in the record, so text for display goes
// through PilotNameText, which adds one.
constexpr int kNameLength = 24;
constexpr int kPlateImage = 6;    // the 232 x 16 plate of the menu art bank

struct MenuItem {
    int16_t y;
    const char* label;
};
// Top to bottom; HitTest numbers them 5 down to 1.
constexpr MenuItem kPilotMenuItems[] = {
    {40, "Select Pilot from Roster"}, {64, "Enlist New Pilot"}, {88, "View Hall of Fame"},
    {112, "View Pilot Records"},      {136, "Return to Main Menu"},
};
constexpr MenuHotspot kPilotMenuHotspots[] = {
    {40, 32, 280, 48}, {40, 56, 280, 72}, {40, 80, 280, 96}, {40, 104, 280, 120}, {40, 128, 280, 144},
};
enum : uint16_t { kItemReturn = 1, kItemRecords = 2, kItemFame = 3, kItemEnlist = 4, kItemSelect = 5 };

// Row r of the roster is hotspot 8 - r.
constexpr MenuHotspot kRosterRowHotspots[] = {
    {20, 40, 300, 58},   {20, 61, 300, 75},   {20, 79, 300, 94},   {20, 97, 300, 112},
    {20, 115, 300, 130}, {20, 133, 300, 148}, {20, 151, 300, 166}, {20, 169, 300, 186},
};

// Top of the field in row r: 40 for row 0, 166 for row 7. Fields 16 high end at RowY(r) + 16, so
// one blank line separates the rows.
int16_t RowY(int r) { return int16_t(40 + 18 * r); }

void Plate(Game& g, int16_t x, int16_t y) { ImageAt(g, x, y, kBankMenuArt, kPlateImage); }

enum class RowsEnd { Chosen, Quit, Redraw };

// The passes of a screen that lists the roster with a mark field per row,
// until a press over a row that holds a pilot (its row in `row`), a confirmed
// quit, or a declined one (the screen is then drawn again).
RowsEnd RosterRowPasses(Game& g, int& row) {
    PresentFrame(g);
    for (;;) {
        ClearButtons(g);
        MenuPass(g);
        uint16_t hit = HitTest(g, kRosterRowHotspots, 8);
        // All eight mark fields are repainted in every pass, which wipes the X of the row the
        // pointer has left. At most one X is then drawn again.
        for (int r = 0; r < 8; ++r) DrawField(g, 280, RowY(r), 20, 16);
        // Hit 8 is row 0, hit 1 is row 7, and no hit becomes -1, which the next line rejects.
        int r = hit ? 8 - hit : -1;
        // Rows at or past PilotCount are drawn empty by the callers. They get no X and cannot be
        // chosen.
        bool pilot = r >= 0 && r < g.career.roster.PilotCount;
        if (pilot) TextAt(g, 292, int16_t(49 + 18 * r), "X");
        // The exit question comes before the press test, so a quit or a declined exit wins over a
        // choice made in the same pass.
        const PassEnd end = FinishPointerPass(g);
        if (end == PassEnd::Quit) return RowsEnd::Quit;
        if (end == PassEnd::Declined) return RowsEnd::Redraw;
        if (pilot && AnyPress(g)) {
            ClearButtons(g);
            row = r;
            return RowsEnd::Chosen;
        }
        g.machine.Idle();
    }
}

// The whole field is painted over before the text, as a name shortened by backspace would
// otherwise still show its old last letter.
void RedrawName(Game& g) {
    DrawField(g, 30, 90, 260, 20);
    TextAt(g, 40, 100, g.career.NameBuffer.data());
    PresentFrame(g);
}

void PilotPage(Game& g, const PilotRecord& p) {
    FramedBackground(g);
    Plate(g, 160, 17);
    TextCentredAt(g, 160, 16, PilotNameText(p).data());
    TextAt(g, 105, 37, "Score:");
    DrawField(g, 155, 28, 60, 16);
    TextAt(g, 170, 37, FormatNumber5(p.TotalScore, '0').data());
    ShowMedals(g, p.Medals);
}

}  // namespace

// Fills five places from the right, then pads what is left over. 420 gives "00420" with pad '0'
// and "  420" with a space. The loop runs at least once, so 0 still shows a digit. The largest
// uint16_t, 65535, just fits, and the sixth character stays zero to end the string.
std::array<char, 6> FormatNumber5(uint16_t value, char pad) {
    std::array<char, 6> out{};
    int at = 4;
    do {
        out[at--] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && at >= 0);
    while (at >= 0) out[at--] = pad;
    return out;
}

// The corners are inclusive, so a field covers w + 1 by h + 1 pixels. The 0x80 box goes down first
// and remains visible as the top and left edges; the 0xE0 lines make the bottom and right edges,
// and the 0xFF box is the inside. Callers write their text after this call, since it covers
// whatever was there.
void DrawField(Game& g, int16_t x, int16_t y, int16_t w, int16_t h) {
    BoxAt(g, x, y, int16_t(x + w), int16_t(y + h), 0x80);
    HLineAt(g, x, int16_t(x + w), int16_t(y + h), 0xE0);
    HLineAt(g, int16_t(x + 1), int16_t(x + w), int16_t(y + h - 1), 0xE0);
    BoxAt(g, int16_t(x + 2), int16_t(y + 2), int16_t(x + w - 2), int16_t(y + h - 2), 0xFF);
    BoxAt(g, int16_t(x + w - 1), int16_t(y + 2), int16_t(x + w - 1), int16_t(y + h - 1), 0xE0);
    BoxAt(g, int16_t(x + w), int16_t(y + 1), int16_t(x + w), int16_t(y + h - 1), 0xE0);
}

// Each turn of the outer loop paints the whole menu again, because the screens called from it draw
// over the page. That also brings the active pilot's name up to date after a pilot was selected or
// enlisted.
void PilotMenu(Game& g) {
    for (;;) {
        g.machine.Landmark("the pilot menu");
        ClearButtons(g);
        // The four screens return nothing, so a quit confirmed inside one of them is noticed here,
        // before the menu is painted again.
        if (g.shell.QuitRequested) return;
        FramedBackground(g);
        for (const MenuItem& item : kPilotMenuItems) {
            Plate(g, 160, item.y);
            TextCentredAt(g, 164, item.y, item.label);
        }
        TextAt(g, 18, 169, "Active Pilot:");
        DrawField(g, 118, 160, 190, 16);
        if (g.career.roster.PilotSelected) TextAt(g, 142, 169, PilotNameText(ActivePilot(g)).data());
        PresentFrame(g);

        uint16_t choice = 0;
        for (;;) {
            MenuPass(g);
            uint16_t hit = HitTest(g, kPilotMenuHotspots, 5);
            const PassEnd end = FinishPointerPass(g);
            if (end == PassEnd::Quit) return;
            if (end == PassEnd::Declined) break;
            // A press outside the five items has hit 0 and is ignored.
            if (hit != 0 && AnyPress(g)) {
                choice = hit;
                break;
            }
            g.machine.Idle();
        }
        switch (choice) {
            case kItemReturn: return;
            case kItemSelect: SelectPilot(g); break;
            case kItemEnlist: EnlistPilot(g); break;
            case kItemFame: ShowHallOfFame(g); break;
            case kItemRecords: ShowPilotRecords(g); break;
            default: break;  // a declined exit: the menu is drawn afresh
        }
    }
}

// With an empty roster the player enlists first and then still gets the list, now with one pilot
// in it. A confirmed quit leaves the active pilot as it was.
void SelectPilot(Game& g) {
    Roster& ro = g.career.roster;
    if (ro.PilotCount == 0) EnlistPilot(g);
    if (g.shell.QuitRequested) return;  // left from the disk prompt
    for (;;) {
        g.machine.Landmark("the roster");
        ClearButtons(g);
        FramedBackground(g);
        Plate(g, 160, 22);
        TextCentredAt(g, 160, 21, "Select pilot");
        for (int r = 0; r < 8; ++r) {
            DrawField(g, 20, RowY(r), 244, 16);
            DrawField(g, 280, RowY(r), 20, 16);
            TextAt(g, 30, int16_t(RowY(r) + 8), PilotNameText(ro.Pilots[r]).data());
        }
        int row = 0;
        RowsEnd end = RosterRowPasses(g, row);
        if (end == RowsEnd::Quit) return;
        if (end == RowsEnd::Chosen) {
            ro.ActivePilotIndex = uint16_t(row);
            ro.PilotSelected = 1;
            // UpdateHallOfFame ranks by this copy and not by the record's own score, so it has to
            // change together with ActivePilotIndex.
            ro.ActiveTotalScore = int16_t(ro.Pilots[row].TotalScore);
            return;
        }
    }
}

// Appends a pilot at the first free slot, makes it the active one and saves the roster at once. A
// full roster only shows a message and changes nothing.
void EnlistPilot(Game& g) {
    g.machine.Landmark("enlisting");
    Roster& ro = g.career.roster;
    FramedBackground(g);
    if (ro.PilotCount >= kRosterSlots) {
        DrawField(g, 30, 64, 260, 48);
        TextCentredAt(g, 160, 80, "Too many pilots on roster.");
        g.gfx.Pen.y = 96;
        PressAnyKey(g);
        return;
    }
    Plate(g, 160, 40);
    TextCentredAt(g, 160, 39, "Enter pilot's name");
    DrawField(g, 30, 90, 260, 20);
    PresentFrame(g);

    // EnterPilotName writes only the characters typed. Without this, the end of a longer earlier
    // name would follow a shorter new one into the record.
    g.career.NameBuffer = {};
    EnterPilotName(g);

    PilotRecord& slot = ro.Pilots[ro.PilotCount];
    // Score and medals start from an empty record, whatever the slot held before.
    slot = PilotRecord{};
    // All 24 bytes are copied, not a string: the unused ones are zeros, and a full-length name has
    // no zero to stop at.
    std::memcpy(slot.Name.data(), g.career.NameBuffer.data(), kNameLength);
    // Must come before SaveRoster, which writes only the first PilotCount records.
    ro.PilotCount += 1;
    ro.ActivePilotIndex = uint16_t(ro.PilotCount - 1);
    ro.PilotSelected = 1;
    ro.ActiveTotalScore = 0;
    // Until it is saved, or the player leaves (Alt+Q in the prompt, confirmed).
    while (!SaveRoster(g)) {
        DiskPrompt(g, true);
        // The pilot is in the roster in memory by now, but not in the file.
        if (g.shell.QuitRequested) return;
    }
    g.gfx.DrawColour = 1;
    ClearScreen(g);
}

// Edits NameBuffer in place until Enter, with n as both the length and the next free place. Enter
// is accepted with no characters typed, so a name can be empty. The name field must already be on
// the screen, as it is repainted only after a change.
void EnterPilotName(Game& g) {
    g.machine.SetActivity(PlayerActivity::NameEntry);
    auto& name = g.career.NameBuffer;
    int n = 0;
    for (;;) {
        KeyRead k = ReadKey(g);
        if (!k.taken) {
            g.machine.Idle();
            continue;
        }
        if (k.code == 0) {
            // Left unread, the scan code would be taken for a character on the next turn; 72, for
            // example, would be typed as "H".
            ReadKey(g);  // the scan code of a key without a character
            continue;
        }
        uint8_t c = k.code;
        if (c == 8) {
            if (n > 0) {
                name[--n] = 0;
                RedrawName(g);
            }
            continue;
        }
        if (c == 13) {
            g.machine.SetActivity(PlayerActivity::Menus);
            return;
        }
        // Accepts space to "z" and ignores other codes. Once 24 characters are in, further ones
        // are dropped, while backspace and Enter still work because they are handled above.
        if (c < 0x20 || c > 0x7A || n >= kNameLength) continue;
        name[n++] = char(c);
        RedrawName(g);
    }
}

void ShowHallOfFame(Game& g) {
    g.machine.Landmark("the hall of fame");
    ClearButtons(g);
    LoadPicture(g, "main.dta");
    // Only a declined exit sets `again` and paints the page anew. A quit or a press ends both
    // loops.
    for (bool again = true; again;) {
        again = false;
        g.gfx.DrawColour = 1;
        ClearScreen(g);
        PresentFrame(g);
        while (!DrawScreenFile(g, "fame.scn")) DiskPrompt(g);
        for (int i = 0; i < kHallOfFamePlaces; ++i) {
            const PilotRecord& entry = g.career.HallOfFame[i];
            int16_t y = int16_t(92 + 16 * i);
            TextAt(g, 40, y, PilotNameText(entry).data(), 0x80);
            // A score of 0 marks a place nobody has taken, so no number is drawn there.
            if (entry.TotalScore != 0) TextAt(g, 250, y, FormatNumber5(entry.TotalScore, ' ').data(), 0x80);
        }
        FlushKeyboard(g);
        PresentFrame(g);
        PlayEffect(g, kEffectChirp);
        TakeClockSnapshot(g);
        for (;;) {
            WaitFrame(g);
            MenuPass(g);
            StepFameAnimation(g);
            const PassEnd end = FinishPointerPass(g);
            if (end != PassEnd::Shown) {
                again = end == PassEnd::Declined;
                break;
            }
            if (AnyPress(g)) break;
        }
    }
    // Placed after both loops so that the looped effect is stopped on each way out.
    StopEffect(g);
    ClearButtons(g);
}

// Returns at once when there are no pilots. Choosing a row opens that pilot's page without making
// the pilot active, and the way back leads to the pilot menu, not to this list.
void ShowPilotRecords(Game& g) {
    Roster& ro = g.career.roster;
    if (ro.PilotCount == 0) return;
    for (;;) {
        g.machine.Landmark("the pilot records");
        ClearButtons(g);
        FramedBackground(g);
        Plate(g, 160, 22);
        TextCentredAt(g, 160, 22, "View Pilot Records");
        for (int r = 0; r < 8; ++r) {
            int16_t y = RowY(r);
            DrawField(g, 12, y, 190, 16);
            DrawField(g, 210, y, 60, 16);
            DrawField(g, 280, y, 20, 16);
            TextAt(g, 24, int16_t(y + 8), PilotNameText(ro.Pilots[r]).data());
            TextAt(g, 230, int16_t(y + 8), FormatNumber5(ro.Pilots[r].TotalScore, '0').data());
        }
        int row = 0;
        RowsEnd end = RosterRowPasses(g, row);
        if (end == RowsEnd::Quit) return;
        if (end == RowsEnd::Chosen) {
            PilotPage(g, ro.Pilots[row]);
            return;
        }
    }
}

}  // namespace sky
