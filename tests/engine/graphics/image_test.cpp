// Pictures decoded from memory, as a download hands them over.
#include "engine/graphics/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

TEST(Images, APngInMemoryDecodesToTheSamePixelsAsItsFile) {
  Testing::TempFolder folder;
  Engine::Image picture(3, 2, {10, 20, 30, 255});
  // The last pixel of a picture that is not square, so swapped axes would show. Red staying 200 at
  // alpha 128 means colour is not scaled by alpha on the way.
  picture.Set(2, 1, {200, 55, 45, 128});
  picture.SavePng(folder / "p.png");
  std::ifstream in(folder / "p.png", std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Engine::Image decoded = Engine::Image::DecodePng(bytes);
  ASSERT_EQ(decoded.Width(), 3);
  ASSERT_EQ(decoded.Height(), 2);
  EXPECT_EQ(decoded.At(2, 1).r, 200);
  EXPECT_EQ(decoded.At(2, 1).a, 128);
  EXPECT_EQ(decoded.At(0, 0).g, 20);
}

TEST(Images, BytesThatAreNoPictureAreRefused) {
  // No bytes, plain text, and the 8 bytes of a PNG signature with nothing after them: a right
  // start alone is not enough.
  for (const std::string& junk :
       {std::string(), std::string("<html>not found</html>"), std::string("\x89PNG\r\n\x1a\n", 8)}) {
    const std::vector<std::uint8_t> bytes(junk.begin(), junk.end());
    EXPECT_THROW(Engine::Image::DecodePng(bytes), std::runtime_error) << junk.size();
  }
}

}  // namespace
