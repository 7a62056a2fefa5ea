#pragma once
// The damage of a physical blow, apart from the battle state so the formula can be checked alone.
#include <array>
#include <cstdint>

namespace attack {

// The element factor over 64 from the effect bytes 1 to 3 and the target's resistance levels,
// capped at 128 (before a charged enemy doubles it).
int32_t ElementFactor(const std::array<uint8_t, 3>& effects, const std::array<uint8_t, 20>& resistances);

// Trunc((2r + 15) (2A - D) m) div 2048 with r in [0, 1), A the attack (doubled already on a
// critical), D the defence and m the element factor; the result may be 0 or negative.
int64_t Damage(double r, int64_t attack, int64_t defense, int32_t factor);

}  // namespace attack
