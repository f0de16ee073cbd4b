#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <string>

namespace vts {

// Accepts HTTP/1.1 connections and answers each request through the router.
class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, const std::string& address, std::uint16_t port);

  void start();
  std::uint16_t port() const;

 private:
  void accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
};

}  // namespace vts
