// Where a text holds a secret: a credential written as a key and its value (also as a command
// line's option, --password …), a token after an authorization scheme word, a JSON Web Token, the
// user info of a link, or a private key's PEM block. Full-width forms (ＴＯＫＥＮ＝…) and lookalike
// colons are read as the ASCII they stand for, and characters that show nothing as if they were
// not there.
//
// The finder only says where; each caller decides what stands in a secret's place. It is pure
// code-point logic and never calls into Python.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra::secrets {

enum class Shape : std::uint8_t {
  keyed,           // password=…, "token": "…", Cookie: …, 密码：…
  scheme_token,    // Bearer … without a key before it
  json_web_token,  // eyJ… standing alone
  link_user_info,  // the user:password@ of scheme://user:password@host
  key_block,       // the encoded key between the BEGIN and END lines of a private key's PEM block
};

enum class Key : std::uint8_t { plain, authorization, cookie };

// Offsets count code points: start <= key_end <= value_start <= value_end <= end.
// - keyed: the key as written is [start, key_end); a quote that closes the key, the separator and
//   an opening quote lie in [key_end, value_start); [value_end, end) is the closing quote.
// - the others: [start, value_start) is a scheme word and the blanks after it, a key block's BEGIN
//   line, or empty, and the secret is [value_start, value_end), with end == value_end.
struct Secret {
  Shape shape;
  Key key;
  bool key_quoted;  // a quote closes the key before its separator, as in JSON
  bool spoken;      // the separator is a word of a sentence: " is ", 是, 改为
  std::size_t start, key_end, value_start, value_end, end;
};

// Every secret of the text, left to right, none overlapping another.
std::vector<Secret> find_secrets(std::u32string_view text);

// The text with each secret replaced by what `replace(out, secret)` appends to `out` in its place;
// the text between secrets is copied unchanged.
template <class Replace>
std::u32string rewrite(std::u32string_view text, Replace&& replace) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (const Secret& secret : find_secrets(text)) {
    out.append(text.substr(copied, secret.start - copied));
    replace(out, secret);
    copied = secret.end;
  }
  out.append(text.substr(copied));
  return out;
}

// The text folded for a redaction that writes it on one line: each run of white space becomes one
// blank, or one line break where the line after it begins with a key and its separator, so that
// `find_secrets` still reads that line as one of its own, not as the value of a key that ends the
// line before (password:⏎token: …). No white space stays at either end. The caller turns the line
// breaks into blanks once the secrets are out.
std::u32string fold_white_space(std::u32string_view text);

// Whether a field of that name holds a credential: a key that `find_secrets` redacts.
bool is_credential_key(std::u32string_view name);

}  // namespace kelvra::secrets
