#include "secrets.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "extension/unicode.h"

namespace kelvra::secrets {
namespace {

using Text = std::u32string_view;

// The names of credentials, as lower-case words. A key names a credential when its last words
// are one of these: client_secret, X-Auth-Token, accessToken and AccessKeyId do, token-count and
// password_hint do not. Words are split at "_", "-" and "." and where the letter case turns, as in
// camelCase, PascalCase and APIKey; a key written as one lower-case word must be listed whole.
constexpr Text CREDENTIAL_NAMES[] = {
    U"password",     U"passwd",       U"pwd",        U"passphrase",    U"token",
    U"secret",       U"jwt",          U"cookie",     U"authorization", U"webhook",
    U"api key",      U"apikey",       U"session id", U"sessionid",     U"sid",
    U"phpsessid",    U"jsessionid",   U"access key", U"access key id", U"accesskey",
    U"accesskeyid",  U"secret key",   U"secretkey",  U"private key",   U"privatekey",
    U"signature",    U"sig",          U"sign",       U"credential",    U"credentials",
    U"accesstoken",  U"refreshtoken", U"authtoken",  U"sessiontoken",  U"idtoken",
    U"clientsecret", U"apisecret",    U"appsecret",  U"secretid",      U"privatetoken",
};

// Chinese names of credentials; a Chinese word may stand right before one (登录密码).
constexpr Text CHINESE_NAMES[] = {U"密码", U"令牌",   U"密钥",  U"秘钥",
                                  U"口令", U"授权码", U"验证码"};

// What may follow "password is" without being the password.
constexpr Text NOT_A_VALUE[] = {
    U"a",         U"an",         U"the",    U"not",       U"no",       U"now",      U"still",
    U"also",      U"only",       U"too",    U"already",   U"being",    U"invalid",  U"incorrect",
    U"wrong",     U"missing",    U"empty",  U"blank",     U"expired",  U"required", U"revoked",
    U"malformed", U"null",       U"none",   U"undefined", U"set",      U"unset",    U"valid",
    U"correct",   U"present",    U"absent", U"ok",        U"okay",     U"fine",     U"changed",
    U"reset",     U"updated",    U"used",   U"needed",    U"rejected", U"disabled", U"locked",
    U"unknown",   U"incomplete",
};

constexpr char32_t ascii_lower(char32_t c) { return py::is_ascii_upper(c) ? c + 32 : c; }

bool is_blank(char32_t c) { return py::is_space(c) && !py::is_line_break(c); }

// A character of a key written in ASCII: JSON, headers, query strings, config paths.
constexpr bool is_key_char(char32_t c) {
  return py::is_ascii_alnum(c) || c == U'_' || c == U'-' || c == U'.';
}

constexpr bool is_ascii_word(char32_t c) { return py::is_ascii_alnum(c) || c == U'_'; }

bool is_closing_quote(char32_t c) {
  return c == U'"' || c == U'\'' || c == U'”' || c == U'’' || c == U'＂' || c == U'＇';
}

// The quote that closes a text opened by `c`, or 0 when `c` opens none.
constexpr char32_t closing_quote(char32_t c) {
  switch (c) {
    case U'"': return U'"';
    case U'\'': return U'\'';
    case U'“':
    case U'”': return U'”';
    case U'‘':
    case U'’': return U'’';
    case U'＂': return U'＂';
    case U'＇': return U'＇';
    default: return 0;
  }
}

constexpr char32_t closing_bracket(char32_t c) {
  return c == U'[' ? U']' : c == U'{' ? U'}' : c == U'(' ? U')' : 0;
}

bool equals_ignoring_case(Text text, std::size_t at, Text word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

// The words of an ASCII key, lower-cased: "X-Amz-Credential" is x, amz, credential; "APIKey" is
// api, key; "sessionID" is session, id.
std::vector<std::u32string> words_of(Text key) {
  std::vector<std::u32string> words;
  std::u32string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(std::exchange(word, {}));
  };
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char32_t c = key[i];
    if (!py::is_ascii_alnum(c)) {
      flush();
      continue;
    }
    if (py::is_ascii_upper(c) && i > 0) {
      const char32_t before = key[i - 1];
      const bool after_lower = py::is_ascii_lower(before) || py::is_ascii_digit(before);
      const bool ends_capitals =
          py::is_ascii_upper(before) && i + 1 < key.size() && py::is_ascii_lower(key[i + 1]);
      if (after_lower || ends_capitals) flush();
    }
    word.push_back(ascii_lower(c));
  }
  flush();
  return words;
}

// Whether the key's last words are the name's words, which a blank separates.
bool ends_with_words(const std::vector<std::u32string>& words, Text name) {
  std::vector<Text> parts;
  for (std::size_t from = 0;;) {
    const std::size_t blank = name.find(U' ', from);
    parts.push_back(name.substr(from, blank - from));
    if (blank == Text::npos) break;
    from = blank + 1;
  }
  return parts.size() <= words.size() &&
         std::equal(parts.rbegin(), parts.rend(), words.rbegin(),
                    [](Text part, const std::u32string& word) { return part == word; });
}

struct KeyName {
  bool credential = false;
  Key key = Key::plain;
};

KeyName name_of_ascii_key(Text key) {
  const auto words = words_of(key);
  if (words.empty()) return {};
  for (const Text name : CREDENTIAL_NAMES) {
    if (!ends_with_words(words, name)) continue;
    const Key kind = words.back() == U"authorization" ? Key::authorization
                     : words.back() == U"cookie"      ? Key::cookie
                                                      : Key::plain;
    return {true, kind};
  }
  return {};
}

std::optional<std::size_t> chinese_name_before(Text text, std::size_t end, std::size_t floor) {
  for (const Text name : CHINESE_NAMES) {
    if (end >= floor + name.size() && text.substr(end - name.size(), name.size()) == name) {
      return end - name.size();
    }
  }
  return std::nullopt;
}

struct KeySpan {
  std::size_t start, end;
  Key key;
  bool quoted;
};

// The credential key that ends right before a separator at `at`, not reaching below `floor`.
std::optional<KeySpan> key_before(Text text, std::size_t at, std::size_t floor, bool spoken) {
  std::size_t end = at;
  if (!spoken) {
    while (end > floor && is_blank(text[end - 1])) --end;
  }
  bool quoted = false;
  if (end > floor && is_closing_quote(text[end - 1])) {
    quoted = true;
    --end;
    while (end > floor && text[end - 1] == U'\\') --end;
  }
  std::size_t start = end;
  while (start > floor && is_key_char(text[start - 1])) --start;
  while (start < end && !py::is_ascii_alnum(text[start])) ++start;
  if (start == end) {
    const auto chinese = chinese_name_before(text, end, floor);
    if (!chinese) return std::nullopt;
    return KeySpan{*chinese, end, Key::plain, quoted};
  }
  // "api key", with a blank between the words.
  if (end - start == 3 && equals_ignoring_case(text, start, U"key") && start >= floor + 4 &&
      equals_ignoring_case(text, start - 4, U"api ")) {
    return KeySpan{start - 4, end, Key::plain, quoted};
  }
  const KeyName name = name_of_ascii_key(text.substr(start, end - start));
  if (!name.credential) return std::nullopt;
  return KeySpan{start, end, name.key, quoted};
}

// The length of a separator at `at`: "=", ":", their full-width forms, "=>" as Ruby and PHP
// write a hash, or the word " is ".
std::size_t separator_at(Text text, std::size_t at) {
  const char32_t c = text[at];
  if (c == U'=') return text.substr(at + 1, 1) == U">" ? 2 : 1;
  if (c == U'＝' || c == U'：') return 1;
  if (c == U':') return text.substr(at + 1, 2) == U"//" ? 0 : 1;
  if (c == U' ' && equals_ignoring_case(text, at + 1, U"is ")) return 4;
  return 0;
}

struct Value {
  std::size_t start, open, close, end;  // open/close: inside its quotes
};

// `&name=` and `; name=` continue a query string or a cookie header: they end the value before.
bool starts_a_pair(Text text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && is_key_char(text[i])) ++i;
  return i > at && i < text.size() && text[i] == U'=';
}

bool ends_a_bare_value(Text text, std::size_t at, int depth) {
  const char32_t c = text[at];
  if (py::is_space(c)) return true;
  switch (c) {
    case U',':
    case U';':
    case U'|':
    case U'"':
    case U'\'':
    case U'”':
    case U'’':
    case U'＂':
    case U'＇':
    case U'，':
    case U'；':
    case U'。':
    case U'、':
    case U'）':
    case U'】': return true;
    case U')':
    case U']':
    case U'}': return depth == 0;
    case U'&': return starts_a_pair(text, at + 1);
    default: return false;
  }
}

std::size_t bare_end(Text text, std::size_t from) {
  int depth = 0;
  std::size_t i = from;
  for (; i < text.size() && !ends_a_bare_value(text, i, depth); ++i) {
    if (closing_bracket(text[i]) != 0) ++depth;
    if (depth > 0 && (text[i] == U')' || text[i] == U']' || text[i] == U'}')) --depth;
  }
  return i;
}

std::size_t line_end(Text text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && !py::is_line_break(text[i])) ++i;
  return i;
}

// A value in quotes that a backslash escapes, as JSON inside a JSON string or a repr writes it:
// it closes at the same quote behind as many backslashes. A quote behind more of them belongs to
// the value; one behind fewer closes the text around it, and ends the value there.
std::optional<Value> escaped_quoted(Text text, std::size_t at) {
  std::size_t slashes = 0;
  while (at + slashes < text.size() && text[at + slashes] == U'\\') ++slashes;
  const std::size_t quote_at = at + slashes;
  if (quote_at >= text.size() || (text[quote_at] != U'"' && text[quote_at] != U'\'')) {
    return std::nullopt;
  }
  const char32_t quote = text[quote_at];
  const std::size_t open = quote_at + 1;
  for (std::size_t i = open; i < text.size();) {
    const char32_t c = text[i];
    if (py::is_line_break(c) || c == quote) return Value{at, open, i, i};
    if (c != U'\\') {
      ++i;
      continue;
    }
    std::size_t run = 0;
    while (i + run < text.size() && text[i + run] == U'\\') ++run;
    if (i + run < text.size() && text[i + run] == quote) {
      if (run == slashes) return Value{at, open, i, i + run + 1};
      if (run < slashes) return Value{at, open, i, i};
      i += run + 1;
    } else {
      i += run;
    }
  }
  return Value{at, open, text.size(), text.size()};
}

// A value in quotes: to the closing quote that no backslash escapes, or the end of the line.
Value quoted(Text text, std::size_t at, std::size_t open) {
  const char32_t quote = closing_quote(text[open - 1]);
  const bool escapes = quote == U'"' || quote == U'\'';
  for (std::size_t i = open; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (py::is_line_break(c)) return Value{at, open, i, i};
    if (c == quote) return Value{at, open, i, i + 1};
    if (escapes && c == U'\\' && i + 1 < text.size() && !py::is_line_break(text[i + 1])) ++i;
  }
  return Value{at, open, text.size(), text.size()};
}

// A list, object or group, to its balanced closing bracket, over lines when it spans them; one
// that never closes runs to the end of its line.
Value bracketed(Text text, std::size_t at) {
  std::vector<char32_t> expected{closing_bracket(text[at])};
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'"' || c == U'\'') {
      for (++i; i < text.size() && text[i] != c; ++i) {
        if (text[i] == U'\\') ++i;
      }
      if (i >= text.size()) break;
    } else if (const char32_t close = closing_bracket(c)) {
      expected.push_back(close);
    } else if (c == expected.back()) {
      expected.pop_back();
      if (expected.empty()) return Value{at, at, i + 1, i + 1};
    }
  }
  const std::size_t end = line_end(text, at);
  return Value{at, at, end, end};
}

// A string literal with a prefix, as a repr writes bytes: b'…', rb"…".
std::optional<std::size_t> prefixed_quote(Text text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && i < at + 2 &&
         std::u32string_view(U"bBrRuUfF").find(text[i]) != Text::npos) {
    ++i;
  }
  if (i == at || i >= text.size() || (text[i] != U'"' && text[i] != U'\'')) return std::nullopt;
  if (at > 0 && is_ascii_word(text[at - 1])) return std::nullopt;
  return i + 1;
}

// Cookie pairs, name=value, joined by semicolons or blanks; empty when the text holds none.
std::size_t cookie_pairs_end(Text text, std::size_t from) {
  const auto pair_end = [&](std::size_t at) -> std::optional<std::size_t> {
    std::size_t i = at;
    const auto in_name = [&](char32_t c) {
      return !py::is_space(c) && std::u32string_view(U"\"',}|;=").find(c) == Text::npos;
    };
    while (i < text.size() && in_name(text[i])) ++i;
    if (i == at || i >= text.size() || text[i] != U'=') return std::nullopt;
    for (++i; i < text.size(); ++i) {
      if (py::is_space(text[i]) || std::u32string_view(U"\"',}|;").find(text[i]) != Text::npos)
        break;
    }
    return i;
  };
  std::size_t end = from;
  for (std::size_t at = from;;) {
    const auto next = pair_end(at);
    if (!next) return end;
    end = *next;
    at = end;
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at < text.size() && text[at] == U';') ++at;
    while (at < text.size() && is_blank(text[at])) ++at;
  }
}

// An authorization scheme word and the blanks after it: "Bearer ", "Basic ".
std::size_t scheme_end(Text text, std::size_t at, Key key) {
  std::size_t i = at;
  if (key == Key::authorization) {
    if (i < text.size() && py::is_ascii_letter(text[i])) {
      while (i < text.size() && (is_ascii_word(text[i]) || text[i] == U'-')) ++i;
    }
  } else if (equals_ignoring_case(text, at, U"bearer")) {
    i = at + 6;
  } else if (equals_ignoring_case(text, at, U"basic")) {
    i = at + 5;
  }
  if (i == at || i >= text.size() || !is_blank(text[i])) return at;
  while (i < text.size() && is_blank(text[i])) ++i;
  return i < text.size() && !py::is_space(text[i]) ? i : at;
}

// Whether a line begins with a key and its separator, so that it is no value of the line before.
bool begins_with_key(Text text, std::size_t at) {
  std::size_t i = at;
  if (i < text.size() && is_closing_quote(text[i])) ++i;
  const std::size_t name = i;
  while (i < text.size() && is_key_char(text[i])) ++i;
  if (i == name) return false;
  if (i < text.size() && is_closing_quote(text[i])) ++i;
  while (i < text.size() && is_blank(text[i])) ++i;
  return i < text.size() && separator_at(text, i) != 0 && text[i] != U' ';
}

bool is_a_word_not_a_value(Text text, std::size_t from, std::size_t to) {
  std::u32string word;
  for (std::size_t i = from; i < to; ++i) word.push_back(ascii_lower(text[i]));
  return std::ranges::find(NOT_A_VALUE, Text(word)) != std::end(NOT_A_VALUE);
}

// The value after a key's separator, which ends at `from`.
std::optional<Value> value_after(Text text, std::size_t from, Key key, bool spoken) {
  std::size_t at = from;
  while (at < text.size() && is_blank(text[at])) ++at;
  if (at >= text.size()) return std::nullopt;
  if (py::is_line_break(text[at])) {
    // A key that ends its line takes its value from the next one (YAML writes it so), unless
    // that line starts with a key of its own, as the next header does.
    if (spoken) return std::nullopt;
    at += text.substr(at, 2) == U"\r\n" ? 2 : 1;
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at >= text.size() || py::is_line_break(text[at]) || begins_with_key(text, at)) {
      return std::nullopt;
    }
  }
  const char32_t c = text[at];
  std::optional<Value> value;
  if (c == U'\\') {
    value = escaped_quoted(text, at);
  } else if (closing_quote(c) != 0) {
    value = quoted(text, at, at + 1);
  } else if (const auto open = prefixed_quote(text, at)) {
    value = quoted(text, at, *open);
  } else if (closing_bracket(c) != 0) {
    value = bracketed(text, at);
  } else {
    const std::size_t token = scheme_end(text, at, key);
    std::size_t end = key == Key::cookie ? cookie_pairs_end(text, token) : token;
    if (end == token) end = bare_end(text, token);
    // "password is expired" says what the password is, not what it is.
    if (spoken && is_a_word_not_a_value(text, at, end)) return std::nullopt;
    value = Value{at, at, end, end};
  }
  if (value && value->close == value->open) return std::nullopt;  // "" and \"\" hold nothing
  return value;
}

std::optional<Secret> keyed_at(Text text, std::size_t at, std::size_t floor) {
  const std::size_t length = separator_at(text, at);
  if (length == 0) return std::nullopt;
  const bool spoken = length == 4;  // " is "
  const auto key = key_before(text, at, floor, spoken);
  if (!key) return std::nullopt;
  const auto value = value_after(text, at + length, key->key, spoken);
  if (!value) return std::nullopt;
  return Secret{Shape::keyed, key->key,    key->quoted,  spoken,    key->start,
                key->end,     value->open, value->close, value->end};
}

bool at_word_start(Text text, std::size_t at, std::size_t floor) {
  return at == floor || !is_ascii_word(text[at - 1]);
}

// A token after the word Bearer or Basic with no key before them.
std::optional<Secret> scheme_token_at(Text text, std::size_t at, std::size_t floor) {
  if (!at_word_start(text, at, floor)) return std::nullopt;
  const std::size_t token = scheme_end(text, at, Key::plain);
  if (token == at) return std::nullopt;
  std::size_t end = token;
  bool digit = false;
  while (end < text.size() &&
         (py::is_ascii_alnum(text[end]) || Text(U"-._~+/").find(text[end]) != Text::npos)) {
    digit = digit || py::is_ascii_digit(text[end]);
    ++end;
  }
  while (end < text.size() && text[end] == U'=') ++end;
  if (end - token < 8 || (!digit && end - token < 20)) return std::nullopt;
  return Secret{Shape::scheme_token, Key::authorization, false, false, at, token, token, end, end};
}

// A JSON Web Token, or the first part of one: "eyJ" opens the encoded JSON object.
std::optional<Secret> json_web_token_at(Text text, std::size_t at, std::size_t floor) {
  if (!at_word_start(text, at, floor) || text.substr(at, 3) != U"eyJ") return std::nullopt;
  std::size_t end = at + 3;
  while (end < text.size() &&
         (is_ascii_word(text[end]) || text[end] == U'-' || text[end] == U'.')) {
    ++end;
  }
  while (end > at && text[end - 1] == U'.') --end;
  if (end - at < 11) return std::nullopt;
  return Secret{Shape::json_web_token, Key::plain, false, false, at, at, at, end, end};
}

// The user info of a link, scheme://user:password@host, for any scheme.
std::optional<Secret> link_user_info_at(Text text, std::size_t at, std::size_t floor) {
  if (text.substr(at, 3) != U"://") return std::nullopt;
  std::size_t scheme = at;
  while (scheme > floor && (py::is_ascii_alnum(text[scheme - 1]) ||
                            Text(U"+.-").find(text[scheme - 1]) != Text::npos)) {
    --scheme;
  }
  if (scheme == at || !py::is_ascii_letter(text[scheme])) return std::nullopt;
  // The user info ends at the last "@" before the path: a password may hold an "@" unescaped.
  const std::size_t start = at + 3;
  std::optional<std::size_t> last_at;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (py::is_space(c) || Text(U"/?#\"'<>").find(c) != Text::npos) break;
    if (c == U'@') last_at = i;
  }
  if (!last_at || *last_at == start) return std::nullopt;
  return Secret{
      Shape::link_user_info, Key::plain, false, false, start, start, start, *last_at, *last_at};
}

}  // namespace

std::vector<Secret> find_secrets(Text text) {
  std::vector<Secret> found;
  std::size_t floor = 0;
  for (std::size_t at = 0; at < text.size();) {
    auto secret = keyed_at(text, at, floor);
    if (!secret) secret = link_user_info_at(text, at, floor);
    if (!secret) secret = scheme_token_at(text, at, floor);
    if (!secret) secret = json_web_token_at(text, at, floor);
    if (!secret) {
      ++at;
      continue;
    }
    found.push_back(*secret);
    at = floor = std::max(secret->end, at + 1);
  }
  return found;
}

bool is_credential_key(Text name) {
  std::size_t start = 0, end = name.size();
  while (start < end && py::is_space(name[start])) ++start;
  while (end > start && py::is_space(name[end - 1])) --end;
  const Text key = name.substr(start, end - start);
  if (key.empty()) return false;
  if (std::ranges::all_of(key, is_key_char)) return name_of_ascii_key(key).credential;
  return chinese_name_before(key, key.size(), 0).has_value();
}

}  // namespace kelvra::secrets
