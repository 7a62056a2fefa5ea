/*
 * Supplies the synthesizer's numbers: note frequencies and phase steps, samples per tick, and wave
 * tables indexed by a 16-bit phase. The three large wave tables all grow from one 128-entry half
 * sine, interpolated to 32768 points and then given a sign or a flattened top. Note look-ups
 * outside 0..96 give 0 instead of reading past a table, while the sine functions wrap their index.
 */
#include "sound/SoundTables.h"

namespace {

// Hz times 65536, doubling every 12 entries: entry 45 is 28835840, which is 440 * 65536, and
// kNoteHzTable holds 440 at the same index.
constexpr uint32_t kFrequencyTable[97] = {
    2143237,   2270680,   2405702,   2548752,   2700309,   2860878,   3030994,   3211227,   3402176,
    3604480,   3818814,   4045892,   4286473,   4541360,   4811404,   5097505,   5400618,   5721755,
    6061989,   6422453,   6804352,   7208960,   7637627,   8091784,   8572947,   9082720,   9622807,
    10195009,  10801236,  11443511,  12123977,  12844906,  13608704,  14417920,  15275254,  16183568,
    17145893,  18165441,  19245614,  20390018,  21602472,  22887021,  24247954,  25689813,  27217409,
    28835840,  30550508,  32367136,  34291786,  36330882,  38491228,  40780036,  43204943,  45774043,
    48495909,  51379626,  54434817,  57671680,  61101017,  64734272,  68583572,  72661764,  76982457,
    81560072,  86409886,  91548086,  96991818,  102759252, 108869635, 115343360, 122202033, 129468544,
    137167144, 145323527, 153964914, 163120144, 172819773, 183096171, 193983636, 205518503, 217739269,
    230686720, 244404066, 258937088, 274334289, 290647054, 307929828, 326240288, 345639545, 366192342,
    387967272, 411037006, 435478539, 461373440, 488808132, 517874176, 548668578,
};
constexpr uint16_t kNoteHzTable[97] = {
    33,   35,   37,   39,   41,   44,   46,   49,   52,   55,   58,   62,   65,   69,   73,   78,   82,
    87,   92,   98,   104,  110,  117,  123,  131,  139,  147,  156,  165,  175,  185,  196,  208,  220,
    233,  247,  262,  277,  294,  311,  330,  349,  370,  392,  415,  440,  466,  494,  523,  554,  587,
    622,  659,  698,  740,  784,  831,  880,  932,  988,  1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568,
    1661, 1760, 1865, 1976, 2093, 2217, 2349, 2489, 2637, 2794, 2960, 3136, 3322, 3520, 3729, 3951, 4186,
    4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902, 8372,
};
constexpr int16_t kHalfSine[128] = {
    0,     804,   1608,  2410,  3212,  4011,  4808,  5602,  6393,  7179,  7962,  8739,  9512,  10278, 11039,
    11793, 12539, 13279, 14010, 14732, 15446, 16151, 16846, 17530, 18204, 18868, 19519, 20159, 20787, 21403,
    22005, 22594, 23170, 23731, 24279, 24811, 25329, 25832, 26319, 26790, 27245, 27683, 28105, 28510, 28898,
    29268, 29621, 29956, 30273, 30571, 30852, 31113, 31356, 31580, 31785, 31971, 32137, 32285, 32412, 32521,
    32609, 32678, 32728, 32758, 32767, 32758, 32728, 32678, 32609, 32521, 32412, 32285, 32137, 31971, 31785,
    31580, 31356, 31113, 30852, 30571, 30273, 29956, 29621, 29268, 28898, 28510, 28105, 27683, 27245, 26690,
    26319, 25832, 25329, 24811, 24279, 23731, 23170, 22594, 22005, 21403, 20787, 20159, 19519, 18868, 18204,
    17530, 16846, 16151, 15446, 14732, 14010, 13279, 12539, 11793, 11039, 10278, 9512,  8739,  7962,  7179,
    6393,  5602,  4808,  4011,  3212,  2410,  1608,  804,
};

// The second half of the 256-step cycle is the first one negated: i = 129 gives -804.
constexpr int32_t CoarseSineOf(uint32_t i) {
  i &= 255u;
  return i < 128 ? kHalfSine[i] : -kHalfSine[i - 128];
}

// The low 8 bits of x blend two neighbouring coarse entries: x = 128 lies halfway between 0 and
// 804 and gives 402. For x up to 0x7FFF the last entry blends towards entry 128, which is 0, so no
// result is negative.
constexpr int32_t InterpolatedSineOf(int32_t x) {
  const int32_t hi = x >> 8;
  const int32_t lo = x & 255;
  if (lo == 0) return CoarseSineOf(hi);
  return (CoarseSineOf(hi) * (256 - lo) + CoarseSineOf((hi + 1) & 255) * lo) >> 8;
}

constexpr std::array<uint16_t, 32768> BuildSineTable() {
  std::array<uint16_t, 32768> table{};
  for (int32_t x = 0; x < 32768; ++x) table[x] = static_cast<uint16_t>(InterpolatedSineOf(x));
  return table;
}

constexpr std::array<int16_t, 65536> BuildSignedSineTable() {
  std::array<int16_t, 65536> table{};
  for (int32_t p = 0; p < 65536; ++p) {
    // The low 15 bits pick the point in the half wave and bit 15 its sign.
    const int32_t v = InterpolatedSineOf(p & 0x7FFF);
    table[p] = static_cast<int16_t>((p & 0x8000) ? -v : v);
  }
  return table;
}

// A sine with its top held flat: each half wave rises along a quarter sine, stays at 0x7FFF for
// its middle half and falls along the other quarter.
constexpr std::array<int16_t, 65536> BuildSSGWaveTable(const std::array<uint16_t, 32768>& sine) {
  std::array<int16_t, 65536> table{};
  for (uint32_t p = 0; p < 65536; ++p) {
    const uint32_t q = p & 0x6000u;
    // Doubling p runs through the sine at twice the pace, so each edge takes a quarter of the half
    // wave: p = 0x1000 reads sine[0x2000], 23170. The falling edge starts at p = 0x6000 with
    // sine[0x4000], 32767, and so joins the flat part without a jump.
    const int32_t v = (q == 0 || q == 0x6000u) ? sine[(p * 2u) & 0x7FFFu] : 0x7FFF;
    table[p] = static_cast<int16_t>((p & 0x8000u) ? -v : v);
  }
  return table;
}

}  // namespace

const std::array<int16_t, 65536> SignedSineTable = BuildSignedSineTable();

// Built at compile time, so it is ready before any static constructor could play a note.
const std::array<uint16_t, 32768> SineTable = BuildSineTable();

// Builds its own sine because SineTable is const but not constexpr, and reading it here would not
// be a constant expression.
const std::array<int16_t, 65536> SSGWaveTable = BuildSSGWaveTable(BuildSineTable());

int32_t TempoSamplesPerTick(uint8_t tempo) {
  // Tempo 0 counts as 120, which also keeps the divisor from being 0. Tempo 120 gives 1653750 /
  // 2640 = 626, the fraction dropped.
  const uint32_t t = tempo == 0 ? 120u : tempo;
  return static_cast<int32_t>(1653750u / (22u * t));
}

uint32_t FrequencyTable(int32_t n) {
  return (n >= 0 && n <= 96) ? kFrequencyTable[n] : 0;
}

// The division truncates: note 45 gives 28835840 / 11025 = 2615.
int32_t NoteStep(int32_t n) {
  return static_cast<int32_t>(FrequencyTable(n) / 11025u);
}

int32_t NoteHz(int32_t n) {
  return (n >= 0 && n <= 96) ? kNoteHzTable[n] : 0;
}

// Moves the step d/256 of the way to the next note up or down. The ends of the table have no
// neighbour on one side, so note 96 ignores a positive d and note 0 a negative one.
int32_t DetunedStep(int32_t n, int16_t d) {
  // The products are 32-bit with a logical shift, as the detune has always been computed; a huge
  // detune therefore wraps instead of overflowing.
  const uint32_t s = static_cast<uint32_t>(NoteStep(n));
  const uint32_t ud = static_cast<uint32_t>(static_cast<int32_t>(d));
  if (d > 0 && n < 96) {
    const uint32_t up = static_cast<uint32_t>(NoteStep(n + 1));
    // Note 45 with d = 128: (2771 * 128 + 128 * 2615) >> 8 = 2693.
    return static_cast<int32_t>((up * ud + (256u - ud) * s) >> 8);
  }
  if (d < 0 && n > 0) {
    const uint32_t down = static_cast<uint32_t>(NoteStep(n - 1));
    // ud is d modulo 2^32, so ud + 256 is 256 - |d| and -ud is |d|. Note 45 with d = -128: (128 *
    // 2615 + 128 * 2468) >> 8 = 2541.
    return static_cast<int32_t>(((ud + 256u) * s - ud * down) >> 8);
  }
  return static_cast<int32_t>(s);
}

int16_t HalfSine(int32_t i) {
  return kHalfSine[i & 127];
}

int32_t CoarseSine(uint8_t i) {
  return CoarseSineOf(i);
}

int32_t InterpolatedSine(int32_t x) {
  // The mask drops the sign half, so x = 0x8000 starts again at 0; SignedSineTable is the one that
  // carries the sign.
  return InterpolatedSineOf(x & 0x7FFF);
}
