#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

std::string bigEndian(unsigned value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// The start of a PNG of `width` × `height` pixels: its signature and IHDR.
std::string png(unsigned width, unsigned height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
         bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// A JPEG's start, a JFIF segment and the frame header of `width` × `height`.
std::string jpeg(unsigned width, unsigned height) {
  return std::string("\xff\xd8\xff\xe0", 4) + bigEndian(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) +
         std::string("\xff\xc0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) + bigEndian(width, 2) +
         std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
}

// A whole 1 × 1 PNG, as a picture program writes it.
const std::string kDot =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

class CompanyPictures : public OneCompanyTest {
 protected:
  HttpAnswer set(const char* column, const Json& value) const {
    return api_->patch("/rest/v1/companies?id=eq." + company_, Json{{column, value}});
  }
  Json stored(const char* column) const {
    return api_->get(std::string("/rest/v1/companies?select=") + column + "&id=eq." + company_).json().at(0).at(column);
  }
};

}  // namespace

// A member stores in the logo, stamp and signature what every member then
// downloads with every company read: a picture of any size, or no picture.
TEST_F(CompanyPictures, OnlyPicturesOfThePrintedSizeAreStored) {
  ASSERT_EQ(set("stamp_base64", kDot).status, 204);
  ASSERT_EQ(set("logo_base64", base64Encode(jpeg(792, 300))).status, 204);
  struct Case {
    const char* what;
    const char* column;
    Json value;
    const char* fault;
  };
  const std::vector<Case> refused = {
      {"12 MiB", "stamp_base64", base64Encode(png(100, 100) + std::string(9 << 20, 'x')), "is larger than"},
      {"a text", "stamp_base64", "this is not an image", "is not a PNG or JPEG picture"},
      {"a text in base64", "signature_base64", base64Encode("this is not an image"), "is not a PNG or JPEG picture"},
      {"not base64", "signature_base64", "%%%%", "is not a picture in base64"},
      {"the PNG signature alone", "logo_base64", "iVBORw0KGgo=", "is not a PNG or JPEG picture"},
      {"a JPEG without its frame", "logo_base64", base64Encode(std::string("\xff\xd8\xff\xd9", 4)),
       "is not a PNG or JPEG picture"},
      {"a GIF", "logo_base64", base64Encode("GIF89a\x01\x00\x01\x00"), "is not a PNG or JPEG picture"},
      {"a stamp wider than it is kept", "stamp_base64", base64Encode(png(721, 10)), "is 721 × 10 pixels"},
      {"a signature of a photo's size", "signature_base64", base64Encode(jpeg(4000, 3000)), "is 4000 × 3000 pixels"},
      {"a logo one pixel too high", "logo_base64", base64Encode(png(792, 301)), "is 792 × 301 pixels"},
      {"a logo of 0 pixels", "logo_base64", base64Encode(png(0, 0)), "is not a PNG or JPEG picture"},
      {"a small PNG with 2 MiB after it", "stamp_base64", base64Encode(png(720, 720) + std::string(3 << 20, 'x')),
       "is larger than"},
      {"a JSON number", "stamp_base64", 12, nullptr},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const HttpAnswer answer = set(c.column, c.value);
    EXPECT_EQ(answer.status, 400) << answer.body.substr(0, 300);
    if (c.fault == nullptr || answer.status != 400) continue;
    const std::string message = answer.json().value("message", "");
    EXPECT_EQ(message.find(std::string("companies.") + c.column + " "), 0u) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
  }
  // A new company brings its pictures through the same check.
  const Json company{{"id", member_.userId + "-new"}, {"firm_id", member_.firmId}, {"name", "E re"},
                     {"signature_base64", base64Encode("<svg/>")}};
  EXPECT_EQ(api_->upsert("companies", company).status, 400);

  // What was stored stays; pictures of the largest sizes, and none, are taken.
  EXPECT_EQ(stored("stamp_base64"), kDot);
  EXPECT_EQ(stored("logo_base64"), base64Encode(jpeg(792, 300)));
  EXPECT_EQ(set("stamp_base64", base64Encode(png(720, 720))).status, 204);
  EXPECT_EQ(set("signature_base64", base64Encode(jpeg(720, 200))).status, 204);
  EXPECT_EQ(set("logo_base64", nullptr).status, 204);
  EXPECT_EQ(set("signature_base64", "").status, 204);

  // Another firm is answered as before.
  const Member other = TestBackend::get().newMember(1);
  EXPECT_EQ(TestBackend::get().api(other).get("/rest/v1/companies?select=id").json().size(), 1u);
}

// A picture stored before the check is kept, and the company can still be
// saved whole, as the application saves it, with the picture unchanged.
TEST_F(CompanyPictures, APictureStoredBeforeIsKeptOnEverySave) {
  db::Connection owner(TestBackend::get().conninfo());
  owner.execScript("alter table public.companies disable trigger companies_pictures_checked_again");
  owner.exec("update public.companies set stamp_base64 = 'older' where id = $1", {company_});
  owner.execScript("alter table public.companies enable trigger companies_pictures_checked_again");
  Json row = api_->get("/rest/v1/companies?select=*&id=eq." + company_).json().at(0);
  row["name"] = "Emër i ri";
  EXPECT_EQ(api_->upsert("companies", row).status, 201);
  EXPECT_EQ(api_->patch("/rest/v1/companies?id=eq." + company_, Json{{"city", "Pejë"}}).status, 204);
  EXPECT_EQ(stored("stamp_base64"), "older");
  EXPECT_EQ(set("stamp_base64", "older2").status, 400);
}

}  // namespace vts::test
