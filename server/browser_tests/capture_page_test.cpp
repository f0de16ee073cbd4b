// The phone capture page in a real browser: headless Chromium driven through
// chromedriver's WebDriver protocol against the real server.
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "functions/capture_functions.h"
#include "support/browser.h"
#include "support/http_client.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

std::string newToken(char last) {
  std::string token = "BrowserTestAA";
  token += last;
  return token;
}

std::string openCapture(const Member& member, const std::string& token, const std::string& kind) {
  const auto opened = TestBackend::get().api(member).post("/rest/v1/captures", {{"token", token}, {"kind", kind}});
  EXPECT_EQ(opened.status, 201) << opened.body;
  return "http://127.0.0.1:" + std::to_string(TestBackend::get().port()) + "/#/capture/" + token + "?kind=" + kind;
}

void setUploads(int hits) {
  db::Connection owner(TestBackend::get().conninfo());
  owner.exec("delete from auth.rate_limits where key like 'capture-upload:%'");
  if (hits > 0) {
    owner.exec("insert into auth.rate_limits (key, window_start, hits) values ('capture-upload:address:127.0.0.1', now(), $1::integer)",
               {std::to_string(hits)});
  }
}

}  // namespace

TEST(CapturePageInABrowser, APhotoIsScaledSentAndDropped) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  setUploads(0);
  Browser browser;
  const std::string token = newToken('B');
  browser.open(openCapture(member, token, "both"));
  EXPECT_EQ(browser.text("#title"), "Photograph for Vantorel");
  EXPECT_NE(browser.text("#instructions").find("the stamp and the signature"), std::string::npos);
  browser.screenshot("phone-capture-en");

  browser.takePhoto(4000, 3000);
  ASSERT_TRUE(browser.until("return !document.getElementById('preview').hidden;"));
  // Every text follows the language menu, also in the middle of the road.
  browser.run("var s = document.getElementById('language'); s.value = 'sq'; s.dispatchEvent(new Event('change')); return null;");
  EXPECT_EQ(browser.text("#title"), "Fotografo për Vantorel");
  EXPECT_EQ(browser.text("#send-text"), "Dërgo te kompjuteri");
  EXPECT_EQ(browser.text("#another"), "Zgjidh tjetër");
  browser.screenshot("phone-capture-preview-sq");
  browser.run("var s = document.getElementById('language'); s.value = 'en'; s.dispatchEvent(new Event('change')); return null;");

  browser.click("#send");
  ASSERT_TRUE(browser.until("return !document.getElementById('sent').hidden;"));
  EXPECT_EQ(browser.text("#sent-text"), "Sent. You can close this page; nothing was kept on this phone.");
  browser.screenshot("phone-capture-sent-en");
  EXPECT_EQ(browser.run("return document.getElementById('photo').hasAttribute('src') || "
                        "document.getElementById('photo-input').value !== '';"),
            Json(false));
  const Json rows = backend.api(member).get("/rest/v1/captures?select=image_base64&token=eq." + token).json();
  ASSERT_EQ(rows.size(), 1u);
  const auto photo = base64Decode(rows[0]["image_base64"].get<std::string>());
  ASSERT_TRUE(photo);
  const auto size = jpegFrameSize(*photo);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1800);
  EXPECT_EQ(size->height, 1350);
}

TEST(CapturePageInABrowser, AFailedSendOffersRetryAndAnExpiredCodeNothing) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  Browser browser;
  const std::string token = newToken('C');
  browser.open(openCapture(member, token, "stamp"));
  EXPECT_NE(browser.text("#instructions").find("Put the stamp on white paper"), std::string::npos);
  browser.takePhoto(800, 600);
  ASSERT_TRUE(browser.until("return !document.getElementById('preview').hidden;"));
  setUploads(20);  // the default limit reached: this address must wait
  browser.click("#send");
  ASSERT_TRUE(browser.until("return !document.getElementById('failed').hidden;"));
  EXPECT_EQ(browser.text("#failure").rfind("Could not send: ", 0), 0u);
  EXPECT_TRUE(browser.shown("#retry"));
  setUploads(0);
  browser.click("#retry");
  ASSERT_TRUE(browser.until("return !document.getElementById('sent').hidden;"));

  // The same code again has been used: only the expired text, no button.
  browser.open(openCapture(member, newToken('D'), "signature"));
  {
    db::Connection owner(backend.conninfo());
    owner.exec("set session_replication_role = replica");
    owner.exec("update public.captures set created_at = now() - interval '20 minutes' where token = $1",
               {newToken('D')});
  }
  browser.takePhoto(640, 480);
  ASSERT_TRUE(browser.until("return !document.getElementById('preview').hidden;"));
  browser.click("#send");
  ASSERT_TRUE(browser.until("return !document.getElementById('failed').hidden;"));
  EXPECT_EQ(browser.text("#failure"), "This code has expired. Start again from the computer.");
  EXPECT_FALSE(browser.shown("#retry"));
  EXPECT_EQ(httpGet(backend.port(), "/health").status, 200);
}

}  // namespace vts::test
