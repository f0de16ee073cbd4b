#include "util/client_key.h"

#include <algorithm>

namespace vts {

namespace ip = boost::asio::ip;

namespace {

bool mappedV4(const ip::address& address) { return address.is_v6() && address.to_v6().is_v4_mapped(); }

}  // namespace

ClientKeyBytes clientKeyBytes(const ip::address& address) {
  if (address.is_v4()) return ip::make_address_v6(ip::v4_mapped, address.to_v4()).to_bytes();
  ClientKeyBytes bytes = address.to_v6().to_bytes();
  if (!mappedV4(address)) std::fill(bytes.begin() + 8, bytes.end(), 0);
  return bytes;
}

std::string clientKey(std::string_view text) {
  boost::system::error_code error;
  const ip::address address = ip::make_address(std::string(text), error);
  if (error) return std::string(text);
  if (address.is_v4()) return address.to_string();
  if (mappedV4(address)) return ip::make_address_v4(ip::v4_mapped, address.to_v6()).to_string();
  return ip::make_address_v6(clientKeyBytes(address)).to_string() + "/64";
}

}  // namespace vts
