/*
 * Starts chromedriver as a child process, opens one headless session on it and steers the page
 * through WebDriver calls over HTTP. The constructor picks a port, forks, waits for the driver to
 * answer and stores the session id, which every later command puts in its path. Page helpers are
 * mostly small scripts sent through run, and their results come back as JSON. Requests end in
 * call, which turns any status but 200 into an exception, so a failing step ends the test unless
 * it is caught.
 */
#include "support/browser.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/http_client.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

using boost::beast::http::verb;

// A port nobody listens on now, as the system hands out.
std::uint16_t freePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  if (probe < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the address is still zero, so bind lets the system choose one, and getsockname
  // writes the choice back into the same struct.
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(probe);
    throw std::runtime_error("no free port");
  }
  ::close(probe);
  return ntohs(address.sin_port);
}

}  // namespace

Browser::Browser() : port_(freePort()) {
  driver_ = ::fork();
  if (driver_ == 0) {
    ::execlp("chromedriver", "chromedriver", ("--port=" + std::to_string(port_)).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The driver needs a moment before it listens, and a refused connection throws, hence the empty
  // catch. 100 tries with 100 ms between them give it about ten seconds; after that the loop just
  // ends and the session request below throws if nothing answers.
  for (int i = 0; i < 100; ++i) {
    try {
      if (httpGet(port_, "/status").status == 200) break;
    } catch (...) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const Json options{{"args", Json::array({"--headless=new", "--no-sandbox", "--disable-gpu", "--lang=en-US",
                                           "--disable-dev-shm-usage"})}};
  // Goes through call, not command, since command builds its path from the session id that this
  // answer brings.
  const Json session =
      call(verb::post, "/session", {{"capabilities", {{"alwaysMatch", {{"goog:chromeOptions", options}}}}}});
  session_ = session.at("value").at("sessionId").get<std::string>();
}

Browser::~Browser() {
  // A destructor must not throw, so a failed delete is dropped. The session is ended while the
  // driver still runs to carry it out; then the driver is told to stop and waited for, which
  // leaves no zombie.
  try {
    if (!session_.empty()) call(verb::delete_, "/session/" + session_, nullptr);
  } catch (...) {
  }
  ::kill(driver_, SIGTERM);
  ::waitpid(driver_, nullptr, 0);
}

void Browser::open(const std::string& url) { command(verb::post, "/url", {{"url", url}}); }

Json Browser::run(const std::string& script) {
  // The script is run as a function body, so it has to use return to hand a value back.
  return command(verb::post, "/execute/sync", {{"script", script}, {"args", Json::array()}});
}

Json Browser::runAsync(const std::string& script) {
  return command(verb::post, "/execute/async", {{"script", script}, {"args", Json::array()}});
}

std::string Browser::text(const std::string& selector) {
  // The first script gives null both for a missing element and for one inside a hidden ancestor,
  // and only a string leads to the second read. The selector stands between single quotes in the
  // script, so quotes within it must be double ones.
  return run("var e = document.querySelector('" + selector + "'); return e && !e.closest('[hidden]') ? e.textContent : null;")
                 .is_string()
             ? run("return document.querySelector('" + selector + "').textContent;").get<std::string>()
             : std::string();
}

bool Browser::shown(const std::string& selector) {
  return run("var e = document.querySelector('" + selector + "'); return !!e && !e.closest('[hidden]');").get<bool>();
}

void Browser::click(const std::string& selector) {
  run("document.querySelector('" + selector + "').click(); return null;");
}

bool Browser::until(const std::string& script, std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    // Only the JSON value true ends the wait; a truthy result such as 1 or a non-empty string does
    // not. An exception from the script passes straight to the caller.
    if (run(script) == Json(true)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void Browser::takePhoto(int width, int height) {
  // toBlob delivers its result later, so the script runs async and reports through done once the
  // change event is dispatched. Files set by script raise no such event by themselves. For 400 by
  // 300 the disc is centred at 200,150 with radius 75, and the end angle 7 exceeds a full turn of
  // about 6.28.
  runAsync("var done = arguments[arguments.length - 1];"
           "var c = document.createElement('canvas'); c.width = " + std::to_string(width) +
           "; c.height = " + std::to_string(height) +
           "; var g = c.getContext('2d'); g.fillStyle = '#fff'; g.fillRect(0, 0, c.width, c.height);"
           "g.fillStyle = '#1a3c9c'; g.beginPath(); g.arc(c.width / 2, c.height / 2, c.height / 4, 0, 7); g.fill();"
           "c.toBlob(function (b) { var d = new DataTransfer();"
           "  d.items.add(new File([b], 'photo.jpg', {type: 'image/jpeg'}));"
           "  var i = document.getElementById('photo-input'); i.files = d.files;"
           "  i.dispatchEvent(new Event('change')); done(true); }, 'image/jpeg', 0.9);");
}

void Browser::screenshot(const std::string& name) {
  const char* dir = std::getenv("VANTOREL_SCREENSHOT_DIR");
  if (dir == nullptr) return;
  // The window keeps this size for the rest of the session.
  command(verb::post, "/window/rect", {{"width", 412}, {"height", 860}});
  const auto png = base64Decode(command(verb::get, "/screenshot", nullptr).get<std::string>());
  if (!png) return;
  std::FILE* file = std::fopen((std::string(dir) + "/" + name + ".png").c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(png->data(), 1, png->size(), file);
  std::fclose(file);
}

Json Browser::call(verb method, const std::string& path, const Json& body) {
  const auto answer = httpRequest(port_, method, path, {{"Content-Type", "application/json"}},
                                  body.is_null() ? std::string() : body.dump());
  // The body goes into the message because WebDriver puts its error details there.
  if (answer.status != 200) throw std::runtime_error("webdriver " + path + ": " + answer.body);
  return answer.json();
}

Json Browser::command(verb method, const std::string& path, const Json& body) {
  // WebDriver wraps each result in a "value" member, which is taken off here.
  return call(method, "/session/" + session_ + path, body).at("value");
}

}  // namespace vts::test
