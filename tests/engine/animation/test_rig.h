#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/skeleton_data.h"
#include "engine/content/content_error.h"

namespace Testing {

/// A small arm of bones with two slots and three skins, and short clips with events, made in memory: each
/// attachment draws `square` (a sprite without a texture when none is given).
extern const char* const kTestRig;

/// Reads a skeleton text, every attachment drawing `square`, except sprites named "Missing", which do not
/// exist. Errors go to `errors`.
std::shared_ptr<const Engine::SkeletonData> ReadRig(std::string_view text, Engine::ContentErrors& errors,
                                                    std::shared_ptr<const Engine::Sprite> square = nullptr);
/// The test rig; fails the test when it does not read.
std::shared_ptr<const Engine::SkeletonData> TestRig(std::shared_ptr<const Engine::Sprite> square = nullptr);

}  // namespace Testing
