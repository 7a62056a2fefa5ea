#pragma once
// The formulas of spells in battle, apart from the battle state so they can be checked alone.
#include <array>
#include <cstdint>

namespace magic {

// 20 - v + 2 v r, r in [0, 1).
double RandomFactor(uint8_t variance, double r);
// min(lo * hi div 64, 128) over the levels of the elements the spell carries and 64.
int32_t ElementFactor(const std::array<uint8_t, 3>& effects, const std::array<uint8_t, 20>& resistances);
// Trunc((2 r v + 20 - v) (A - D) h) div 12800.
int64_t Damage(double r, uint8_t variance, int64_t attack, int64_t defense, int32_t factor);
// Trunc(f (A + 10 power)) div 200, A = attack * factor1 + magic * factor2.
int64_t RecoveryAmount(double f, int64_t a, uint16_t power);
// Trunc(f (attack factor1 div 10 + magic factor2 div 10 + power)) div 20.
int64_t StatAmount(double f, int64_t attack, uint8_t factor1, int64_t magic, uint8_t factor2, uint16_t power);

}  // namespace magic
