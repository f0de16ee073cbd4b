/*
 * Makes, checks and uses the tills' key material with OpenSSL, and seals texts with libsodium. A
 * till's private key goes as PEM into certificateRequest, whose result CertificateAuthority::issue
 * turns into a certificate; sign then uses the key and verify the certificate. Each call parses
 * its PEM afresh, so only the authority and the sealer keep state. Material that cannot be
 * accepted raises KeyMaterialError, while failures of the libraries raise plain runtime errors.
 */
#include "fiscal/till_keys.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sodium.h>

#include <memory>
#include <stdexcept>

#include "util/crypto.h"

namespace vts::fiscal {

namespace {

// Turns an OpenSSL free function into a unique_ptr deleter, so the handles below are released on
// every path, exceptions included.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* pointer) const { Free(pointer); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Request = std::unique_ptr<X509_REQ, Deleter<X509_REQ, X509_REQ_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;

// The BIO reads the caller's bytes in place without copying them, so the text must outlive it.
Bio memoryOf(std::string_view text) {
  Bio bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
  if (!bio) throw std::runtime_error("out of memory");
  return bio;
}

// The pointer leads into the BIO's own buffer, so the bytes are copied out before the BIO is
// freed.
std::string textOf(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(length));
}

// Up to 16384 bytes are parsed. The callback returns an empty pass phrase because with none given
// OpenSSL would prompt on the terminal and block the server.
Key privateKeyOf(const std::string& pem) {
  if (pem.size() > 16384) throw KeyMaterialError("The private key is too large");
  Bio bio = memoryOf(pem);
  // No pass phrase is ever asked for: an encrypted key is refused.
  Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr));
  if (!key) throw KeyMaterialError("The private key is not a readable PEM key without a pass phrase");
  return key;
}

Cert certificateOf(const std::string& pem) {
  if (pem.size() > 16384) throw KeyMaterialError("The certificate is too large");
  Bio bio = memoryOf(pem);
  Cert certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!certificate) throw KeyMaterialError("The certificate is not a readable PEM certificate");
  return certificate;
}

Key newKey() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  if (!key) throw std::runtime_error("cannot generate a key pair");
  return key;
}

// No cipher is given, so the PEM holds the key in the clear; sealing it is up to the caller.
std::string privatePem(EVP_PKEY* key) {
  Bio out(BIO_new(BIO_s_mem()));
  if (!PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
    throw std::runtime_error("cannot write the key");
  return textOf(out.get());
}

// Appends one field to the name in place. An empty value leaves the field out, and one that
// OpenSSL refuses, such as broken UTF-8, is reported as the caller's error.
void addEntry(X509_NAME* name, const char* field, const std::string& value) {
  if (value.empty()) return;
  if (!X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.data()),
                                  static_cast<int>(value.size()), -1, 0))
    throw KeyMaterialError(std::string("The till's ") + field + " cannot stand in a certificate");
}

}  // namespace

TillKeyPair generateKeyPair() {
  Key key = newKey();
  Bio pub(BIO_new(BIO_s_mem()));
  if (!PEM_write_bio_PUBKEY(pub.get(), key.get())) throw std::runtime_error("cannot write the key");
  return {privatePem(key.get()), textOf(pub.get())};
}

std::string certificateRequest(const std::string& privateKeyPem, const std::string& commonName,
                               const std::string& organisation, const std::string& serialNumber) {
  Key key = privateKeyOf(privateKeyPem);
  Request request(X509_REQ_new());
  // Version 0 is the encoding of v1, the one version a PKCS#10 request has.
  X509_REQ_set_version(request.get(), 0);
  // The name belongs to the request: entries go straight into it and it must not be freed here.
  X509_NAME* name = X509_REQ_get_subject_name(request.get());
  addEntry(name, "CN", commonName.substr(0, 64));
  addEntry(name, "O", organisation.substr(0, 64));
  addEntry(name, "serialNumber", serialNumber.substr(0, 64));
  X509_REQ_set_pubkey(request.get(), key.get());
  // Signing comes last because the signature covers the subject and public key set above; issue()
  // checks it.
  if (X509_REQ_sign(request.get(), key.get(), EVP_sha256()) <= 0) throw std::runtime_error("cannot sign the request");
  Bio out(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509_REQ(out.get(), request.get());
  return textOf(out.get());
}

void checkImported(const std::string& privateKeyPem, const std::string& certificatePem) {
  Key key = privateKeyOf(privateKeyPem);
  Cert certificate = certificateOf(certificatePem);
  // Compares the certificate's public key with the public half of the private key.
  if (X509_check_private_key(certificate.get(), key.get()) != 1)
    throw KeyMaterialError("The certificate does not belong to the private key");
}

// ECDSA draws a random value for each signature, so signing one text twice gives different bytes,
// and with them different verification numbers. A coupon sent again must carry its first signature
// to be recognised.
std::string sign(const std::string& privateKeyPem, std::string_view message) {
  Key key = privateKeyOf(privateKeyPem);
  DigestContext context(EVP_MD_CTX_new());
  std::size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(message.data());
  // With no buffer the call signs nothing and only sets length to the most a signature can take.
  if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, data, message.size()) != 1)
    throw std::runtime_error("cannot sign the coupon");
  std::string signature(length, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                     message.size()) != 1)
    throw std::runtime_error("cannot sign the coupon");
  // A DER signature varies in length: P-256 reserves 72 bytes but may use 70 or 71. Zeros left at
  // the end would become part of the signature and spoil it.
  signature.resize(length);
  return signature;
}

// An unreadable certificate throws KeyMaterialError; a signature that does not match gives false.
bool verify(const std::string& certificatePem, std::string_view message, std::string_view signature) {
  Cert certificate = certificateOf(certificatePem);
  Key key(X509_get_pubkey(certificate.get()));
  if (!key) return false;
  DigestContext context(EVP_MD_CTX_new());
  if (EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
  // OpenSSL answers 1 for a match, 0 for a mismatch and may answer negative for an error, so only
  // 1 counts.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

struct CertificateAuthority::Keys {
  Key key;
  Cert certificate;
};

// Builds a self-signed root with a new key, so each object is an authority of its own and its key
// is gone with it.
CertificateAuthority::CertificateAuthority() : keys_(new Keys{newKey(), Cert(X509_new())}) {
  X509* ca = keys_->certificate.get();
  // Version 2 is the encoding of X.509 v3.
  X509_set_version(ca, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(ca), 1);
  X509_gmtime_adj(X509_getm_notBefore(ca), 0);
  X509_gmtime_adj(X509_getm_notAfter(ca), 3650L * 24 * 3600);
  X509_NAME* name = X509_get_subject_name(ca);
  addEntry(name, "CN", "Fiscal test authority");
  // The name is copied, so its entry must be added before this line.
  X509_set_issuer_name(ca, name);
  X509_set_pubkey(ca, keys_->key.get());
  X509_sign(ca, keys_->key.get(), EVP_sha256());
}

// Keys is complete only in this source file, so the delete has to stand here; the deleted copy
// operations keep it from running twice.
CertificateAuthority::~CertificateAuthority() { delete keys_; }

std::string CertificateAuthority::issue(const std::string& requestPem, int days) const {
  Bio in = memoryOf(requestPem);
  Request request(PEM_read_bio_X509_REQ(in.get(), nullptr, nullptr, nullptr));
  if (!request) throw KeyMaterialError("The certificate request is not readable");
  Key requestKey(X509_REQ_get_pubkey(request.get()));
  // Shows that the sender holds the private key of the public key to be certified.
  if (!requestKey || X509_REQ_verify(request.get(), requestKey.get()) != 1)
    throw KeyMaterialError("The certificate request is not signed by its key");
  Cert certificate(X509_new());
  X509_set_version(certificate.get(), 2);
  std::uint64_t serial = 0;
  // The cast to unsigned char matters: where char is signed, a byte 0x80 would otherwise widen to
  // set all higher bits and wipe out the bytes before it.
  for (const char byte : randomBytes(8)) serial = serial << 8 | static_cast<unsigned char>(byte);
  // The shift leaves 63 bits, so the serial fits eight bytes in DER without a leading zero byte.
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serial >> 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  // Widened before multiplying; 365 days are 31,536,000 seconds.
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), static_cast<long>(days) * 24 * 3600);
  X509_set_subject_name(certificate.get(), X509_REQ_get_subject_name(request.get()));
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(keys_->certificate.get()));
  X509_set_pubkey(certificate.get(), requestKey.get());
  if (X509_sign(certificate.get(), keys_->key.get(), EVP_sha256()) <= 0)
    throw std::runtime_error("cannot sign the certificate");
  Bio out(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(out.get(), certificate.get());
  return textOf(out.get());
}

// Hashes the secret with the context text as BLAKE2b key. Changing either gives another key, and
// texts sealed before can no longer be opened.
KeySealer::KeySealer(std::string_view secret) : key_(crypto_secretbox_KEYBYTES, '\0') {
  // A result of 1 means libsodium was already started, so only a negative one is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  static constexpr std::string_view context = "vantorel fiscal till keys";
  crypto_generichash(reinterpret_cast<unsigned char*>(key_.data()), key_.size(),
                     reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     reinterpret_cast<const unsigned char*>(context.data()), context.size());
}

std::string KeySealer::seal(std::string_view plain) const {
  // A fresh nonce for each text: repeating one under the same key would break the secrecy of both.
  // It need not be secret and stays in front, where open() reads it.
  std::string out = randomBytes(crypto_secretbox_NONCEBYTES);
  // 24 bytes of nonce and 16 of authentication tag are added, so 100 bytes seal to 140.
  out.resize(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), bytes, reinterpret_cast<const unsigned char*>(key_.data()));
  return out;
}

std::string KeySealer::open(std::string_view sealed) const {
  // Must come before the subtraction below, which would wrap around to a huge size for fewer than
  // 40 bytes. Exactly 40 is a sealed empty text.
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    throw std::runtime_error("a sealed till key is damaged");
  std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  // The tag is checked before anything is decrypted, so a wrong key or a changed byte ends in the
  // exception and yields no text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), bytes + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, bytes,
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0)
    throw std::runtime_error("a sealed till key cannot be opened with the server's fiscal key");
  return plain;
}

}  // namespace vts::fiscal
