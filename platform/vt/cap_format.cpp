#include "platform/vt/cap_format.h"

#include "platform/vt/terminal_profile.h"

#include <array>
#include <vector>

namespace plat {

namespace {

// The conditional's parts: skips to the matching %e (when elseToo) or %; at
// this level, returning the position after it.
const char* SkipBranch(const char* s, bool elseToo) {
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

int Pop(std::vector<int>& stack) {
    if (stack.empty()) return 0;
    const int v = stack.back();
    stack.pop_back();
    return v;
}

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

std::string FormatParameters(const char* cap, int p1, int p2) {
    std::string out;
    if (cap == nullptr) return out;
    std::array<int, 9> params{p1, p2};
    std::vector<int> stack;
    const char* s = cap;
    while (*s != '\0') {
        if (s[0] == '$' && s[1] == '<') {
            while (*s != '\0' && *s != '>') ++s;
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
            case 'd': out += std::to_string(Pop(stack)); break;
            case 'c': {
                // As ncurses: a NUL would end the string, so it goes out as 0x80.
                const int v = Pop(stack);
                out.push_back(static_cast<char>(v == 0 ? 0x80 : v));
                break;
            }
            case 'i': ++params[0]; ++params[1]; break;
            case 'p':
                if (*s >= '1' && *s <= '9') stack.push_back(params[static_cast<std::size_t>(*s - '1')]);
                if (*s != '\0') ++s;
                break;
            case '{': {
                int v = 0;
                while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
                if (*s == '}') ++s;
                stack.push_back(v);
                break;
            }
            case '\'':
                if (*s != '\0') stack.push_back(static_cast<unsigned char>(*s++));
                if (*s == '\'') ++s;
                break;
            case '!': stack.push_back(Pop(stack) == 0); break;
            case '~': stack.push_back(~Pop(stack)); break;
            case '?': break;
            case 't':
                if (Pop(stack) == 0) s = SkipBranch(s, true);
                break;
            case 'e': s = SkipBranch(s, false); break;
            case ';': break;
            default: {
                const int b = Pop(stack);
                const int a = Pop(stack);
                stack.push_back(Arithmetic(c, a, b));
            }
        }
    }
    return out;
}

std::string FormatCap(const TerminalProfile& p, const char* cap, int p1, int p2) {
    if (cap == nullptr) return {};
    return p.formatCap != nullptr ? p.formatCap(p, cap, p1, p2) : FormatParameters(cap, p1, p2);
}

}  // namespace plat
