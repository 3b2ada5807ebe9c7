#include "values.h"

#include <algorithm>
#include <string>

#include "keys.h"
#include "yaml.h"

namespace kelvra::secrets {
namespace {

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

// How far a spoken value is read before it must show a letter or digit.
constexpr std::size_t SPOKEN_WINDOW = 256;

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
    case U'」':
    case U'』':
    case U'】':
    case U'。':
    case U'、': return true;
    case U')':
    case U']':
    case U'}': return depth == 0;
    case U'&': return starts_a_pair(text, at + 1);
    default: return false;
  }
}

// The end of a run of characters that no terminator ends; Chinese writing ends one after a
// spoken separator.
std::size_t bare_end(Text text, std::size_t from, bool spoken) {
  int depth = 0;
  std::size_t i = from;
  for (; i < text.size() && !ends_a_bare_value(text, i, depth) && !(spoken && is_cjk(text[i]));
       ++i) {
    if (closing_bracket(text[i]) != 0) ++depth;
    if (depth > 0 && (text[i] == U')' || text[i] == U']' || text[i] == U'}')) --depth;
  }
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

// A value in quotes: to the closing quote that no backslash escapes. A value that a line break
// splits runs on to its closing quote on the next line; without one there it ends at the break.
Value quoted(Text text, std::size_t at, std::size_t open) {
  const char32_t quote = closing_quote(text[open - 1]);
  const bool escapes = quote == U'"' || quote == U'\'';
  std::optional<std::size_t> first_break;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (py::is_line_break(c)) {
      if (first_break) return Value{at, open, *first_break, *first_break};
      first_break = i;
      if (text.substr(i, 2) == U"\r\n") ++i;
      continue;
    }
    if (c == quote) return Value{at, open, i, i + 1};
    if (escapes && c == U'\\' && i + 1 < text.size() && !py::is_line_break(text[i + 1])) ++i;
  }
  const std::size_t end = first_break.value_or(text.size());
  return Value{at, open, end, end};
}

// A list, object or group, to its balanced closing bracket, over lines when it spans them; one
// that never closes runs to the end of its line. `text` may be the start of the text that
// `brackets` matches.
Value bracketed(Text text, std::size_t at, Brackets& brackets) {
  const auto closing = brackets.closing(at);
  const std::size_t end = closing && *closing < text.size() ? *closing + 1 : line_end(text, at);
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
// Chinese writing ends them after a spoken separator.
std::size_t cookie_pairs_end(Text text, std::size_t from, bool spoken) {
  const auto ends = [spoken](char32_t c) { return py::is_space(c) || (spoken && is_cjk(c)); };
  const auto pair_end = [&](std::size_t at) -> std::optional<std::size_t> {
    std::size_t i = at;
    const auto in_name = [&](char32_t c) {
      return !ends(c) && std::u32string_view(U"\"',}|;=").find(c) == Text::npos;
    };
    while (i < text.size() && in_name(text[i])) ++i;
    if (i == at || i >= text.size() || text[i] != U'=') return std::nullopt;
    for (++i; i < text.size(); ++i) {
      if (ends(text[i]) || std::u32string_view(U"\"',}|;").find(text[i]) != Text::npos) break;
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

// Whether a bare value is a credential key and its separator alone, as in "password: token: …":
// the key before it has no value, and the key is read with its own.
bool is_a_key_alone(Text text, std::size_t start, std::size_t end) {
  for (std::size_t at = start; at < end; ++at) {
    const Separator separator = separator_at(text, at);
    if (separator.length == 0) continue;
    if (separator.spoken || at + separator.length != end) return false;
    const auto key = key_before(text, at, start);
    return key && key->start == start;
  }
  return false;
}

// A PEM block, as a private key is written: from its BEGIN line through its END line.
std::optional<Value> key_block(std::size_t at, KeyBlocks& blocks) {
  const auto block = blocks.at(at);
  if (!block) return std::nullopt;
  return Value{at, at, block->end, block->end};
}

// Where the parameter after a comma starts: past blanks, and past one line break, as a header
// folded over several lines writes its parameters. A next line that holds no parameter ends the
// list at the comma all the same.
std::size_t after_comma(Text text, std::size_t from) {
  std::size_t at = after_blanks(text, from);
  if (at < text.size() && text[at] == U'\r') ++at;
  if (at < text.size() && text[at] == U'\n') ++at;
  return after_blanks(text, at);
}

// The parameters after an authorization scheme word, name=value or name="value" joined by commas,
// as Digest writes them: username="bob", nonce="…", response="…"; `from` when none start there.
// A quoted value left open on its line runs to the end of the line.
std::size_t auth_params_end(Text text, std::size_t from) {
  std::size_t end = from;
  for (std::size_t at = from;;) {
    std::size_t i = at;
    while (i < text.size() && is_key_char(text[i])) ++i;
    if (i == at || (i = after_blanks(text, i)) == text.size() || text[i] != U'=') return end;
    i = after_blanks(text, i + 1);
    if (i < text.size() && text[i] == U'"') {
      for (++i; i < text.size() && text[i] != U'"' && !py::is_line_break(text[i]); ++i) {
        if (text[i] == U'\\' && i + 1 < text.size() && !py::is_line_break(text[i + 1])) ++i;
      }
      if (i == text.size() || py::is_line_break(text[i])) return i;
      ++i;
    } else {
      while (i < text.size() && !py::is_space(text[i]) && text[i] != U',') ++i;
    }
    end = i;
    at = after_blanks(text, i);
    if (at == text.size() || text[at] != U',') return end;
    at = after_comma(text, at + 1);
  }
}

// The end of a value without quotes or brackets that starts at `from`. A sentence runs on after a
// spoken value without a blank, so Chinese writing ends it: 密码是abc123请查收; and a run of
// Chinese words is no value at all: 密码是必填项.
std::size_t bare_value_end(Text text, std::size_t from, Key key, bool spoken) {
  const std::size_t pairs = key == Key::cookie ? cookie_pairs_end(text, from, spoken) : from;
  return pairs == from ? bare_end(text, from, spoken) : pairs;
}

// A short number that Chinese writing follows says how long or how many: 验证码是6位数字,
// 密码为8-16位, 验证码为 6 位.
bool is_a_count(Text text, std::size_t from, std::size_t to) {
  std::size_t digits = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (py::is_ascii_digit(text[i])) {
      ++digits;
    } else if (Text(U"-~.").find(text[i]) == Text::npos) {
      return false;
    }
  }
  std::size_t next = to;
  while (next < text.size() && is_blank(text[next])) ++next;
  return digits > 0 && digits < 4 && next < text.size() && is_cjk(text[next]);
}

// Whether a bare value after a spoken separator, [start, end) with its token from `token`, is one:
// "password is expired" says what the password is like, and 验证码是6位数字 how long it is.
bool reads_as_a_value(Text text, std::size_t start, std::size_t token, std::size_t end) {
  std::u32string word;
  for (std::size_t i = start; i < end; ++i) word.push_back(ascii_lower(text[i]));
  return std::ranges::find(NOT_A_VALUE, Text(word)) == std::end(NOT_A_VALUE) &&
         !is_a_count(text, token, end);
}

// A letter or digit of a script other than Chinese, Japanese or Korean.
bool holds_code(Text text, std::size_t from, std::size_t to) {
  return std::any_of(text.begin() + from, text.begin() + to,
                     [](char32_t c) { return py::is_word(c) && !is_cjk(c); });
}

// The value that starts at `at`, in the first form that fits there.
std::optional<Value> value_at(Text text, std::size_t at, Key key, bool spoken, Marks& marks) {
  const char32_t c = text[at];
  std::optional<Value> value;
  if (c == U'\\') {
    value = escaped_quoted(text, at);
  } else if (closing_quote(c) != 0) {
    value = quoted(text, at, at + 1);
  } else if (const auto open = prefixed_quote(text, at)) {
    value = quoted(text, at, *open);
  } else if (closing_bracket(c) != 0) {
    value = bracketed(text, at, marks.brackets);
  } else if (const auto block = spoken ? std::nullopt : key_block(at, marks.key_blocks)) {
    value = block;
  } else {
    std::size_t token = scheme_end(text, at, key);
    std::size_t end = bare_value_end(text, token, key, spoken);
    if (key == Key::authorization && token != at) end = std::max(end, auth_params_end(text, token));
    if (end == token && token != at) {  // a scheme word that no token follows is the value
      token = at;
      end = bare_value_end(text, at, key, spoken);
    }
    if (spoken && !reads_as_a_value(text, at, token, end)) return std::nullopt;
    if (is_a_key_alone(text, token, end)) return std::nullopt;
    value = Value{at, at, end, end};
  }
  if (!value || value->close == value->open) return std::nullopt;  // "" and \"\" hold nothing
  // A spoken value holds a letter or digit; a quote may hold a message (提示密码是“必填项”), and
  // punctuation asks (你的密码是？).
  if (spoken && !holds_code(text, value->open, value->close)) return std::nullopt;
  return value;
}

std::optional<Value> value_from(Text text, const KeySpan& key, std::size_t from, bool spoken,
                                Marks& marks, bool properties);

// A value as configuration, code and headers write it, at `at`; `line_start` is where its line
// starts when it begins one. The tags and anchors before a value belong to it.
std::optional<Value> written_value_at(Text text, const KeySpan& key, std::size_t at,
                                      std::optional<std::size_t> line_start, Marks& marks,
                                      bool properties) {
  if (const auto end = collection_end(text, at, key.start, line_start)) {
    return Value{at, at, *end, *end};
  }
  if (const std::size_t after = properties ? properties_end(text, at) : at; after != at) {
    if (const auto value = value_from(text, key, after, false, marks, false)) {
      return Value{at, at, value->end, value->end};
    }
  }
  return value_at(text, at, key.key, false, marks);
}

std::optional<Value> value_from(Text text, const KeySpan& key, std::size_t from, bool spoken,
                                Marks& marks, bool properties) {
  std::size_t at = from;
  while (at < text.size() && is_blank(text[at])) ++at;
  if (at >= text.size()) return std::nullopt;
  std::optional<std::size_t> line_start;
  if (py::is_line_break(text[at])) {
    // A key that ends its line takes its value from the next line that holds anything (YAML
    // writes it so), unless that line starts with a key of its own, as the next header does.
    if (spoken) return std::nullopt;
    for (; at < text.size() && (is_blank(text[at]) || py::is_line_break(text[at])); ++at) {
      if (py::is_line_break(text[at])) line_start = at + 1;
    }
    if (at >= text.size() || begins_with_key(text, at)) return std::nullopt;
  }
  if (!spoken) return written_value_at(text, key, at, line_start, marks, properties);
  // Many spoken words before one long unclosed quote (密码是“密码是“…) would each read the text to
  // its end: a spoken value that holds no letter or digit in its first characters is none, and
  // only one that passes is read whole.
  const Text window = text.substr(0, std::min(text.size(), at + SPOKEN_WINDOW));
  if (!value_at(window, at, key.key, true, marks)) return std::nullopt;
  return value_at(text, at, key.key, true, marks);
}

}  // namespace

std::optional<Value> value_after(Text text, const KeySpan& key, std::size_t from, bool spoken,
                                 Marks& marks) {
  return value_from(text, key, from, spoken, marks, true);
}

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

}  // namespace kelvra::secrets
