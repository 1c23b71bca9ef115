#include "practice/random_order.h"

#include "platform/clock.h"

namespace practice {

RandomOrder::RandomOrder(std::vector<std::uint8_t>& askedFlags) : flags_(askedFlags) {
    left_.reserve(flags_.size());
    for (std::size_t k = 1; k < flags_.size(); ++k) {
        if (flags_[k] == 0) left_.push_back(static_cast<std::uint16_t>(k));
    }
}

std::uint16_t RandomOrder::Next() {
    if (left_.empty()) return 0;
    // Drawing among the positions left, rather than drawing again until an
    // unasked one comes up, keeps the last questions as quick as the first.
    const std::size_t r = plat::Random(static_cast<std::uint32_t>(left_.size()));
    const std::uint16_t k = left_[r];
    left_[r] = left_.back();
    left_.pop_back();
    flags_[k] = 1;
    return k;
}

}  // namespace practice
