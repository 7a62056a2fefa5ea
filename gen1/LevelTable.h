#pragma once
// The experience at which a member leaves each level 0..98.
#include <array>
#include <cstdint>

constexpr int KMaxLevel = 99;
const std::array<uint32_t, KMaxLevel>& LevelTable();
