// Request parameters and how a request applies them.
#include "framework/core/http_params.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/http_request.h"

namespace {

using Zorvek::Runtime::Core::BodyParam;
using Zorvek::Runtime::Core::FormFile;
using Zorvek::Runtime::Core::FormParam;
using Zorvek::Runtime::Core::FormPropertyAttribute;
using Zorvek::Runtime::Core::HeaderParam;
using Zorvek::Runtime::Core::HeaderPropertyAttribute;
using Zorvek::Runtime::Core::HttpMethod;
using Zorvek::Runtime::Core::HttpRequest;
using Zorvek::Runtime::Core::IParam;
using Zorvek::Runtime::Core::ParamProperties;
using Zorvek::Runtime::Core::ParamType;
using Zorvek::Runtime::Core::QueryParam;
using Zorvek::Runtime::Core::QueryPropertyAttribute;

// Copies by length, so zero bytes inside a body survive the comparison.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Names and values use form-style escaping: a space becomes a plus sign, and other escaped bytes
// become lower-case hex. Text is escaped byte by byte, so the two UTF-8 bytes C3 A9 give %c3%a9.
// Letters, digits and -_.~*() stay as they are. The equals sign is written even when name and
// value are both empty.
TEST(QueryParams, EscapeEachByteOfTheirNameAndValue) {
  struct Case {
    std::string name, value, text;
  };
  for (const Case& c : std::vector<Case>{
           {"q", "a b", "q=a+b"},
           {"q", "100%", "q=100%25"},
           {"q", "", "q="},
           {"q", "\xc3\xa9", "q=%c3%a9"},
           {"q", "a/b?c", "q=a%2fb%3fc"},
           {"q", "x y&z", "q=x+y%26z"},
           {"q", "-_.~*()", "q=-_.~*()"},
           {"q", "@;:<>=\"'\\!#+$,{}|^[]`", "q=%40%3b%3a%3c%3e%3d%22%27%5c%21%23%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
           {"q", "tab\there", "q=tab%09here"},
           {"a b", "1", "a+b=1"},
           {"", "", "="},
       }) {
    EXPECT_EQ(QueryParam(c.name, c.value).ToString(), c.text) << c.value;
  }
}

TEST(RequestParams, EachRecordTellsItsKind) {
  EXPECT_EQ(QueryParam("a", "1").ParamType(), ParamType::Query);
  EXPECT_EQ(HeaderParam("a", "1").ParamType(), ParamType::Header);
  EXPECT_EQ(BodyParam("text/plain", {}).ParamType(), ParamType::Body);
  EXPECT_EQ(FormParam("a", "1").ParamType(), ParamType::Form);
  // Pins the numeric value too, so reordering the enumerators would be noticed.
  EXPECT_EQ(static_cast<int>(ParamType::Form), 3);
}

TEST(RequestParams, ABodyReplacesTheEarlierOneAndQueriesAndHeadersAreKeptByReference) {
  HttpRequest request(HttpMethod::Post, "/items");
  auto first = std::make_shared<BodyParam>("text/plain", std::vector<std::uint8_t>{'1'});
  auto second = BodyParam::BuildJson(std::vector<int>{1, 2});
  auto page = std::make_shared<QueryParam>("page", "1");
  // Parameters are applied in list order, so the second body replaces the first. A null entry is
  // skipped.
  request.WithParams({first, second, page, nullptr, std::make_shared<HeaderParam>("Accept", "text/plain")});
  // Compares pointers: the request holds the very object it was given.
  EXPECT_EQ(request.Body(), second);
  EXPECT_EQ(second->ContentType, "application/json");
  EXPECT_EQ(Text(second->Data), "[1,2]");
  ASSERT_EQ(request.Queries().size(), 1u);
  page->Value = "2";  // changed after applying, before building
  // The query text is made when the address is built, from the shared parameter, so the later
  // value 2 is the one that shows.
  EXPECT_EQ(request.BuildUrl(Zorvek::Runtime::Core::Uri::Parse("http://shop.example")).ToString(),
            "http://shop.example/items?page=2");
  EXPECT_EQ(request.Headers().at(0)->Name, "Accept");
}

TEST(RequestParams, FormFieldsMakeTheFormAndFilePartsGetDefaultNamesAndTypes) {
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 7};
  // Exactly the 8 signature bytes with nothing behind them. This does not count as a PNG, while
  // the 9 bytes above do.
  const std::vector<std::uint8_t> signatureOnly(png.begin(), png.begin() + 8);
  struct Case {
    std::vector<std::uint8_t> data;
    std::string fileName, mimeType, expectedName, expectedType;
  };
  // Without a given name the field name is extended to suit the detected type, "shot.png" or
  // "shot.dat". A given name and type win over detection, as in the last row, where PNG bytes stay
  // labelled image/jpeg.
  for (const Case& c : std::vector<Case>{
           {png, "", "", "shot.png", "image/png"},
           {signatureOnly, "", "", "shot.dat", "application/octet-stream"},
           {{1, 2, 3}, "", "", "shot.dat", "application/octet-stream"},
           {png, "face.jpg", "image/jpeg", "face.jpg", "image/jpeg"},
       }) {
    HttpRequest request(HttpMethod::Post, "/upload");
    request.WithParam(std::make_shared<FormParam>("note", "hi"));
    ASSERT_TRUE(request.Forms());
    // With text fields alone the form is URL-encoded.
    EXPECT_EQ(Text(request.Forms()->Data()), "note=hi");
    // Adding a file switches the form to multipart. The data must therefore be fetched again, and
    // the earlier text field has to reappear as a part of its own.
    request.WithParam(std::make_shared<FormParam>("shot", c.data, c.fileName, c.mimeType));
    const std::string body = Text(request.Forms()->Data());
    EXPECT_NE(body.find("name=\"shot\"; filename=\"" + c.expectedName + "\"\r\nContent-Type: " + c.expectedType),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("name=\"note\""), std::string::npos);
  }
}

TEST(RequestParams, AFormDoesNotReplaceABodyAndAGetSendsNoUpload) {
  HttpRequest post(HttpMethod::Post, "/upload");
  // The body comes first here and the form field second; the field neither replaces nor clears the
  // body.
  post.WithBody("text/plain", {'x'}).WithParam(std::make_shared<FormParam>("a", "1"));
  EXPECT_EQ(Text(post.BuildBody()->Data), "x");

  HttpRequest form(HttpMethod::Post, "/upload");
  form.WithParam(std::make_shared<FormParam>("a", "1"));
  EXPECT_EQ(form.BuildBody()->ContentType, "application/x-www-form-urlencoded");
  // BuildBody already ran on the line above, so Body() is set whichever argument is evaluated
  // first. Both calls give the same object.
  EXPECT_EQ(form.Body(), form.BuildBody());  // the form's bytes became the body

  HttpRequest get(HttpMethod::Get, "/items");
  get.WithBody("text/plain", {'x'});
  // The body was accepted by the request, but a GET builds no upload from it.
  EXPECT_FALSE(get.BuildBody());
}

// A profile upload described by its marked properties.
struct ProfileUpload {
  std::optional<std::string> accept;
  // Not optional, so it is sent even when it is 0, whereas the optional members are left out while
  // unset.
  std::int32_t page = 0;
  std::optional<FormFile> avatar;
  std::optional<std::string> nick;
  bool visible = true;

  // Ties members to parameters. One member may carry several marks, as page does for a query entry
  // and a header, and the order of the Add calls sets the order of the resulting headers and
  // queries.
  static void DescribeParams(ParamProperties<ProfileUpload>& properties) {
    properties.Add(&ProfileUpload::accept, {HeaderPropertyAttribute("Accept")});
    properties.Add(&ProfileUpload::page, {QueryPropertyAttribute("page"), HeaderPropertyAttribute("X-Page")});
    properties.Add(&ProfileUpload::avatar, {FormPropertyAttribute("avatar")});
    properties.Add(&ProfileUpload::nick, {FormPropertyAttribute("nick")});
    properties.Add(&ProfileUpload::visible, {QueryPropertyAttribute("visible")});
  }
};

// Has no DescribeParams, which WithParamObject must accept as an object with nothing to add.
struct Unmarked {
  int page = 3;
};

TEST(ParamObjects, MarkedPropertiesBecomeHeadersQueriesAndFormParts) {
  ProfileUpload upload;
  upload.accept = "text/plain";
  upload.page = -2;
  // The optional needs a value before its members can be assigned through the arrow below.
  upload.avatar = FormFile{};
  upload.avatar->Data = {1, 2};
  upload.avatar->FileName = "me.bin";
  HttpRequest request(HttpMethod::Post, "/profile");
  // Set beforehand to show that an object with form marks clears an existing body. A single
  // FormParam passed to WithParam leaves the body in place.
  request.WithBody("text/plain", {'x'});
  request.WithParamObject(upload);

  ASSERT_EQ(request.Headers().size(), 2u);
  EXPECT_EQ(request.Headers()[0]->Name + ": " + request.Headers()[0]->Value, "Accept: text/plain");
  EXPECT_EQ(request.Headers()[1]->Name + ": " + request.Headers()[1]->Value, "X-Page: -2");
  // The page value appears here as well as in the X-Page header, and a bool is written as "True"
  // with a capital letter.
  EXPECT_EQ(request.BuildUrl(Zorvek::Runtime::Core::Uri::Parse("http://a.example")).Query(), "page=-2&visible=True");
  EXPECT_FALSE(request.Body());
  const std::string form = Text(request.Forms()->Data());
  // The given file name is kept, while the missing type falls back to the general one because the
  // bytes 1 and 2 match no known signature.
  EXPECT_NE(form.find("name=\"avatar\"; filename=\"me.bin\"\r\nContent-Type: application/octet-stream"),
            std::string::npos);
  EXPECT_EQ(form.find("name=\"nick\""), std::string::npos);  // not set, so no field
}

TEST(ParamObjects, AFormMarkWithoutAValueStillMakesTheFormAndClearsTheBody) {
  HttpRequest request(HttpMethod::Post, "/profile");
  request.WithBody("text/plain", {'x'});
  // Left at its defaults, so avatar and nick hold no value and the form marks have nothing to
  // contribute.
  ProfileUpload upload;
  request.WithParamObject(upload);
  ASSERT_TRUE(request.Forms());
  // The marks alone decide that a form exists; without values it stays empty, and the body set
  // above is gone all the same.
  EXPECT_TRUE(request.Forms()->Data().empty());
  EXPECT_FALSE(request.Body());
  EXPECT_EQ(request.Headers().size(), 1u);  // X-Page: the integer is always set
}

TEST(ParamObjects, AnObjectWithoutMarksChangesNothing) {
  HttpRequest request(HttpMethod::Post, "/profile");
  request.WithBody("text/plain", {'x'});
  request.WithParamObject(Unmarked{});
  // The body survives because clearing it depends on form marks, and this object has none. Its
  // page member adds no query either.
  EXPECT_TRUE(request.Body());
  EXPECT_FALSE(request.Forms());
  EXPECT_TRUE(request.Queries().empty());
}

}  // namespace
