#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vts::fiscal {

// A till's key pair as PEM texts. The private key never leaves the server in
// the clear: it is sealed before it is stored (KeySealer) and only opened to
// sign.
struct TillKeyPair {
  std::string privateKeyPem;
  std::string publicKeyPem;
};

// A refusal of key material a caller sent: answered 400 with this text, which
// never quotes the material.
class KeyMaterialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new P-256 key pair.
TillKeyPair generateKeyPair();
// The certificate request of a key for the till's subject: common name the
// till's identifier, organisation the company's name, serial number its NUI.
std::string certificateRequest(const std::string& privateKeyPem, const std::string& commonName,
                               const std::string& organisation, const std::string& serialNumber);
// Checks an imported key and certificate: both readable, the certificate's
// public key the key's own. Throws KeyMaterialError otherwise.
void checkImported(const std::string& privateKeyPem, const std::string& certificatePem);
// ECDSA (or RSA) signature over SHA-256 of `message`, DER bytes.
std::string sign(const std::string& privateKeyPem, std::string_view message);
// Whether `signature` is the certificate's key's signature of `message`.
bool verify(const std::string& certificatePem, std::string_view message, std::string_view signature);

// A certificate authority that signs certificate requests: the tax office's
// role in registering a till.
class CertificateAuthority {
 public:
  CertificateAuthority();
  ~CertificateAuthority();
  CertificateAuthority(const CertificateAuthority&) = delete;
  CertificateAuthority& operator=(const CertificateAuthority&) = delete;
  // A certificate valid for `days` days for the request's subject and key.
  std::string issue(const std::string& requestPem, int days) const;

 private:
  struct Keys;
  Keys* keys_;
};

// Seals texts with a 32-byte key derived from the server's fiscal secret
// (XSalsa20-Poly1305): the nonce, then the box.
class KeySealer {
 public:
  explicit KeySealer(std::string_view secret);
  std::string seal(std::string_view plain) const;
  // Throws when the box was not sealed with this key or was altered.
  std::string open(std::string_view sealed) const;

 private:
  std::string key_;
};

}  // namespace vts::fiscal
