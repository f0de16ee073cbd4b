// capture_upload_bench [rounds (default 30)]: the phone's "capture-upload" of
// an 1800-pixel JPEG against a plain REST write of the same base64 into the
// same text column (the owner's PATCH of the capture row), on one throwaway
// PostgreSQL and server. The two alternate; each side's figure is the median
// of its rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace {

using vt::bench::median;
using vt::bench::msSince;

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;

// An 1800 × 1350 JPEG's header and about 400 KB of data, as a phone sends.
std::string photo() {
  std::string bytes("\xFF\xD8\xFF\xC0\x00\x11\x08\x05\x46\x07\x08\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
  std::string body(400 * 1024, '\0');
  unsigned state = 12345;
  for (char& c : body) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>((state >> 16) & 0x7F);
  }
  return bytes + body + "\xFF\xD9";
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  TestBackend backend;
  backend.SetUp();
  {
    const Member member = backend.newMember(1);
    const ApiClient owner = backend.api(member);
    const ApiClient phone = backend.api();
    const std::string image = base64Encode(photo());
    db::Connection database(backend.conninfo());
    std::vector<double> uploads, writes;
    for (int i = 0; i < rounds + 1; ++i) {
      database.exec("delete from auth.rate_limits where key like 'capture-upload:%'");
      const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
      std::string token = "Bench";
      for (int n = i + 57 * 57 * 57; token.size() < 14; n /= 57) token += alphabet[static_cast<std::size_t>(n % 57)];
      if (owner.post("/rest/v1/captures", {{"token", token}, {"kind", "stamp"}}).status != 201) return 1;
      auto start = Clock::now();
      const auto sent = phone.post("/functions/v1/capture-upload",
                                   {{"token", token}, {"image_base64", image}, {"media_type", "image/jpeg"}});
      const double upload = msSince(start);
      if (sent.status != 200) {
        std::fprintf(stderr, "upload: %d %s\n", sent.status, sent.body.c_str());
        return 1;
      }
      start = Clock::now();
      const auto written = owner.patch("/rest/v1/captures?token=eq." + token, {{"image_base64", image}});
      const double write = msSince(start);
      if (written.status / 100 != 2) return 1;
      if (i == 0) continue;  // the first round warms both up
      uploads.push_back(upload);
      writes.push_back(write);
    }
    const double a = median(uploads), b = median(writes);
    std::printf("capture-upload %.2f ms   REST write %.2f ms   ratio %.2f   (%d rounds, %zu KB of base64)\n", a, b,
                a / b, rounds, image.size() / 1024);
  }
  backend.TearDown();
  return 0;
}
