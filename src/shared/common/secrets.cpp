#include "secrets.h"

#include <algorithm>
#include <optional>

#include "characters.h"
#include "keys.h"
#include "reading.h"
#include "values.h"

namespace kelvra::secrets {
namespace {

std::optional<Secret> keyed_at(Text text, std::size_t at, std::size_t floor, Marks& marks) {
  const Separator separator = separator_at(text, at);
  if (separator.length == 0) return std::nullopt;
  const auto key = key_before(text, at, floor);
  if (!key) return std::nullopt;
  const auto value = value_after(text, *key, at + separator.length, separator.spoken, marks);
  if (!value) return std::nullopt;
  return Secret{Shape::keyed, key->key,    key->quoted,  separator.spoken, key->start,
                key->end,     value->open, value->close, value->end};
}

// A command line's option and its value after a blank: --password ….
std::optional<Secret> option_value_at(Text text, std::size_t at, Marks& marks) {
  const auto option = option_at(text, at);
  if (!option || option->end == text.size() || !is_blank(text[option->end])) return std::nullopt;
  const std::size_t next = after_blanks(text, option->end);
  if (next == text.size() || py::is_line_break(text[next]) || text[next] == U'-') {
    return std::nullopt;  // the next option, or nothing
  }
  const auto value = value_after(text, *option, option->end, false, marks);
  if (!value) return std::nullopt;
  return Secret{Shape::keyed, option->key, false,        false,     option->start,
                option->end,  value->open, value->close, value->end};
}

// The encoded key of a private key's PEM block, between its BEGIN and END lines.
std::optional<Secret> private_key_block_at(std::size_t at, Marks& marks) {
  const auto block = marks.key_blocks.at(at);
  if (!block || !block->private_key) return std::nullopt;
  return Secret{Shape::key_block, Key::plain,  false,           false,          block->start,
                block->body,      block->body, block->body_end, block->body_end};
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

std::vector<Secret> find_secrets(Text original) {
  const Reading reading(original);
  const Text text = reading.text();
  Marks marks(text);
  std::vector<Secret> found;
  std::size_t floor = 0;
  for (std::size_t at = 0; at < text.size();) {
    auto secret = keyed_at(text, at, floor, marks);
    if (!secret) secret = option_value_at(text, at, marks);
    if (!secret) secret = private_key_block_at(at, marks);
    if (!secret) secret = link_user_info_at(text, at, floor);
    if (!secret) secret = scheme_token_at(text, at, floor);
    if (!secret) secret = json_web_token_at(text, at, floor);
    if (!secret) {
      ++at;
      continue;
    }
    at = floor = std::max(secret->end, at + 1);
    for (std::size_t* offset : {&secret->start, &secret->key_end, &secret->value_start,
                                &secret->value_end, &secret->end}) {
      *offset = reading.written_at(*offset);
    }
    found.push_back(*secret);
  }
  return found;
}

std::u32string fold_white_space(Text original) {
  const std::u32string widths = fold_widths(original);
  const Text text = widths;
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (!py::is_space(text[at])) {
      folded.push_back(original[at++]);
      continue;
    }
    bool breaks = false;
    for (; at < text.size() && py::is_space(text[at]); ++at) {
      breaks = breaks || py::is_line_break(text[at]);
    }
    if (folded.empty() || at == text.size()) continue;
    folded.push_back(breaks && begins_with_key(text, at) ? U'\n' : U' ');
  }
  return folded;
}

}  // namespace kelvra::secrets
