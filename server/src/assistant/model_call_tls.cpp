/*
 * Opens the TLS connection for a model call: connects, shakes hands, then passes the stream to
 * `exchange`, each step started by the handler of the one before.
 */
#include <openssl/ssl.h>

#include <stdexcept>

#include "assistant/model_call.h"

namespace vts::assistant {

void ModelCall::connectSecure(const Addresses& addresses) {
  tls_.emplace(net::ssl::context::tls_client);
  tls_->set_default_verify_paths();
  secure_.emplace(io_, *tls_);
  secure_->set_verify_mode(net::ssl::verify_peer);
  // Without the name check, a certificate issued for some other host would pass as well.
  secure_->set_verify_callback(net::ssl::host_name_verification(target_.host));
  // Must precede the handshake, whose first message carries the name to servers that hold several
  // certificates.
  if (!SSL_set_tlsext_host_name(secure_->native_handle(), target_.host.c_str()))
    return fail(std::make_exception_ptr(std::runtime_error("the model server's name cannot be sent")));
  beast::get_lowest_layer(*secure_).expires_at(deadline_);
  beast::get_lowest_layer(*secure_).async_connect(addresses, [self = shared_from_this()](beast::error_code error,
                                                                                       const auto&) {
    if (error) return self->failWith(error);
    self->secure_->async_handshake(net::ssl::stream_base::client, [self](beast::error_code shaken) {
      if (shaken) return self->failWith(shaken);
      self->exchange(*self->secure_);
    });
  });
}

}  // namespace vts::assistant
