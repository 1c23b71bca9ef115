// Random order without repeats: every draw takes one of the positions not yet
// asked, with equal chances, in constant time however long the list is.
#pragma once

#include <cstdint>
#include <vector>

namespace practice {

class RandomOrder {
public:
    // askedFlags holds one flag per list position (index 0 unused); positions
    // already flagged are never drawn.
    explicit RandomOrder(std::vector<std::uint8_t>& askedFlags);
    // Draws a position not yet asked, flags it and returns it; 0 when every
    // position has been asked.
    std::uint16_t Next();
    std::size_t Left() const { return left_.size(); }

private:
    std::vector<std::uint8_t>& flags_;
    std::vector<std::uint16_t> left_;
};

}  // namespace practice
