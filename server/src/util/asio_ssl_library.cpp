// Asio's TLS code, compiled once (see asio_library.cpp); apart from it so
// that a program without OpenSSL can take the rest.
#include <boost/asio/ssl/impl/src.hpp>
