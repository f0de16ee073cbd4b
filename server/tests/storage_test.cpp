/*
 * Exercises the object store under /storage/v1 with the applications bucket: uploading, signing
 * links, opening them without a session, and removing. The fixture creates two members of separate
 * firms, one owning the folder named after the firm id and one standing outside it. Refusals are
 * checked by status and, for bad paths and links, by the code in the answer. Where it matters that
 * nothing changed, a later read or signing request confirms it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    // newMember() gives each of the two a firm of their own, so stranger_ has no rights to
    // member_'s folder unless a test grants them.
    auto& backend = TestBackend::get();
    member_ = backend.newMember(0);
    stranger_ = backend.newMember(0);
  }

  static HttpAnswer upload(const Member* who, const std::string& path, const std::string& bytes,
                           bool upsert = false) {
    // A null `who` becomes an empty token, that is, a request without a session. The path goes
    // into the address as given, so callers must percent-encode it themselves.
    auto headers = TestBackend::get().api(who ? who->accessToken() : std::string()).headers();
    headers.emplace_back("Content-Type", "application/pdf");
    headers.emplace_back("cache-control", "3600");
    if (upsert) headers.emplace_back("x-upsert", "true");
    return httpRequest(TestBackend::get().port(), http::verb::post, "/storage/v1/object/applications/" + path, headers,
                       bytes);
  }
  static HttpAnswer sign(const Member& who, const std::string& path, long long seconds = 600) {
    return TestBackend::get().api(who).post("/storage/v1/object/sign/applications/" + path,
                                            Json{{"expiresIn", seconds}});
  }
  // Follows a signed link as anybody would: no key, no session.
  static HttpAnswer open(const std::string& signedUrl) {
    // Signed links are relative to /storage/v1, so the prefix is put back here.
    return httpRequest(TestBackend::get().port(), http::verb::get, "/storage/v1" + signedUrl);
  }

  Member member_, stranger_;
};

// A small file that begins as a PDF does.
std::string pdf(const std::string& text) { return "%PDF-1.7\n" + text; }

}  // namespace

TEST_F(Storage, UploadSignedLinkAndRemoval) {
  // Two spellings of one object: addresses use the encoded form, while the stored key and the list
  // of a removal use the plain one with its spaces.
  const std::string path = member_.firmId + "/app-1/Certifikata e biznesit.pdf";
  const std::string encoded = member_.firmId + "/app-1/Certifikata%20e%20biznesit.pdf";
  // The explicit length keeps the zero byte inside: built from the bare literal, the string would
  // end after "%PDF-1.4". The 19 also takes in the literal's closing zero.
  const std::string bytes("%PDF-1.4\0\x01\xff binary", 19);
  auto stored = upload(&member_, encoded, bytes);
  ASSERT_EQ(stored.status, 200) << stored.body;
  EXPECT_EQ(stored.json()["Key"], "applications/" + path);

  auto link = sign(member_, encoded);
  ASSERT_EQ(link.status, 200) << link.body;
  auto fetched = open(link.json()["signedURL"]);
  ASSERT_EQ(fetched.status, 200) << fetched.body;
  EXPECT_EQ(fetched.body, bytes);
  EXPECT_EQ(fetched.header("Content-Type"), "application/pdf");
  // The max-age comes from the cache-control value of 3600 that upload() sends with the file.
  EXPECT_EQ(fetched.header("Cache-Control"), "max-age=3600");
  // What users stored is never shown as a page of this server: saved, not sniffed.
  EXPECT_EQ(fetched.header("Content-Disposition"), "attachment");
  EXPECT_EQ(fetched.header("X-Content-Type-Options"), "nosniff");

  // An object is replaced only when asked to.
  EXPECT_EQ(upload(&member_, encoded, pdf("other")).status, 409);
  ASSERT_EQ(upload(&member_, encoded, pdf("replaced"), true).status, 200);
  // The link signed before the replacement now gives the new bytes: it stands for the path, not
  // for the content at the time of signing.
  EXPECT_EQ(open(link.json()["signedURL"]).body, pdf("replaced"));

  // A removal without a list of paths is refused instead of being read as "everything". The next
  // request carries the list in its body and therefore goes through httpRequest.
  auto removed = TestBackend::get().api(member_).del("/storage/v1/object/applications");
  EXPECT_EQ(removed.status, 400);
  removed = httpRequest(TestBackend::get().port(), http::verb::delete_, "/storage/v1/object/applications",
                        TestBackend::get().api(member_).headers(), Json{{"prefixes", {path}}}.dump());
  ASSERT_EQ(removed.status, 200) << removed.body;
  // The answer names what was really removed, which lets a caller tell a removal from a request
  // that matched nothing.
  EXPECT_EQ(removed.json(), Json::array({Json{{"name", path}, {"bucket_id", "applications"}}}));
  // The link still has most of its 600 seconds left, so the 404 comes from the missing object and
  // not from its expiry.
  EXPECT_EQ(open(link.json()["signedURL"]).status, 404);
}

TEST_F(Storage, ObjectPathsAreChecked) {
  const std::string firm = member_.firmId;
  // Empty, "." and ".." segments, a trailing slash, a backslash and a line break. Several are
  // percent-encoded: %2E%2E becomes ".." and a leading %2F an empty first segment, so the check
  // has to look at the decoded path.
  for (const std::string& path : {firm + "//x.pdf", firm + "/./x.pdf", firm + "/../" + stranger_.firmId + "/x.pdf",
                                  firm + "/%2E%2E/x.pdf", firm + "/x/", firm + "/a%5Cb.pdf", firm + "/a%0Ab.pdf",
                                  std::string("%2F") + firm + "/x.pdf"}) {
    auto answer = upload(&member_, path, "x");
    EXPECT_EQ(answer.status, 400) << path << ": " << answer.body;
    // The bytes "x" are no PDF either; the code invalid_key shows that the path is judged before
    // the content.
    EXPECT_EQ(answer.json()["code"], "invalid_key") << path;
  }
  auto unknownBucket = httpRequest(TestBackend::get().port(), http::verb::post, "/storage/v1/object/nobucket/" + firm + "/x",
                                   TestBackend::get().api(member_).headers(), "x");
  EXPECT_EQ(unknownBucket.status, 404) << unknownBucket.body;
}

TEST_F(Storage, ApplicationCertificatesArePdfsOrPhotosOfAtMostTenMegabytes) {
  // Unlike upload(), this sends whatever type it is given and never asks to replace. The cases use
  // different names, so none can run into a 409 from an earlier one.
  const auto send = [this](const std::string& name, const std::string& type, const std::string& bytes) {
    auto headers = TestBackend::get().api(member_).headers();
    headers.emplace_back("Content-Type", type);
    return httpRequest(TestBackend::get().port(), http::verb::post,
                       "/storage/v1/object/applications/" + member_.firmId + "/app-5/" + name, headers, bytes);
  };
  struct Case {
    const char* what;
    std::string name;
    std::string type;
    std::string head;  // the file's first bytes, padded to `size`
    std::size_t size;
    unsigned status;
  };
  const std::size_t limit = 10 * 1024 * 1024;
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  const std::string elf("\x7f" "ELF\x02\x01\x01", 7);
  // Declared type, extension and first bytes must agree, and the refused types break one or more
  // of these. Case and parameters do not count: "Image/JPEG; q=1" with .JPG is accepted. RIFF
  // files need a second look, since WEBP and WAVE differ only from byte 8 on. The size bound is
  // inclusive: 10,485,760 bytes pass, one more gives 413.
  const Case cases[] = {
      {"a PDF at the limit", "a.pdf", "application/pdf", "%PDF-1.7\n", limit, 200},
      {"a photo, type in capitals with a parameter", "b.JPG", "Image/JPEG; q=1", "\xff\xd8\xff\xe0", 10, 200},
      {"a PNG photo", "b.png", "image/png", png, 10, 200},
      {"a WEBP photo", "b.webp", "image/webp", std::string("RIFF\x04\0\0\0WEBPVP8 ", 16), 20, 200},
      {"a byte over the limit", "c.pdf", "application/pdf", "%PDF-1.7\n", limit + 1, 413},
      {"a page", "d.html", "text/html", "<html>", 10, 415},
      {"no type", "e.pdf", "", "%PDF-1.7\n", 10, 415},
      {"a program called a PDF by its extension only", "f.exe", "application/pdf", "%PDF-1.7\n", 10, 415},
      {"a PDF named as a photo", "g.png", "application/pdf", "%PDF-1.7\n", 10, 415},
      // Declared and named alike, but the bytes are another kind of file.
      {"a program declared and named as a PDF", "h.pdf", "application/pdf", elf, 4096, 415},
      {"a page declared and named as a PNG", "i.png", "image/png", "<!DOCTYPE html><script>alert(1)</script>", 64, 415},
      {"a PNG declared as a JPEG", "j.jpg", "image/jpeg", png, 10, 415},
      {"a RIFF that is no WEBP", "k.webp", "image/webp", std::string("RIFF\x04\0\0\0WAVEfmt ", 16), 20, 415},
      {"an empty PDF", "l.pdf", "application/pdf", "", 0, 415},
  };
  for (const Case& each : cases) {
    std::string bytes = each.head;
    // Pads the head with 'x' up to the wanted size: the 9 bytes of the PDF head become 10. The max
    // keeps a head longer than its size from being cut.
    bytes.resize(std::max(each.size, bytes.size()), 'x');
    const auto answer = send(each.name, each.type, bytes);
    EXPECT_EQ(answer.status, each.status) << each.what << ": " << answer.body;
  }
  // A refused file is not stored.
  EXPECT_EQ(sign(member_, member_.firmId + "/app-5/h.pdf").status, 404);
}

TEST_F(Storage, OnlyTheFirmWritesItsFolderAndStaffMayRead) {
  const std::string path = member_.firmId + "/app-2/c.pdf";
  ASSERT_EQ(upload(&member_, path, pdf("mine")).status, 200);

  // Asking to replace does not help an outsider: the answer is 403, not the 409 an existing object
  // gives its owner.
  EXPECT_EQ(upload(&stranger_, path, pdf("theirs"), true).status, 403);
  EXPECT_EQ(upload(&stranger_, member_.firmId + "/app-9/c.pdf", pdf("theirs")).status, 403);
  EXPECT_EQ(upload(nullptr, stranger_.firmId + "/app-9/c.pdf", pdf("anonymous")).status, 403);
  // Signing answers 404 for a file the caller may not read, as it does for one that does not
  // exist.
  EXPECT_EQ(sign(stranger_, path).status, 404);
  auto removal = httpRequest(TestBackend::get().port(), http::verb::delete_, "/storage/v1/object/applications",
                             TestBackend::get().api(stranger_).headers(), Json{{"prefixes", {path}}}.dump());
  // The removal matches nothing and lists nothing; that the file survived is shown when staff open
  // it below.
  EXPECT_EQ(removal.json(), Json::array());

  // The session is not renewed afterwards, so the staff right has to take effect with the token
  // already held.
  TestBackend::get().admin({"make-staff", stranger_.email});
  auto link = sign(stranger_, path);
  ASSERT_EQ(link.status, 200) << link.body;
  EXPECT_EQ(open(link.json()["signedURL"]).body, pdf("mine"));
  // Being staff opens the folder for reading alone; a write still gets the outsider's 403.
  EXPECT_EQ(upload(&stranger_, member_.firmId + "/app-9/c.pdf", pdf("staff write")).status, 403);
}

TEST_F(Storage, SignedLinksExpireAndCannotBeBent) {
  const std::string path = member_.firmId + "/app-3/c.pdf";
  const std::string other = member_.firmId + "/app-3/d.pdf";
  ASSERT_EQ(upload(&member_, path, pdf("c")).status, 200);
  ASSERT_EQ(upload(&member_, other, pdf("d")).status, 200);
  // One second of life, so that the same link can be seen to expire at the end of the test.
  const std::string url = sign(member_, path, 1).json()["signedURL"];
  // 6 is the length of "token=".
  const std::string token = url.substr(url.find("token=") + 6);

  std::string forged = url;
  // Picks B where an A already stands, so the link is sure to differ. The very last character is
  // left alone because in base64 it can carry bits that decoding ignores.
  forged[forged.size() - 5] = forged[forged.size() - 5] == 'A' ? 'B' : 'A';
  // A changed token, a token moved to another file of the same firm, and none at all. The second
  // shows that the signature covers the path: the member may read both files, yet the token opens
  // only its own.
  for (const auto& [target, code] : std::vector<std::pair<std::string, std::string>>{
           {forged, "invalid_signature"},
           {"/object/sign/applications/" + other + "?token=" + token, "invalid_signature"},
           {"/object/sign/applications/" + path, "invalid_signature"}}) {
    auto answer = open(target);
    EXPECT_EQ(answer.status, 400) << target;
    EXPECT_EQ(answer.json()["code"], code) << target;
  }
  EXPECT_EQ(sign(member_, path, 0).status, 400);

  // More than a full second beyond the link's life, so rounding to whole seconds cannot keep it
  // valid.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  auto expired = open(url);
  EXPECT_EQ(expired.status, 400);
  // The status is the same 400 as for a bent link; the code is what tells an expired link from a
  // wrong one.
  EXPECT_EQ(expired.json()["code"], "link_expired");
}

}  // namespace vts::test
