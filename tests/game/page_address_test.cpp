// The addresses of the pages the start view opens: kept under Assets/, and written so that a browser finds
// the file whatever the game's folder is called.
#include "game/views/page_address.h"

#include <gtest/gtest.h>

namespace {

// Puts pairs of game folder and page address through PageUrl and compares the exact result, then
// asks IsPageAddress, which sees only the address, for the same verdict.
TEST(PageAddresses, AShippedPageOpensAsAnEncodedFileAddressAndAnythingOutsideIsRefused) {
  struct Case {
    const char* root;
    const char* address;
    const char* url;
  };
  // In a folder name #, ? and % would be read as fragment, query and escape, so they are encoded,
  // as are spaces and each UTF-8 byte of other letters. Web addresses pass unchanged with their
  // query. Climbing out with .. is refused even behind the Assets/ prefix, and so are other
  // schemes and a web address without a host.
  const Case cases[] = {
      {"/opt/moxia", "Assets/Pages/UserAgreement.html", "file:///opt/moxia/Assets/Pages/UserAgreement.html"},
      {"/home/player/My Games/墨侠", "Assets/Pages/Privacy Policy.html",
       "file:///home/player/My%20Games/%E5%A2%A8%E4%BE%A0/Assets/Pages/Privacy%20Policy.html"},
      {"/games/a#b?c%d", "Assets/Pages/p.html", "file:///games/a%23b%3Fc%25d/Assets/Pages/p.html"},
      {"/opt/moxia", "https://moxia.example/privacy?lang=zh", "https://moxia.example/privacy?lang=zh"},
      {"/opt/moxia", "http://moxia.example/terms", "http://moxia.example/terms"},
      {"/opt/moxia", "../../../../etc/passwd", ""},
      {"/opt/moxia", "Assets/../../../../etc/passwd", ""},
      {"/opt/moxia", "Assets/Pages/../../../secret", ""},
      {"/opt/moxia", "/etc/passwd", ""},
      {"/opt/moxia", "file:///etc/passwd", ""},
      {"/opt/moxia", "javascript:alert(1)", ""},
      {"/opt/moxia", "https://", ""},
      {"/opt/moxia", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Components::PageUrl(c.root, c.address), c.url);
    EXPECT_EQ(Components::IsPageAddress(c.address), std::string(c.url) != "");
  }
}

}  // namespace
