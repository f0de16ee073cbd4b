#pragma once

#include <sys/types.h>

#include <boost/beast/http/verb.hpp>
#include <chrono>
#include <cstdint>
#include <string>

#include "util/json.h"

namespace vts::test {

// chromedriver as a child process on a free port, and one headless Chromium
// session of it, driven through the WebDriver protocol.
class Browser {
 public:
  Browser();
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  void open(const std::string& url);
  Json run(const std::string& script);
  // `script` gets a callback as its last argument and calls it when done.
  Json runAsync(const std::string& script);
  // The text of the element `selector` finds, "" when none is shown.
  std::string text(const std::string& selector);
  bool shown(const std::string& selector);
  void click(const std::string& selector);
  // Waits until `script` returns true.
  bool until(const std::string& script, std::chrono::seconds timeout = std::chrono::seconds(20));
  // A photo of width × height drawn in the page (a blue disc on white) and
  // put on the file input "#photo-input" as the camera would.
  void takePhoto(int width, int height);
  // With VANTOREL_SCREENSHOT_DIR set, the page as shown, to <dir>/<name>.png
  // at a phone's width.
  void screenshot(const std::string& name);

 private:
  Json call(boost::beast::http::verb method, const std::string& path, const Json& body);
  Json command(boost::beast::http::verb method, const std::string& path, const Json& body);

  std::uint16_t port_ = 0;
  pid_t driver_ = -1;
  std::string session_;
};

}  // namespace vts::test
