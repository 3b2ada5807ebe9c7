#include "keys.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "reading.h"

namespace kelvra::secrets {
namespace {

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

// No credential name has a word longer than this.
constexpr std::size_t LONGEST_WORD = 16;

// Chinese names of credentials; a Chinese word may stand right before one (登录密码).
constexpr Text CHINESE_NAMES[] = {U"密码", U"令牌",   U"密钥",  U"秘钥",
                                  U"口令", U"授权码", U"验证码"};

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

// Whether the key's last words are the name's words, which a blank separates, or spell the name
// joined: PassWord is pass and word, which spell password.
bool ends_with_words(const std::vector<std::u32string>& words, Text name) {
  std::vector<Text> parts;
  std::u32string joined;
  for (std::size_t from = 0;;) {
    const std::size_t blank = name.find(U' ', from);
    parts.push_back(name.substr(from, blank - from));
    joined.append(parts.back());
    if (blank == Text::npos) break;
    from = blank + 1;
  }
  if (parts.size() <= words.size() &&
      std::equal(parts.rbegin(), parts.rend(), words.rbegin(),
                 [](Text part, const std::u32string& word) { return part == word; })) {
    return true;
  }
  std::u32string tail;
  for (auto word = words.rbegin(); word != words.rend() && tail.size() < joined.size(); ++word) {
    tail.insert(0, *word);
    if (tail == joined) return true;
  }
  return false;
}

struct KeyName {
  bool credential = false;
  Key key = Key::plain;
};

KeyName name_of_ascii_key(Text key) {
  auto words = words_of(key);
  // A number after the name tells keys of one kind apart: password_1, token2.
  if (words.size() > 1 && std::ranges::all_of(words.back(), py::is_ascii_digit)) words.pop_back();
  if (!words.empty()) {
    while (!words.back().empty() && py::is_ascii_digit(words.back().back()))
      words.back().pop_back();
  }
  if (words.empty() || words.back().empty()) return {};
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

// Words that say what a credential is: password is …, 密码是…, 密码为…, 密码就是….
constexpr Text COPULAS[] = {U" is", U"是", U"为", U"就是", U"也是"};
// Words that say what a credential became, after an optional 已 or 已经 and before an optional 了:
// 密码已改为…, 密码改成了….
constexpr Text CHANGES[] = {U"改成", U"改为", U"设为",   U"设成",   U"设置为", U"换成",
                            U"变成", U"变为", U"重置为", U"修改为", U"更改为", U"更新为"};

std::size_t word_at(Text text, std::size_t at, std::span<const Text> words) {
  for (const Text word : words) {
    if (equals_ignoring_case(text, at, word)) return word.size();
  }
  return 0;
}

// Whether a spoken word may start with `c`: most characters of a text start none.
constexpr bool starts_a_spoken_word(char32_t c) {
  if (c < 0x80) return c == U' ';
  const auto starts = [c](Text word) { return word.front() == c; };
  return c == U'已' || std::ranges::any_of(COPULAS, starts) || std::ranges::any_of(CHANGES, starts);
}

// The length of a spoken separator word at `at`, or 0.
std::size_t spoken_word_at(Text text, std::size_t at) {
  if (!starts_a_spoken_word(text[at])) return 0;
  if (const std::size_t copula = word_at(text, at, COPULAS)) return copula;
  std::size_t i = at;
  if (text.substr(i, 2) == U"已经") {
    i += 2;
  } else if (text.substr(i, 1) == U"已") {
    ++i;
  }
  const std::size_t change = word_at(text, i, CHANGES);
  if (change == 0) return 0;
  i += change;
  if (text.substr(i, 1) == U"了") ++i;
  return i - at;
}

// "=" and ":" and their kin, as configuration, code, headers and query strings write them.
std::size_t written_separator_at(Text text, std::size_t at) {
  const char32_t c = text[at];
  if (c == U'=') return text.substr(at + 1, 1) == U">" ? 2 : 1;
  if (c == U':') {
    if (text.substr(at + 1, 1) == U"=") return 2;
    return text.substr(at + 1, 2) == U"//" ? 0 : 1;
  }
  // "=" percent-encoded, as a query string inside another link writes it.
  if (c == U'%' && at + 2 < text.size() && text[at + 1] == U'3' &&
      ascii_lower(text[at + 2]) == U'd')
    return 3;
  return 0;
}

}  // namespace

std::optional<KeySpan> key_before(Text text, std::size_t at, std::size_t floor) {
  std::size_t end = at;
  // A separator may start the line after its key.
  while (end > floor && py::is_space(text[end - 1])) --end;
  bool quoted = false;
  if (end > floor && is_closing_quote(text[end - 1])) {
    quoted = true;
    --end;
    while (end > floor && text[end - 1] == U'\\') --end;
  }
  std::size_t start = end;
  while (start > floor && is_key_char(text[start - 1])) --start;
  // A key in a percent-encoded query string follows its encoded "?" or "&" (%3F, %26).
  if (start < end && start > floor && text[start - 1] == U'%' && end - start > 2 &&
      is_hex_digit(text[start]) && is_hex_digit(text[start + 1])) {
    start += 2;
  }
  while (start < end && !py::is_ascii_alnum(text[start])) ++start;
  if (start == end) {
    const auto chinese = chinese_name_before(text, end, floor);
    if (!chinese) return std::nullopt;
    return KeySpan{*chinese, end, Key::plain, quoted};
  }
  const KeyName name = name_of_ascii_key(text.substr(start, end - start));
  if (name.credential) return KeySpan{start, end, name.key, quoted};
  // A name of several words, with blanks between them: api key, access  key id, secret⇥key.
  std::u32string words(text.substr(start, end - start));
  std::size_t first = start;
  for (std::size_t more = 0; more < 2; ++more) {
    std::size_t gap = first;
    while (gap > floor && is_blank(text[gap - 1])) --gap;
    std::size_t word = gap;
    while (word > floor && gap - word <= LONGEST_WORD && py::is_ascii_alnum(text[word - 1])) --word;
    if (gap == first || word == gap || gap - word > LONGEST_WORD) return std::nullopt;
    words.insert(0, std::u32string(text.substr(word, gap - word)) + U' ');
    first = word;
    if (name_of_ascii_key(words).credential) return KeySpan{first, end, Key::plain, quoted};
  }
  return std::nullopt;
}

std::optional<KeySpan> option_at(Text text, std::size_t at) {
  if (text.substr(at, 2) != U"--" ||
      (at > 0 && !py::is_space(text[at - 1]) && closing_quote(text[at - 1]) == 0)) {
    return std::nullopt;
  }
  std::size_t end = at + 2;
  while (end < text.size() && is_key_char(text[end])) ++end;
  if (end == at + 2 || !py::is_ascii_alnum(text[at + 2])) return std::nullopt;
  const KeyName name = name_of_ascii_key(text.substr(at + 2, end - at - 2));
  if (!name.credential) return std::nullopt;
  return KeySpan{at + 2, end, name.key, false};
}

Separator separator_at(Text text, std::size_t at) {
  if (const std::size_t written = written_separator_at(text, at)) return {written, false};
  const std::size_t word = spoken_word_at(text, at);
  if (word == 0) return {0, false};
  std::size_t after = at + word;
  while (after < text.size() && is_blank(text[after])) ++after;
  if (after < text.size()) {
    if (const std::size_t written = written_separator_at(text, after)) {
      return {after + written - at, false};
    }
  }
  // " is" is a word only before a blank: "password isn't" says nothing.
  if (py::is_ascii_letter(text[at + word - 1]) && after == at + word) return {0, false};
  return {word, true};
}

bool begins_with_key(Text text, std::size_t at) {
  std::size_t i = at;
  if (i < text.size() && is_closing_quote(text[i])) ++i;
  const std::size_t name = i;
  while (i < text.size() && is_key_char(text[i])) ++i;
  if (i == name) return false;
  if (i < text.size() && is_closing_quote(text[i])) ++i;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i >= text.size()) return false;
  const Separator separator = separator_at(text, i);
  return separator.length != 0 && !separator.spoken;
}

bool is_credential_key(Text name) {
  const Reading reading(name);
  const Text text = reading.text();
  std::size_t start = 0, end = text.size();
  while (start < end && py::is_space(text[start])) ++start;
  while (end > start && py::is_space(text[end - 1])) --end;
  const Text key = text.substr(start, end - start);
  if (key.empty()) return false;
  if (std::ranges::all_of(key, is_key_char)) return name_of_ascii_key(key).credential;
  return chinese_name_before(key, key.size(), 0).has_value();
}

}  // namespace kelvra::secrets
