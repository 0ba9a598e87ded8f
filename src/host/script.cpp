/*
 * Turns the text of an input script into a list of commands, or into the line number and reason of
 * the first mistake. ParseScript cuts the text at newlines, strips each line with Trim, splits it
 * with Words and picks a branch by the first word; Number and MouseButton then check the arguments
 * and supply the command's values. A command joins the list once its whole line has passed. After
 * an error the list still holds the commands of the lines before it, so a caller must look at the
 * result before using the list.
 */
#include "host/script.h"

#include <charconv>

#include "host/mouse_driver.h"

namespace sky {
namespace {

constexpr int64_t kMaxCount = 100000000;  // frames and milliseconds
constexpr int64_t kMaxMotion = 1000000;   // positions and mickeys

// The result is a view into the caller's text, not a copy. A carriage return is dropped at the
// end, so lines ending in CR LF parse like those ending in LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // Blanks at the end of the input leave j equal to i; without the test they would add an
        // empty word and upset the argument counts.
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// The whole word must be the number: "12x" fails because parsing stops before the end. from_chars
// takes no leading plus, so it is removed first. On failure out may already have been overwritten.
bool Number(std::string_view s, int64_t min, int64_t max, int64_t& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= max;
}

// Zero stands for an unknown name, which the caller turns into an error.
uint16_t MouseButton(std::string_view s) {
    if (s == "left") return kMouseLeft;
    if (s == "right") return kMouseRight;
    if (s == "middle") return kMouseMiddle;
    return 0;
}

}  // namespace

std::optional<ScriptError> ParseScript(std::string_view text, Script& out) {
    out.commands.clear();
    int line = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // Without the npos case, nl + 1 would wrap to 0 and the last line would be parsed forever.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the file.
        ++line;
        std::string_view s = Trim(raw);
        if (s.empty() || s.front() == '#') continue;
        auto fail = [line](std::string msg) { return ScriptError{line, std::move(msg)}; };

        std::vector<std::string_view> w = Words(s);
        std::string_view cmd = w[0];
        ScriptCommand c;
        c.line = line;
        auto args = [&](size_t n) { return w.size() == n + 1; };

        if (cmd == "type") {
            // The rest of the line after one separating blank, blanks included.
            std::string_view rest = s.substr(4);
            // Exactly one blank goes: "type  hi" with two blanks types " hi". Trailing blanks were
            // already trimmed from the line.
            if (!rest.empty()) rest.remove_prefix(1);
            c.op = ScriptOp::Keys;
            for (char ch : rest) {
                auto u = static_cast<unsigned char>(ch);
                if (u < 0x20 || u > 0x7E) return fail("type: only printable characters can be typed");
                c.keys.push_back(KeyBytes{1, {u, 0}, false});
            }
        } else if (cmd == "key") {
            if (!args(1)) return fail("key: expected one key");
            KeyBytes k = KeyByName(w[1]);
            // The screenshot key carries no bytes, so a zero count alone does not mean an unknown
            // name.
            if (k.count == 0 && !k.screenshot) return fail("key: unknown key '" + std::string(w[1]) + "'");
            c.op = ScriptOp::Keys;
            c.keys.push_back(k);
        } else if (cmd == "frames" || cmd == "ms") {
            c.op = cmd == "frames" ? ScriptOp::Frames : ScriptOp::Ms;
            if (!args(1) || !Number(w[1], 0, kMaxCount, c.a))
                return fail(std::string(cmd) + ": expected a count from 0 to " + std::to_string(kMaxCount));
        } else if (cmd == "mouse" || cmd == "move" || cmd == "stick") {
            c.op = cmd == "mouse" ? ScriptOp::Mouse : cmd == "move" ? ScriptOp::Move : ScriptOp::Stick;
            int64_t lo = c.op == ScriptOp::Stick ? 0 : -kMaxMotion;
            int64_t hi = c.op == ScriptOp::Stick ? 65535 : kMaxMotion;
            if (!args(2) || !Number(w[1], lo, hi, c.a) || !Number(w[2], lo, hi, c.b))
                return fail(std::string(cmd) + ": expected two numbers from " + std::to_string(lo) + " to " +
                            std::to_string(hi));
        } else if (cmd == "down" || cmd == "up" || cmd == "click") {
            c.op = cmd == "down" ? ScriptOp::Down : cmd == "up" ? ScriptOp::Up : ScriptOp::Click;
            // The single = is meant: it stores the button's bit and tests it for zero at once.
            if (!args(1) || !(c.a = MouseButton(w[1])))
                return fail(std::string(cmd) + ": expected left, right or middle");
        } else if (cmd == "buttons") {
            c.op = ScriptOp::Buttons;
            if (!args(1)) return fail("buttons: expected none, 1, 2 or both");
            // A pressed button is a cleared bit: 0xF0 without 0x10 is 0xE0 for button 1, without
            // 0x20 it is 0xD0 for button 2, and without both 0xC0.
            if (w[1] == "none") c.a = 0xF0;
            else if (w[1] == "1") c.a = 0xE0;
            else if (w[1] == "2") c.a = 0xD0;
            else if (w[1] == "both") c.a = 0xC0;
            else return fail("buttons: expected none, 1, 2 or both");
        } else if (cmd == "shot") {
            c.op = ScriptOp::Shot;
            // Words has split the line at blanks, so a name containing one fails the argument
            // count.
            if (!args(1) || w[1] == "." || w[1] == ".." || w[1].find('/') != std::string_view::npos)
                return fail("shot: expected a file name without a folder");
            c.name = std::string(w[1]);
        } else if (cmd == "quit") {
            if (!args(0)) return fail("quit: takes nothing");
            c.op = ScriptOp::Quit;
        } else {
            return fail("unknown command '" + std::string(cmd) + "'");
        }
        out.commands.push_back(std::move(c));
    }
    return std::nullopt;
}

}  // namespace sky
