/*
 * Derives account keys and shortens identities for display. The presence of an `@` decides whether
 * a username or account name is treated as an e-mail, and `mask_email` itself falls back to
 * `mask_text` without one.
 */
#include "masks.h"

#include "extension/hash.h"

namespace kelvra::dorlan {
namespace {

constexpr const char* AT = "@";
constexpr const char* HIDDEN = "***";

py::Str tail(const py::Str& text, std::size_t length) {
  return text.slice(text.size() > length ? text.size() - length : 0);
}

}  // namespace

// Stripping and casefolding give " Shop " and "shop" the same key. The prefix, order and
// separators are part of the hash, so changing them breaks the match with recorded accounts.
py::Str seller_sprite_account_key(const py::Str& name, const py::Str& username) {
  return py::sha256_hex("seller_sprite:" + name.strip().casefold() + ":" +
                        username.strip().casefold());
}

py::Str mask_text(const py::Str& value) {
  const py::Str text = value.strip();
  // First and last character would reveal a text this short entirely, so "ab" becomes "**"; "abc"
  // becomes "a***c".
  if (text.size() <= 2) return py::Str(std::u32string(text.size(), U'*'));
  return text.head(1) + HIDDEN + tail(text, 1);
}

py::Str mask_email(const py::Str& value) {
  const py::Str text = value.strip();
  const auto parts = text.split_once(AT);
  if (!parts) return mask_text(text);
  // An empty local part still gets a star: "@host" becomes "****@host".
  return parts->before.head(1).or_text("*") + HIDDEN + AT + parts->after;
}

py::Str mask_username(const py::Str& value) {
  return value.contains(AT) ? mask_email(value) : mask_text(value);
}

py::Str public_account_name(const py::Str& value) {
  return value.contains(AT) ? mask_email(value) : value;
}

py::Str mask_quota_identity(const py::Str& identity_type, const py::Str& key,
                            const py::Str& identity_hash) {
  if (identity_type == py::Str("email")) return mask_email(key);
  if (identity_type == py::Str("api_key")) {
    const py::Str digest = key.remove_prefix("sha256:");
    if (digest.empty()) return "api_key:unknown";
    // For example, "sha256:0123456789abcdef" is shown as "api_key:012345...cdef".
    return "api_key:" + digest.head(6) + "..." + tail(digest, 4);
  }
  const py::Str hash = identity_hash.strip();
  if (hash.empty()) return identity_type + ":unknown";
  return identity_type + ":" + hash.head(8) + "...";
}

}  // namespace kelvra::dorlan
