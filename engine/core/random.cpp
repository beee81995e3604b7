/*
 * Generates a repeatable random sequence from one seed. SetSeed expands the seed into four state
 * words, Next advances them, and the other draws are built on Next. Adding, dropping or reordering
 * a call to Next therefore changes the later results for the same seed.
 */
#include "engine/core/random.h"

#include <cmath>

#include <fmt/format.h>

namespace Engine {
namespace {

// Advances x as well as returning a mixed word, so repeated calls give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  _seed = seed;
  std::uint64_t x = seed;
  // Mixing also keeps seed 0 usable: an all-zero state would make Next return 0 forever.
  for (auto& s : _state) s = SplitMix(x);
}

// xoshiro256**: small, fast and the same everywhere, unlike the standard distributions.
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
  const std::uint64_t t = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 45);
  return result;
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  const auto bits = static_cast<std::uint32_t>(Next() >> 40);
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because the difference may not fit an int: INT_MIN to INT_MAX spans 4294967295.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span. For span 10 it ends in ...610, so the six top draws, ...610 to
  // ...615, are thrown back.
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

glm::vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  // Area grows with the square of the radius, so without the root points would crowd the centre: a
  // Value of 0.25 gives radius 0.5, which encloses a quarter of the area.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::string Random::Guid() {
  std::uint64_t hi = Next();
  std::uint64_t lo = Next();
  // Sets the version digit, so the third group starts with 4; the next line sets the variant bits,
  // so the fourth starts with 8, 9, a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                     lo & 0xFFFFFFFFFFFFull);
}

}  // namespace Engine
