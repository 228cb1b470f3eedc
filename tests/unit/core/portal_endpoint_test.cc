#include "core/portal_endpoint.h"

#include "support/console_world.h"

namespace zendrix::core {
namespace {

class PortalEndpointTest : public ::testing::Test {
 protected:
  void SetBase(const std::string& base) { world_.state.PortalBase = base; }
  bool On(const std::string& url) { return IsOnPortal(world_.state, url); }

  zendrix::testing::ConsoleWorld world_;
};

TEST_F(PortalEndpointTest, PagesOfTheHostAreThePortals) {
  EXPECT_TRUE(On("http://portal.example.com"));
  EXPECT_TRUE(On("http://portal.example.com/"));
  EXPECT_TRUE(On("http://portal.example.com/redir.asp?PostType=UserGettingStarted"));
  EXPECT_TRUE(On("http://portal.example.com?x"));
}

TEST_F(PortalEndpointTest, AnyOtherHostIsNot) {
  for (const char* url : {"http://evil.org/", "http://www.portal.example.com/", "http://portal.example.co/",
                          "http://portal.example.co", "ftp://portal.example.com/", "file:///etc/passwd",
                          "javascript:alert(1)", "data:text/html,x", "about:blank", "", "http://"})
    EXPECT_FALSE(On(url)) << url;
}

// A bare beginning took these for pages of the portal.
TEST_F(PortalEndpointTest, HostThatOnlyBeginsLikeThePortalIsNot) {
  for (const char* url : {"http://portal.example.com.evil.org/", "http://portal.example.comx/",
                          "http://portal.example.com@evil.org/", "http://portal.example.com:80@evil.org/",
                          "http://portal.example.com:8080/", "http://portal.example.com\\@evil.org/",
                          "http://portal.example.com-x/", "http://portal.example.com#x"})
    EXPECT_FALSE(On(url)) << url;
}

TEST_F(PortalEndpointTest, SecureAddressOfAPlainPortalIsAnotherPlace) {
  EXPECT_FALSE(On("https://portal.example.com/"));
  SetBase("https://portal.example.com/redir.asp");
  EXPECT_TRUE(On("https://portal.example.com/x"));
  EXPECT_FALSE(On("http://portal.example.com/x"));
}

TEST_F(PortalEndpointTest, LetterCaseOfSchemeAndHostDoesNotCount) {
  SetBase("HTTP://Portal.Example.COM/Redir.asp");
  EXPECT_TRUE(On("http://portal.example.com/a"));
  EXPECT_TRUE(On("Http://PORTAL.example.com/a"));
}

TEST_F(PortalEndpointTest, PortOfTheEndpointCountsAndNoOther) {
  SetBase("http://127.0.0.1:8123/redir.asp");
  EXPECT_TRUE(On("http://127.0.0.1:8123"));
  EXPECT_TRUE(On("http://127.0.0.1:8123/a"));
  EXPECT_TRUE(On("http://127.0.0.1:8123?a"));
  EXPECT_TRUE(On("http://127.0.0.1/a"));
  for (const char* url : {"http://127.0.0.1:81234/", "http://127.0.0.1:8124/", "http://127.0.0.1:812/",
                          "http://127.0.0.1:8123@evil.org/", "http://127.0.0.1:8123.evil.org/"})
    EXPECT_FALSE(On(url)) << url;
}

TEST_F(PortalEndpointTest, ColonWithoutDigitsIsPartOfTheHostAndNoPort) {
  SetBase("http://portal.example.com:/redir.asp");
  EXPECT_TRUE(On("http://portal.example.com:/a"));
  EXPECT_FALSE(On("http://portal.example.com/a"));
}

TEST_F(PortalEndpointTest, SixthVersionAddressesHaveTheirBrackets) {
  SetBase("http://[::1]/redir.asp");
  EXPECT_TRUE(On("http://[::1]/a"));
  EXPECT_FALSE(On("http://[::12]/a"));
  SetBase("http://[::1]:81/redir.asp");
  EXPECT_TRUE(On("http://[::1]:81/a"));
  EXPECT_FALSE(On("http://[::1]:82/a"));
}

TEST_F(PortalEndpointTest, CentralLineMovesThePortal) {
  world_.state.Desc[10] = {"note", "Central,http://10.1.1.1/x?"};
  EXPECT_TRUE(On("http://10.1.1.1/other"));
  EXPECT_FALSE(On("http://10.1.1.10/other"));
  EXPECT_FALSE(On("http://portal.example.com/"));
}

TEST_F(PortalEndpointTest, EndpointWithoutAHostHasNoPages) {
  for (const char* base : {"", "portal.example.com/redir.asp", "http://", "http:///x", "file:///x",
                           "ftp://portal.example.com/"}) {
    SetBase(base);
    EXPECT_FALSE(On(base)) << base;
    EXPECT_FALSE(On("http://portal.example.com/")) << base;
    EXPECT_FALSE(On("http:///x")) << base;
  }
}

}  // namespace
}  // namespace zendrix::core
