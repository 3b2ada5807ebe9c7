#include "identity.h"

#include "extension/hash.h"

namespace kelvra::marvost {
namespace {

py::Str text_attribute(const py::Object& account, const char* name) {
  return account.attr(name).as<py::Str>();
}

}  // namespace

py::Str account_key(const py::Object& account) {
  const py::Str name = text_attribute(account, "name").strip().casefold();
  const py::Str username = text_attribute(account, "username").strip().casefold();
  return py::sha256_hex("seller_sprite:" + name + ":" + username);
}

py::Str credential_version(const py::Object& account) {
  return py::sha256_hex(text_attribute(account, "password"));
}

AttemptKey attempt_key(const py::Object& account) {
  py::Str key = account_key(account);
  return {std::move(key), credential_version(account)};
}

py::Tuple attempt_key_tuple(const py::Object& account) {
  const auto [key, version] = attempt_key(account);
  return {key, version};
}

py::Str mask_username(const py::Str& username) {
  const py::Str value = username.strip();
  if (const auto parts = value.split_once("@")) {
    return parts->before.head(1).or_text("*") + "***@" + parts->after;
  }
  if (value.size() <= 2) return py::Str(std::u32string(value.size(), U'*'));
  return value.head(1) + "***" + value.slice(value.size() - 1);
}

}  // namespace kelvra::marvost
