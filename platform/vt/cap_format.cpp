/*
 * Interprets terminfo's parameter language as a small stack machine: %p and constants push,
 * operators pop and push, and %d and %c pop into the output. Conditionals need no tree, because %t
 * and %e just move the read position with SkipBranch. FormatsWithoutCurses scans a string
 * beforehand for anything the interpreter does not cover, and FormatCap prefers a profile's own
 * formatter when there is one.
 */
#include "platform/vt/cap_format.h"

#include "platform/vt/terminal_profile.h"

#include <array>
#include <cstring>

namespace plat {

namespace {

// The conditional's parts: skips to the matching %e (when elseToo) or %; at
// this level, returning the position after it.
const char* SkipBranch(const char* s, bool elseToo) {
    // Counts nested conditionals so that their %e and %; are not taken for ours. In "x%?y%ez%;w%e"
    // the first %e is passed at depth 1 and the last one ends the skip. Text without a match is
    // skipped to its end.
    int depth = 0;
    while (*s != '\0') {
        if (s[0] != '%' || s[1] == '\0') {
            ++s;
            continue;
        }
        const char c = s[1];
        s += 2;
        if (c == '?') ++depth;
        else if (c == ';') {
            if (depth == 0) return s;
            --depth;
        } else if (c == 'e' && elseToo && depth == 0) {
            return s;
        }
    }
    return s;
}

// As terminfo's: values beyond its depth are dropped, an empty one pops 0.
class Stack {
public:
    void Push(int v) {
        if (size_ < static_cast<int>(values_.size())) values_[static_cast<std::size_t>(size_++)] = v;
    }
    int Pop() { return size_ > 0 ? values_[static_cast<std::size_t>(--size_)] : 0; }

private:
    std::array<int, 20> values_{};
    int size_ = 0;
};

int Arithmetic(char op, int a, int b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return b != 0 ? a / b : 0;
        case 'm': return b != 0 ? a % b : 0;
        case '&': return a & b;
        case '|': return a | b;
        case '^': return a ^ b;
        case '=': return a == b;
        case '<': return a < b;
        case '>': return a > b;
        case 'A': return a != 0 && b != 0;
        case 'O': return a != 0 || b != 0;
        default: return 0;
    }
}

}  // namespace

// With p1 = 4 and p2 = 9, "%i%p1%d;%p2%d" gives "5;10": %i raises both parameters, then each is
// pushed and printed. %p3 to %p9 read as 0, and a null cap gives an empty string.
std::string FormatParameters(const char* cap, int p1, int p2) {
    std::string out;
    if (cap == nullptr) return out;
    std::array<int, 9> params{p1, p2};
    Stack stack;
    const char* s = cap;
    while (*s != '\0') {
        if (s[0] == '$' && s[1] == '<') {
            while (*s != '\0' && *s != '>') ++s;
            // Padding without a closing '>' swallows the rest of the string.
            if (*s == '>') ++s;
            continue;
        }
        if (s[0] != '%' || s[1] == '\0') {
            out.push_back(*s++);
            continue;
        }
        const char c = s[1];
        s += 2;
        switch (c) {
            case '%': out.push_back('%'); break;
            case 'd': out += std::to_string(stack.Pop()); break;
            case 'c': {
                // As ncurses: a NUL would end the string, so it goes out as 0x80.
                const int v = stack.Pop();
                out.push_back(static_cast<char>(v == 0 ? 0x80 : v));
                break;
            }
            case 'i': ++params[0]; ++params[1]; break;
            case 'p':
                if (*s >= '1' && *s <= '9') stack.Push(params[static_cast<std::size_t>(*s - '1')]);
                if (*s != '\0') ++s;
                break;
            case '{': {
                int v = 0;
                while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
                if (*s == '}') ++s;
                stack.Push(v);
                break;
            }
            case '\'':
                if (*s != '\0') stack.Push(static_cast<unsigned char>(*s++));
                if (*s == '\'') ++s;
                break;
            case '!': stack.Push(stack.Pop() == 0); break;
            case '~': stack.Push(~stack.Pop()); break;
            case '?': break;
            case 't':
                // A false condition continues after %e, or after %; when there is no else part.
                // Else-if chains need nothing more, as the text after %e is simply the next
                // condition.
                if (stack.Pop() == 0) s = SkipBranch(s, true);
                break;
            // Reached only by running off the end of a taken branch, so everything up to %; is
            // passed over, later %e parts included.
            case 'e': s = SkipBranch(s, false); break;
            case ';': break;
            default: {
                // The right operand was pushed last and so pops first: "%p1%{8}%-" with p1 = 10
                // computes 10 - 8 = 2. An unknown letter lands here too and leaves 0.
                const int b = stack.Pop();
                const int a = stack.Pop();
                stack.Push(Arithmetic(c, a, b));
            }
        }
    }
    return out;
}

bool FormatsWithoutCurses(const char* cap) {
    if (cap == nullptr) return true;
    for (const char* s = cap; *s != '\0'; ++s) {
        if (s[0] == '$' && s[1] == '<') return false;
        if (s[0] != '%') continue;
        const char c = *++s;
        if (c == '\0') return false;
        if (c == 'p') {
            // Here s stands on the letter after '%', so s[1] is its argument; the loop's own ++s
            // then steps past the last character used.
            if (s[1] < '1' || s[1] > '9') return false;
            ++s;
        } else if (c == '{') {
            while (s[1] >= '0' && s[1] <= '9') ++s;
            if (s[1] != '}') return false;
            ++s;
        } else if (c == '\'') {
            if (s[1] == '\0' || s[2] != '\'') return false;
            s += 2;
        } else if (std::strchr("%dci!~?te;+-*/m&|^=<>AO", c) == nullptr) {
            // Widths such as %2d and letters such as %s end up here, since the interpreter has no
            // case for them.
            return false;
        }
    }
    return true;
}

std::string FormatCap(const TerminalProfile& p, const char* cap, int p1, int p2) {
    if (cap == nullptr) return {};
    return p.formatCap != nullptr ? p.formatCap(p, cap, p1, p2) : FormatParameters(cap, p1, p2);
}

}  // namespace plat
