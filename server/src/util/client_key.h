#pragma once

#include <boost/asio/ip/address.hpp>
#include <array>
#include <string>
#include <string_view>

namespace vts {

// The key a client is counted under in every per-address limit (connections,
// requests in flight, sign-in, sign-up and mail limits): an IPv4 address as
// itself, an IPv6 address by its /64, which one subscriber is handed whole,
// and an IPv4-mapped IPv6 address as its IPv4 one.
using ClientKeyBytes = std::array<unsigned char, 16>;  // IPv4 as its IPv6-mapped form
ClientKeyBytes clientKeyBytes(const boost::asio::ip::address& address);

// The same as text ("192.0.2.1", "2001:db8:1:2::/64"); text that is no
// address is its own key.
std::string clientKey(std::string_view address);

}  // namespace vts
