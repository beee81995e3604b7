// Requests sent to a real HTTP server on the loopback address, frame by frame.
#include "framework/core/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "framework/core/json_value.h"
#include "tests/support/http_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Core::BodyParam;
using Zorvek::Runtime::Core::FormParam;
using Zorvek::Runtime::Core::HeaderParam;
using Zorvek::Runtime::Core::HttpClient;
using Zorvek::Runtime::Core::HttpMethod;
using Zorvek::Runtime::Core::HttpRequest;
using Zorvek::Runtime::Core::HttpResponse;
using Zorvek::Runtime::Core::IParam;
using Zorvek::Runtime::Core::QueryParam;
using Zorvek::Runtime::Core::Uri;
using Zorvek::Runtime::Core::WebRequestResult;

// Describe maps JSON names to members for both writing and reading. The order of the Add calls is
// the order of the written fields, which the expected upload body relies on.
struct ShopItem {
  std::string name;
  int count = 0;
  static void Describe(Zorvek::Runtime::Core::JsonFields<ShopItem>& fields) {
    fields.Add("name", &ShopItem::name);
    fields.Add("count", &ShopItem::count);
  }
};

class Http : public Testing::HttpFixture {
 protected:
  // The request is shared so that a test can still inspect it after the client has sent it.
  std::shared_ptr<HttpRequest> Request(std::string path, HttpMethod method = HttpMethod::Get) {
    return std::make_shared<HttpRequest>(method, std::move(path));
  }
};

// The expected path is compared with the raw one the server received, percent escapes included.
struct JoinCase {
  std::string basePath;
  std::string path;
  std::string sentPath;
};

// Slashes at the joint collapse into one: "/api//" and "//shop" give "/api/shop". A backslash
// turns into a slash and a space into %20. A question mark is escaped, which keeps it part of the
// path, while the equals sign after it stays as it is.
TEST_F(Http, ARelativePathJoinsTheBasePath) {
  for (const JoinCase& c : std::vector<JoinCase>{
           {"/api/", "/shop/items", "/api/shop/items"},
           {"", "items", "/items"},
           {"/api", "shop", "/api/shop"},
           {"/api//", "//shop", "/api/shop"},
           {"/", "my items", "/my%20items"},
           {"/", "shop\\items", "/shop/items"},
           {"/", "items?page=2", "/items%3Fpage=2"},  // a relative path holds no query
       }) {
    SCOPED_TRACE(c.basePath + " + " + c.path);
    // The base address is fixed when a client is made, so each row gets its own.
    HttpClient client(Server().Base() + c.basePath);
    auto exchange = Send(client, Request(c.path));
    // An assertion that ends the test, because the next line dereferences the response.
    ASSERT_TRUE(exchange->response);
    EXPECT_TRUE(exchange->response->Success());
    EXPECT_EQ(Server().Last().rawPath, c.sentPath);
  }
}

// The entries in added go through WithQuery, while path may carry a query of its own; sentQuery is
// the raw text after merging both.
struct QueryCase {
  std::vector<std::pair<std::string, std::string>> added;
  std::string path;
  std::string sentQuery;
};

// In the first row the added a=1 comes before the path's b=2 and c, and the bare name c gains an
// equals sign: "a=1&b=2&c=". A query already in the path is brought to the same escaped form
// without escaping it twice, so %c3%a9 stays and does not become %25c3%25a9. The empty entry
// between two ampersands is dropped.
TEST_F(Http, TheQueryPutsTheRequestsOwnEntriesFirstAndEscapesEachOnce) {
  for (const QueryCase& c : std::vector<QueryCase>{
           {{{"a", "1"}}, "/q?b=2&c", "a=1&b=2&c="},
           {{{"v", "x y&z"}}, "/q", "v=x+y%26z"},
           {{{"v", "\xc3\xa9"}}, "/q", "v=%c3%a9"},
           {{}, "/q?v=%c3%a9", "v=%c3%a9"},
           {{}, "/q?v=x+y%26z&&w", "v=x+y%26z&w="},
           {{}, "/q?a=b=c", "a="},
           {{{"p", "/?"}}, "/q", "p=%2f%3f"},
           {{{"q", "100%"}}, "/q", "q=100%25"},
           {{}, "/q?v=x y", "v=x+y"},
       }) {
    SCOPED_TRACE(c.path + " -> " + c.sentQuery);
    // No base address is needed, since the request below starts with the server's full address.
    HttpClient client;
    auto request = Request(Server().Base() + c.path);
    for (const auto& [name, value] : c.added) request->WithQuery(name, value);
    Send(client, request);
    EXPECT_EQ(Server().Last().rawQuery, c.sentQuery);
  }
}

TEST_F(Http, AnAbsolutePathNeedsNoBaseAndARelativeOneFailsWithoutOne) {
  HttpClient client;
  auto absolute = Request("https://shop.example/items?x=1");
  // BuildUrl is called directly, so this address is composed without sending anything.
  EXPECT_EQ(absolute->BuildUrl(client.GetOptions()->BaseUri()).ToString(), "https://shop.example/items?x=1");
  EXPECT_TRUE(Send(client, Request(Server().Base() + "/items"))->response->Success());

  auto exchange = Send(client, Request("/items"));
  // An address that cannot be built fails the exchange itself and leaves no response. A transfer
  // that fails later still yields a response, but an unsuccessful one.
  EXPECT_FALSE(exchange->response);
  EXPECT_EQ(exchange->FailureText(), "invalid.url");
  // The one request counted is the absolute one above; the relative one did not reach the server.
  EXPECT_EQ(Server().Count(), 1);
  // A base without a scheme is refused as early as construction.
  EXPECT_THROW(HttpClient("shop.example/items"), std::invalid_argument);
  // Path escapes use upper-case hex, unlike the lower-case ones in queries. The line break is
  // escaped as well, so it cannot end the request line.
  EXPECT_EQ(Request("https://shop.example/my items/\xc3\xa9\r\n")->BuildUrl(std::nullopt).ToString(),
            "https://shop.example/my%20items/%C3%A9%0D%0A");
}

TEST_F(Http, AFileAddressKeepsItsQueryAndIsNeverFetched) {
  auto request = Request("file:///tmp/cache/image?x=1");
  // The added entry is ignored: a file address comes out exactly as written.
  request->WithQuery("a", "1");
  EXPECT_EQ(request->BuildUrl(std::nullopt).ToString(), "file:///tmp/cache/image?x=1");

  ExpectLog(LogType::Error, "do request exception: ");
  HttpClient client;
  auto exchange = Send(client, Request("file:///etc/hostname"));
  ASSERT_TRUE(exchange->response);
  EXPECT_FALSE(exchange->response->Success());
  // The refusal produces a response, but with no data, so nothing of the file's content was read.
  EXPECT_TRUE(exchange->response->EngineRequest()->GetDownloadHandler()->Data().empty());
}

struct BodyCase {
  std::string name;
  HttpMethod method;
  // Prepares the request before it is sent, so a row can combine bodies and fields in any order.
  std::function<void(HttpRequest&)> build;
  std::string sentBody;
  std::string sentContentType;  // "<none>": no such header
};

// A raw body wins over a form, a form is used when there is no raw body, and a GET drops whatever
// body it was given, together with its content type.
TEST_F(Http, TheBodyIsTheRawBodyElseTheFormAndAGetSendsNone) {
  const std::vector<std::uint8_t> raw{'h', 'i'};
  for (const BodyCase& c : std::vector<BodyCase>{
           {"get with a body", HttpMethod::Get, [&](HttpRequest& r) { r.WithBody("text/plain", raw); }, "", "<none>"},
           {"post with nothing", HttpMethod::Post, [](HttpRequest&) {}, "", "<none>"},
           {"post with a raw body", HttpMethod::Post, [&](HttpRequest& r) { r.WithBody("text/plain", raw); }, "hi",
            "text/plain"},
           {"post with text fields", HttpMethod::Post,
            [](HttpRequest& r) {
              r.WithParam(std::make_shared<FormParam>("nick", "x y"));
              r.WithParam(std::make_shared<FormParam>("level", "3"));
            },
            "nick=x+y&level=3", "application/x-www-form-urlencoded"},
           {"post with a body and a form", HttpMethod::Post,
            [&](HttpRequest& r) {
              // The form field is added first and the body second, and the body is still what gets
              // sent. The parameter tests cover the opposite order with the same outcome.
              r.WithParam(std::make_shared<FormParam>("nick", "x"));
              r.WithBody("text/plain", raw);
            },
            "hi", "text/plain"},
           {"post with JSON", HttpMethod::Post, [](HttpRequest& r) { r.WithJsonBody(ShopItem{"jade", 2}); },
            R"({"name":"jade","count":2})", "application/json"},
       }) {
    SCOPED_TRACE(c.name);
    HttpClient client(Server().Base());
    auto request = Request("/upload", c.method);
    c.build(*request);
    Send(client, request);
    const Testing::SeenRequest seen = Server().Last();
    EXPECT_EQ(seen.method, c.method == HttpMethod::Post ? "POST" : "GET");
    EXPECT_EQ(seen.body, c.sentBody);
    EXPECT_EQ(seen.Header("Content-Type"), c.sentContentType);
  }
}

TEST_F(Http, AFormWithAFileIsMultipartAndTheServerReadsItsParts) {
  std::string nick, avatarName, avatarType, avatarBytes;
  // The handler runs on the server's side and fills these strings by reference before it answers.
  // They are read once Send has returned, so the values are in place by then.
  Server().Route("/profile", [&](const httplib::Request& request, httplib::Response& response) {
    nick = request.get_file_value("nick").content;
    const auto avatar = request.get_file_value("avatar");
    avatarName = avatar.filename;
    avatarType = avatar.content_type;
    avatarBytes = avatar.content;
    response.set_content("saved", "text/plain");
  });
  // The PNG signature followed by two more bytes, one of them zero. The content is recognised by
  // these bytes, and the zero shows that the upload goes by length and does not stop at a
  // terminator.
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 1};
  auto request = Request("/profile", HttpMethod::Post);
  request->WithParam(std::make_shared<FormParam>("nick", "\xe5\xb0\x8f"));
  // With no file name or type given, the name is built from the field and the detected type:
  // "avatar" becomes "avatar.png" with image/png.
  request->WithParam(std::make_shared<FormParam>("avatar", png));
  HttpClient client(Server().Base());
  EXPECT_TRUE(Send(client, request)->response->Success());
  EXPECT_EQ(nick, "\xe5\xb0\x8f");
  EXPECT_EQ(avatarName, "avatar.png");
  EXPECT_EQ(avatarType, "image/png");
  EXPECT_EQ(avatarBytes, std::string(png.begin(), png.end()));
  // The boundary is read back from the request's form, since the receiver needs the very one that
  // separates the parts in the body.
  EXPECT_EQ(Server().Last().Header("Content-Type"),
            "multipart/form-data; boundary=\"" + request->Forms()->Boundary() + "\"");
}

TEST_F(Http, AGlobalHeaderOverridesTheRequestsAndTheUserAgentHasADefault) {
  EXPECT_EQ(HttpClient::Options::DefaultUserAgent(), "Zorvek.Runtime/1.0.2.0");
  auto options = std::make_shared<HttpClient::Options>(Server().Base());
  // Global headers live in the options and are applied to a request when it is sent.
  options->SetGlobalHeaders(std::vector{std::make_shared<HeaderParam>("Accept", "application/json")});
  HttpClient client(options);

  auto request = Request("/items");
  request->WithHeader("Accept", "text/plain").WithHeader("X-Nick", "wen");
  Send(client, request);
  // Both sides set Accept, and the global value is the one that reaches the server.
  EXPECT_EQ(Server().Last().Header("Accept"), "application/json");
  EXPECT_EQ(Server().Last().Header("X-Nick"), "wen");
  EXPECT_EQ(Server().Last().Header("User-Agent"), "Zorvek.Runtime/1.0.2.0");
  // Sending changes the request: its own two headers plus the global one make 3. The default
  // User-Agent is not added to this list.
  EXPECT_EQ(request->Headers().size(), 3u);  // the global header joined the request's

  auto own = Request("/items");
  own->WithHeader("User-Agent", "Moxia/0.1");
  Send(client, own);
  EXPECT_EQ(Server().Last().Header("User-Agent"), "Moxia/0.1");

  auto empty = Request("/items");
  // An empty User-Agent counts as not set, so the default takes its place.
  empty->WithHeader("User-Agent", "");
  Send(client, empty);
  EXPECT_EQ(Server().Last().Header("User-Agent"), "Zorvek.Runtime/1.0.2.0");
}

// The rows cover a line break in the value, a line break in the name, a colon in the name and an
// empty name. A line break would let the first value start a second header line, X-Admin, of its
// own.
TEST_F(Http, AHeaderWithALineBreakIsRefusedAndNothingIsSent) {
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"X-Nick", "wen\r\nX-Admin: 1"}, {"X-Nick\n", "wen"}, {"X-Ni:ck", "wen"}, {"", "wen"}}) {
    SCOPED_TRACE(name + " / " + value);
    HttpClient client(Server().Base());
    auto request = Request("/items");
    request->WithHeader(name, value);
    auto exchange = Send(client, request);
    EXPECT_FALSE(exchange->response);
    // Just the common ending is checked, with the full text printed on failure, so the rest of the
    // message may differ from row to row.
    EXPECT_NE(exchange->FailureText().find("is invalid."), std::string::npos) << exchange->FailureText();
  }
  // Checked after the loop, so it covers the four rows together: the check on headers comes before
  // any sending.
  EXPECT_EQ(Server().Count(), 0);
}

TEST_F(Http, TheTransferGivesUpAfterTenSecondsOfAStallingServer) {
  HttpClient client(Server().Base());
  EXPECT_EQ(client.GetOptions()->Timeout(), 10);
  Server().Stall("/slow");
  // Await hands the exchange back while it is still running, which lets the test look at it before
  // and after the limit.
  auto exchange = Await(client.Do(Request("/slow")));
  // Waits in real time until the server has the request, so that the wait measured below is for
  // the answer and not for the connection.
  RunUntilReal([&] { return Server().Count() == 1; });
  // The world's clock runs faster than the wall clock here; the time-out is met on it.
  const double sent = World().Time().UnscaledTime();
  // Stops at 9.9 seconds, just short of the limit of 10, where the exchange must still be open.
  // The further 0.2 seconds below bring it to 10.1 and past the limit.
  RunSeconds(9.9 - (World().Time().UnscaledTime() - sent));
  EXPECT_FALSE(exchange->ended);
  ExpectLog(LogType::Error, "do request exception: Request timeout");
  RunSeconds(0.2);
  ASSERT_TRUE(exchange->ended);
  EXPECT_FALSE(exchange->response->Success());
  // A time-out counts as a connection error and still yields a response, unlike an address that
  // cannot be built.
  EXPECT_EQ(exchange->response->EngineRequest()->Result(), WebRequestResult::ConnectionError);
}

struct FailureCase {
  std::string name;
  // A function and not a string, because the server's address is known only once the fixture is
  // running.
  std::function<std::string(Testing::LoopbackServer&)> path;
  std::string line;
  WebRequestResult result;
};

TEST_F(Http, AFailedExchangeWritesOneLineAndGivesAnUnsuccessfulResponse) {
  Server().Answer("/missing", 404, "no such item");
  Server().Answer("/broken", 500, "oops");
  // The server may redirect, but not to a file: the last row expects this to end as a connection
  // error.
  Server().Route("/to-file", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("file:///etc/hostname");
  });
  // An answer with an error status is a protocol error and its log line carries the status line.
  // Where no usable answer arrives, the result is a connection error and just the common prefix of
  // the line is checked.
  for (const FailureCase& c : std::vector<FailureCase>{
           {"not found", [](auto& s) { return s.Base() + "/missing"; }, "do request exception: HTTP/1.1 404 Not Found",
            WebRequestResult::ProtocolError},
           {"server error", [](auto& s) { return s.Base() + "/broken"; },
            "do request exception: HTTP/1.1 500 Internal Server Error", WebRequestResult::ProtocolError},
           {"nobody listening", [](auto&) { return std::string("http://127.0.0.1:1/items"); },
            "do request exception: ", WebRequestResult::ConnectionError},
           {"redirect to a file", [](auto& s) { return s.Base() + "/to-file"; },
            "do request exception: ", WebRequestResult::ConnectionError},
       }) {
    SCOPED_TRACE(c.name);
    HttpClient client;
    auto exchange = Send(client, Request(c.path(Server())));
    ASSERT_TRUE(exchange->response);
    EXPECT_FALSE(exchange->response->Success());
    EXPECT_EQ(exchange->response->EngineRequest()->Result(), c.result);
    int lines = 0;
    // Adds 1 for each error line. The whole log is read, so a count of 1 in later rows needs the
    // lines of earlier rows to be gone by then.
    for (const auto& line : Logs().Lines()) lines += line.type == LogType::Error;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Logs().Contains(LogType::Error, c.line));
    ExpectLog(LogType::Error, "do request exception: ");
    // Settles the expected line inside the loop, before the next row starts counting.
    Logs().Check();
  }
}

TEST_F(Http, AServerWhoseCertificateNobodyVouchesForIsRefused) {
  // Declared before the server, so it is destroyed after it and the folder outlasts its user.
  Testing::TempFolder folder;
  auto server = Testing::LoopbackServer::SelfSigned(folder.Path());
  server->Start();
  HttpClient client;
  ExpectLog(LogType::Error, "do request exception: ");
  auto exchange = Send(client, Request(server->Base() + "/items"));
  ASSERT_TRUE(exchange->response);
  EXPECT_FALSE(exchange->response->Success());
  EXPECT_EQ(exchange->response->EngineRequest()->Result(), WebRequestResult::ConnectionError);
  // Connection errors have many causes; the text shows that the certificate was the reason.
  EXPECT_NE(exchange->response->EngineRequest()->Error().find("certificate"), std::string::npos)
      << exchange->response->EngineRequest()->Error();
  // The refusal comes before the request is handed over, so the server has counted none.
  EXPECT_EQ(server->Count(), 0);
}

TEST_F(Http, ARedirectToAnotherHttpAddressIsFollowed) {
  Server().Answer("/new", 200, "moved here");
  Server().Route("/old", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/new"); });
  HttpClient client(Server().Base());
  auto exchange = Send(client, Request("/old"));
  EXPECT_TRUE(exchange->response->Success());
  // The body is that of the final address, so the redirect itself does not show up as the
  // response.
  EXPECT_EQ(exchange->response->EngineRequest()->GetDownloadHandler()->Text(), "moved here");
}

TEST_F(Http, HooksRunInOrderAroundEachExchange) {
  std::vector<std::string> calls;
  auto options = std::make_shared<HttpClient::Options>(Server().Base());
  // Before hooks receive the request itself and may change it. The header added here is checked on
  // the server's side below.
  options->AddBeforeHook([&](HttpRequest& request) {
    calls.push_back("before 1");
    request.WithHeader("Authorization", "Bearer t");
  });
  options->AddBeforeHook([&](HttpRequest&) { calls.push_back("before 2"); });
  options->AddAfterHook([&](const std::shared_ptr<HttpResponse>& response) {
    calls.push_back(response->Success() ? "after: ok" : "after: failed");
  });
  HttpClient client(options);
  Send(client, Request("/items"));
  // Before hooks run in the order they were added, and the after hook sees the finished response.
  EXPECT_EQ(calls, (std::vector<std::string>{"before 1", "before 2", "after: ok"}));
  EXPECT_EQ(Server().Last().Header("Authorization"), "Bearer t");

  // Options are held by reference: a hook added later applies to the next exchange.
  options->AddBeforeHook([&](HttpRequest&) { throw std::runtime_error("signed out"); });
  auto exchange = Send(client, Request("/items"));
  // A before hook that throws ends the exchange with its message and without a response. The count
  // below is still 1 because the request was not sent.
  EXPECT_EQ(exchange->FailureText(), "signed out");
  EXPECT_EQ(Server().Count(), 1);
}

TEST_F(Http, AResponseReadsAsJsonAndIsThenDisposed) {
  Server().Answer("/item", 200, R"({"name":"jade","count":3})", "application/json");
  Server().Answer("/junk", 200, "not json");
  HttpClient client(Server().Base());
  auto response = Send(client, Request("/item"))->response;
  const ShopItem item = response->GetFromJson<ShopItem>();
  EXPECT_EQ(item.name, "jade");
  EXPECT_EQ(item.count, 3);
  // A successful read disposes the transfer, so anything else wanted from it has to be taken
  // before GetFromJson.
  EXPECT_TRUE(response->EngineRequest()->IsDisposed());
  EXPECT_TRUE(response->HttpRequest()->Queries().empty());

  auto junk = Send(client, Request("/junk"))->response;
  EXPECT_THROW(junk->GetFromJson<ShopItem>(), Zorvek::Runtime::Core::JsonError);
  // When parsing fails the transfer stays open, so its release is left to the caller.
  EXPECT_FALSE(junk->EngineRequest()->IsDisposed());
}

// A host whose routines call the client's routine forms.
class Shopper final : public Engine::Component {
 public:
  // Outcome and body text of each response, in the order the callback received them.
  std::vector<std::string> seen;
};

TEST_F(Http, TheRoutineFormHandsTheResponseToItsCallbackThenReleasesTheTransfer) {
  Server().Answer("/broken", 500, "oops");
  HttpClient client(Server().Base());
  auto& shopper = World().CreateEntity("Shopper").AddComponent<Shopper>();
  // Holds on to the response beyond the callback, so that its state can be checked after the
  // routine has ended.
  std::shared_ptr<HttpResponse> kept;
  auto remember = [&](const std::shared_ptr<HttpResponse>& response) {
    kept = response;
    // The body is read inside the callback, since the transfer is released once the callback
    // returns.
    shopper.seen.push_back((response->Success() ? "ok " : "failed ") +
                           response->EngineRequest()->GetDownloadHandler()->Text());
  };
  auto get = shopper.StartRoutine(client.Get(
      "/items", remember, {std::make_shared<QueryParam>("page", "2"), std::make_shared<HeaderParam>("X-Nick", "wen")}));
  RunUntilReal([&] { return !get.IsRunning(); });
  // The first "ok" is the callback's prefix for success, the second is the body the server sent.
  EXPECT_EQ(shopper.seen, std::vector<std::string>{"ok ok"});
  EXPECT_EQ(Server().Last().rawQuery, "page=2");
  EXPECT_EQ(Server().Last().Header("X-Nick"), "wen");
  EXPECT_TRUE(kept->EngineRequest()->IsDisposed());
  EXPECT_FALSE(kept->HttpRequest()->Queries().empty());  // the request is not disposed

  // A failed exchange is no log line here: the callback sees it.
  auto post = shopper.StartRoutine(client.Post("/broken", remember, {std::make_shared<FormParam>("nick", "wen")}));
  RunUntilReal([&] { return !post.IsRunning(); });
  // The error status still reaches the callback, together with the body the server sent with it.
  EXPECT_EQ(shopper.seen.back(), "failed oops");
  EXPECT_EQ(Server().Last().body, "nick=wen");
}

TEST_F(Http, TheRoutineFormReleasesTheTransferWhenItsCallbackThrows) {
  HttpClient client(Server().Base());
  auto& shopper = World().CreateEntity("Shopper").AddComponent<Shopper>();
  std::shared_ptr<HttpResponse> kept;
  // The exception leaves the callback and ends up in the log as an exception line, not as a failed
  // request.
  ExpectLog(LogType::Exception, "sold out");
  auto routine = shopper.StartRoutine(client.Do(Request("/items"), [&](const std::shared_ptr<HttpResponse>& response) {
    // Stored before the throw, so the response can be examined afterwards.
    kept = response;
    throw std::runtime_error("sold out");
  }));
  RunUntilReal([&] { return !routine.IsRunning(); });
  // Shows that the callback ran at all before the release is checked.
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->EngineRequest()->IsDisposed());
}

}  // namespace
