/*
 * Follows a photo capture from the opening of a token to the upload that fills it, over HTTP, the
 * realtime socket and the database. A signed-in member opens a row in captures, an upload without
 * a user session names that row by its token, and the member learns of the change through a
 * listener. Uploads are counted in a rate-limit table shared by the tests, so tests that upload
 * clear it first. Rows are aged directly in the database to reach the expiry rules without
 * waiting. The last test checks the page that is served without a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "functions/capture_functions.h"
#include "support/realtime_client.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

// A JPEG's start with a frame header of the given size; the server reads no
// further.
std::string jpegHeader(int width, int height) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  // The explicit length is needed because the literal holds zero bytes; without it the string
  // would end at the first one, before anything was added.
  bytes += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // Height goes before width, each as two bytes with the high one first. For 1800 by 1350 that is
  // 05 46 for the height and then 07 08 for the width.
  bytes += static_cast<char>(height >> 8);
  bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(width & 0xFF);
  bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  bytes += std::string(200, '\x55');
  bytes += "\xFF\xD9";
  return bytes;
}

// Shared by all tests of the process; newToken raises it before use, so the first token is made
// from 1.
int tokenCount = 0;

// A fresh token of the alphabet, unique in this run.
std::string newToken() {
  std::string token = "Capt";
  // Each process id modulo 1000 gets its own block of 1000 numbers, so parallel runs with
  // different remainders stay apart for up to 999 tokens. The number is then written in base 57,
  // lowest digit first, and padded with A. With process id 4321 the first number is 321001, its
  // digits are 34, 45, 41 and 1, and the token is CaptkwsBAAAAAA.
  int n = ++tokenCount + 1000 * static_cast<int>(::getpid() % 1000);
  // These 57 characters leave out I, O, l, 0 and 1. The 57 in the loop is this string's length, so
  // the two must change together.
  const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  while (token.size() < 14) {
    token += alphabet[static_cast<std::size_t>(n % 57)];
    n /= 57;
  }
  return token;
}

// Uses the client without a member, so the token in the body is what ties the photo to a capture.
// The answer is returned unjudged, since many callers expect a refusal.
HttpAnswer upload(const std::string& token, const std::string& photo, const std::string& mediaType = "image/jpeg") {
  return TestBackend::get().api().post("/functions/v1/capture-upload",
                                       {{"token", token}, {"image_base64", base64Encode(photo)}, {"media_type", mediaType}});
}

// Removes the upload counters in the database itself. Without this, uploads of earlier tests would
// count towards the limit and later ones could get 429 in place of the status under test.
void resetUploadLimit() {
  db::Connection owner(TestBackend::get().conninfo());
  owner.exec("delete from auth.rate_limits where key like 'capture-upload:%'");
}

// Opens the capture as the member, who thereby owns the row. A failure is reported with EXPECT
// because the ASSERT macros cannot be used in a function that returns a value.
std::string openCapture(const Member& member, const std::string& kind = "stamp") {
  const std::string token = newToken();
  const auto opened = TestBackend::get().api(member).post("/rest/v1/captures", {{"token", token}, {"kind", kind}});
  EXPECT_EQ(opened.status, 201) << opened.body;
  return token;
}

// The access token goes out before the join, so the listener is bound to the member. The joined
// answer is consumed here: once this returns, the next receive gives a change, and writes made
// from then on fall within the subscription.
std::unique_ptr<RealtimeClient> listenAs(const Member& member, const Json& listener) {
  auto client = std::make_unique<RealtimeClient>(TestBackend::get().port(), TestBackend::kApiKey);
  client->send({{"type", "access_token"}, {"token", member.accessToken()}});
  client->send({{"type", "join"}, {"channel", "captures"}, {"listeners", Json::array({listener})}});
  const auto joined = client->receive();
  EXPECT_EQ(joined, Json({{"type", "joined"}, {"channel", "captures"}}));
  return client;
}

}  // namespace

// The cut at 24 bytes falls inside the frame header: 4 and 16 bytes come before it, and the size
// starts after 5 more, at byte 25. The FF DA case goes from the start marker to a scan with no
// frame header between, so there is no size to report.
TEST(JpegFrameSize, ReadsTheFrameHeaderOnly) {
  EXPECT_EQ(jpegFrameSize(jpegHeader(1800, 1350))->width, 1800);
  EXPECT_EQ(jpegFrameSize(jpegHeader(1800, 1350))->height, 1350);
  EXPECT_FALSE(jpegFrameSize("\x89PNG\r\n\x1a\n0000000000000000"));
  EXPECT_FALSE(jpegFrameSize(jpegHeader(10, 10).substr(0, 24)));
  EXPECT_FALSE(jpegFrameSize(std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)));
  EXPECT_FALSE(jpegFrameSize(""));
}

// Both listeners join before the row is written. That makes the final silence on the other user's
// socket cover the insert, the attempted changes and the delete.
TEST(Captures, EachRowIsItsOwnersAlone) {
  auto& backend = TestBackend::get();
  const Member owner = backend.newMember(1);
  const Member other = backend.newMember(1);
  auto mine = listenAs(owner, {{"id", 1}, {"event", "*"}, {"table", "captures"}});
  auto theirs = listenAs(other, {{"id", 2}, {"event", "*"}, {"table", "captures"}});

  // Written in another's name, the row is still the writer's.
  const std::string token = newToken();
  ASSERT_EQ(backend.api(owner)
                .post("/rest/v1/captures", {{"token", token}, {"kind", "both"}, {"user_id", other.userId},
                                            {"created_at", "2000-01-01T00:00:00Z"}})
                .status,
            201);
  // The request named the other user and a moment in 2000. Reading the row back shows that both
  // values were replaced rather than the request refused.
  const Json rows = backend.api(owner).get("/rest/v1/captures?select=user_id,kind,created_at&token=eq." + token).json();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["user_id"], owner.userId);
  EXPECT_NE(rows[0]["created_at"].get<std::string>().substr(0, 4), "2000");

  const auto inserted = mine->receive();
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->at("event"), "INSERT");
  EXPECT_EQ(inserted->at("id"), token);

  // The other user sees nothing, changes nothing and deletes nothing.
  EXPECT_EQ(backend.api(other).get("/rest/v1/captures?select=token&token=eq." + token).json(), Json::array());
  // The statuses of these two requests are not examined. The proof is the owner's read below: the
  // row still exists and its image is still null.
  backend.api(other).patch("/rest/v1/captures?token=eq." + token, {{"image_base64", "AAAA"}});
  backend.api(other).del("/rest/v1/captures?token=eq." + token);
  const Json after = backend.api(owner).get("/rest/v1/captures?select=image_base64&token=eq." + token).json();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0]["image_base64"].is_null());
  // Nor may anyone hand a row over to someone else.
  backend.api(owner).patch("/rest/v1/captures?token=eq." + token, {{"user_id", other.userId}});
  // The owner still finds the row, so its user_id did not change, whatever the patch answered.
  EXPECT_EQ(backend.api(owner).get("/rest/v1/captures?select=token&token=eq." + token).json().size(), 1u);

  // A filter on the key reaches the owner's row; the owner's delete is told
  // to him alone.
  auto watching = listenAs(owner, {{"id", 3}, {"event", "*"}, {"table", "captures"}, {"filter", "token=eq." + token}});
  // This listener joined after the insert, so the first change it receives is the delete. Dividing
  // by 100 accepts any 2xx status.
  ASSERT_EQ(backend.api(owner).del("/rest/v1/captures?token=eq." + token).status / 100, 2);
  const auto deleted = watching->receive();
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->at("event"), "DELETE");
  EXPECT_EQ(deleted->at("id"), token);
  // This socket listens to all events on the table without a filter, so half a second of silence
  // means that none of the changes above was sent to it.
  EXPECT_FALSE(theirs->receive(std::chrono::milliseconds(500)));
}

TEST(Captures, APhotoReachesAnOpenTokenOnce) {
  resetUploadLimit();
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  // The listener joins after the insert and before the upload, so the update it waits for is the
  // photo's arrival.
  const std::string token = openCapture(member);
  auto watching = listenAs(member, {{"id", 1}, {"event", "UPDATE"}, {"table", "captures"},
                                    {"filter", "token=eq." + token}});

  const std::string photo = jpegHeader(1800, 1350);
  const auto sent = upload(token, photo);
  EXPECT_EQ(sent.status, 200);
  EXPECT_EQ(sent.json(), Json::object());
  const Json rows = backend.api(member).get("/rest/v1/captures?select=image_base64&token=eq." + token).json();
  ASSERT_EQ(rows.size(), 1u);
  // Compares the decoded bytes, so the stored text must give back exactly the photo that was sent.
  EXPECT_EQ(base64Decode(rows[0]["image_base64"].get<std::string>()), photo);
  EXPECT_TRUE(watching->receive());

  // Used, expired and unknown tokens.
  const std::string late = openCapture(member);
  {
    db::Connection owner(backend.conninfo());
    // In this role PostgreSQL does not fire ordinary triggers for the session, so the update can
    // set created_at itself. The setting ends with the connection, which is why the block has its
    // own scope.
    owner.exec("set session_replication_role = replica");
    owner.exec("update public.captures set created_at = now() - interval '16 minutes' where token = $1", {late});
  }
  struct Case {
    const char* name;
    std::string token;
    int status;
  };
  // The used token is only moments old and the expired one was never filled, so each gets its 410
  // for its own reason. A token that was not opened gets 404.
  const Case cases[] = {{"used", token, 410}, {"expired", late, 410}, {"unknown", newToken(), 404}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = upload(c.token, photo);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_TRUE(answer.json()["error"].is_string());
  }

  // A capture left for over a day goes when the next one opens.
  {
    db::Connection owner(backend.conninfo());
    owner.exec("set session_replication_role = replica");
    owner.exec("update public.captures set created_at = now() - interval '25 hours' where token = $1", {late});
  }
  // Opening another capture is what sets off the clearing. The row aged to 25 hours is gone, while
  // the used one from moments ago stays, so age decides and not use.
  openCapture(member);
  EXPECT_EQ(backend.api(member).get("/rest/v1/captures?select=token&token=eq." + late).json(), Json::array());
  EXPECT_EQ(backend.api(member).get("/rest/v1/captures?select=token&token=eq." + token).json().size(), 1u);
}

TEST(Captures, UploadsRefuseWhatIsNoSmallJpeg) {
  resetUploadLimit();
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  const std::string token = openCapture(member);
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string(300, 'x');
  // The header is a valid one of an allowed size, so the 5 MiB of filler behind it leaves the
  // length as the ground for the 413.
  std::string big = jpegHeader(1800, 1350);
  big += std::string(5 * 1024 * 1024, '\x11');
  struct Case {
    const char* name;
    Json body;
    int status;
  };
  // Each case spoils one thing and leaves the rest acceptable, so the status points at the check
  // that refused it. The base64 case has a space inside the text, and 4001 is one pixel past the
  // permitted side. The keyed uploads here, seven and the good one at the end, stay below the 20
  // that the burst test finds admitted.
  const Case cases[] = {
      {"PNG declared as JPEG", {{"token", token}, {"image_base64", base64Encode(png)}, {"media_type", "image/jpeg"}}, 415},
      {"random bytes", {{"token", token}, {"image_base64", base64Encode(std::string(500, '\x07'))}, {"media_type", "image/jpeg"}}, 415},
      {"another media type", {{"token", token}, {"image_base64", base64Encode(jpegHeader(10, 10))}, {"media_type", "image/png"}}, 415},
      {"not strict base64", {{"token", token}, {"image_base64", "/9j/4AAQ SkZJRg=="}, {"media_type", "image/jpeg"}}, 400},
      {"over 4000 pixels", {{"token", token}, {"image_base64", base64Encode(jpegHeader(4001, 3000))}, {"media_type", "image/jpeg"}}, 422},
      {"no token", {{"image_base64", base64Encode(jpegHeader(10, 10))}, {"media_type", "image/jpeg"}}, 400},
      {"5 MiB", {{"token", token}, {"image_base64", base64Encode(big)}, {"media_type", "image/jpeg"}}, 413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = backend.api().post("/functions/v1/capture-upload", c.body);
    EXPECT_EQ(answer.status, c.status) << answer.body;
  }
  // Without the key nothing is read.
  const auto keyless = httpRequest(backend.port(), boost::beast::http::verb::post, "/functions/v1/capture-upload",
                                   {{"Content-Type", "application/json"}},
                                   Json{{"token", token}, {"image_base64", base64Encode(jpegHeader(10, 10))},
                                        {"media_type", "image/jpeg"}}
                                       .dump());
  // The body would pass with a key, so the 401 comes from the missing header.
  EXPECT_EQ(keyless.status, 401);
  // The token is still open for a good photo.
  EXPECT_EQ(upload(token, jpegHeader(640, 480)).status, 200);
}

// A made-up code is turned away before the photo in its body is parsed or
// decoded: what follows the code would have been refused otherwise.
TEST(Captures, AMadeUpCodeIsRefusedBeforeItsPhotoIsRead) {
  resetUploadLimit();
  auto& backend = TestBackend::get();
  const std::string madeUp = newToken();
  const std::string notBase64(5 * 1024 * 1024, '%');
  // The token stands before the photo in one body and after it in the other, so the 404 may not
  // depend on the order of the fields. The first body also declares image/png, which gets 415 when
  // the token is open.
  const std::string bodies[] = {
      R"({"token":")" + madeUp + R"(","media_type":"image/png","image_base64":")" + notBase64 + R"("})",
      R"({"image_base64":")" + notBase64 + R"(","token":")" + madeUp + R"(","media_type":"image/jpeg"})",
  };
  for (const auto& body : bodies) {
    const auto answer = httpRequest(backend.port(), boost::beast::http::verb::post, "/functions/v1/capture-upload",
                                    {{"apikey", TestBackend::kApiKey}, {"Content-Type", "application/json"}}, body);
    EXPECT_EQ(answer.status, 404) << answer.body;
  }
  // A body that is no JSON object is refused as before, whatever its code.
  const auto broken = httpRequest(backend.port(), boost::beast::http::verb::post, "/functions/v1/capture-upload",
                                  {{"apikey", TestBackend::kApiKey}, {"Content-Type", "application/json"}},
                                  R"({"token":")" + madeUp + R"(","image_base64":)");
  // The body stops after the colon of image_base64. The same made-up code that gave 404 above now
  // gives 400, so a broken body is noticed ahead of an unknown code.
  EXPECT_EQ(broken.status, 400) << broken.body;
}

// Each upload carries a different unknown token, so the limit cannot be counted per token. Of 25
// uploads, 20 reach the token check and get 404 and the last count is 5 refusals with 429. The
// exact number relies on the counters being empty at the start.
TEST(Captures, ABurstFromOneAddressIsSlowedDown) {
  resetUploadLimit();
  auto& backend = TestBackend::get();
  int refused = 0;
  for (int i = 0; i < 25; ++i) {
    const auto answer = upload(newToken(), jpegHeader(10, 10));
    if (answer.status == 429) ++refused;
    else EXPECT_EQ(answer.status, 404);
  }
  EXPECT_EQ(refused, 5);
  // Leaves the counters empty again, so that uploads in later tests are not met with 429.
  resetUploadLimit();
  EXPECT_EQ(httpGet(backend.port(), "/health").status, 200);
}

}  // namespace vts::test

namespace vts::test {

TEST(CapturePage, IsServedWithoutAKeyAndLoadsNothingFromElsewhere) {
  auto& backend = TestBackend::get();
  const auto page = httpGet(backend.port(), "/");
  ASSERT_EQ(page.status, 200);
  EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
  const std::string policy = page.header("Content-Security-Policy");
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
  EXPECT_NE(policy.find("script-src 'self'"), std::string::npos);
  EXPECT_NE(policy.find("connect-src 'self'"), std::string::npos);
  // The page carries the API key in a content attribute, which is how a visitor without one can
  // still send an upload.
  EXPECT_NE(page.body.find(std::string("content=\"") + TestBackend::kApiKey + "\""), std::string::npos);
  // The search is for the bare letters, so even an http-equiv attribute in the page would fail
  // this line.
  EXPECT_EQ(page.body.find("http"), std::string::npos) << "the page names no other origin";
  const auto script = httpGet(backend.port(), "/capture.js");
  ASSERT_EQ(script.status, 200);
  EXPECT_EQ(script.header("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_NE(script.body.find("/functions/v1/capture-upload"), std::string::npos);
  EXPECT_EQ(httpGet(backend.port(), "/capture.css").status, 200);
  // Nothing else is served without the key.
  EXPECT_EQ(httpGet(backend.port(), "/capture.html").status, 401);
  // Any 4xx will do here: what matters is that a path leading out of the page's directory is not
  // answered with a file.
  EXPECT_EQ(httpGet(backend.port(), "/../sql/181_captures.sql").status / 100, 4);
}

}  // namespace vts::test
