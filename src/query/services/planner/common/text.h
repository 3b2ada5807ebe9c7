// The one canonical form of every word the planner compares, and where a term stands in a text.
//
// Normalised text is NFKC, fully case-folded and trimmed, with traditional Chinese characters read
// as their simplified forms (銷售額 is 销售额): one character for one, so that no offset moves.
// Matching works on its code points, and spans are offsets into it, never into the caller's raw
// text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extension/py.h"

namespace kelvra::planner {

using Text = std::u32string;
using TextView = std::u32string_view;

struct Span {
  std::size_t start;
  std::size_t end;
  friend bool operator==(const Span&, const Span&) = default;
};
using Spans = std::vector<Span>;

// Any object: a str (or subclass) gives its normalised form, anything else the empty text.
py::Str normalize(const py::Object& value);
Text normalized(const py::Object& value);
Text normalized(TextView text);

// The simplified form of a traditional Chinese character; any other character itself.
char32_t simplified(char32_t c);

// Whether a character is a Chinese ideograph (of the unified blocks and their first extension).
bool is_ideograph(char32_t c);

// A word of the question that the planner reads as a name typed with one character wrong
// (typos.h): 消售额 as 销售额; as the plain word that a casual one stands for (casual_words.h):
// 有木有 as 有没有; or as a time word or a word of rank typed by its sound (input_slips.h): 上个越
// as 上个月.
struct Typo {
  Span span;                  // in the text read
  std::u32string_view meant;  // the name it reads as; empty where two names fit it
  std::vector<std::u32string_view> candidates;  // what the names that fit it name, if two or more
  py::Str written;                              // as the user wrote it
  std::u32string_view told;  // how it was read, where it is no slip of the keys (口语说法)
  // The characters right before the span that the answer quotes with it (the 8 of 8越, the 上个
  // of 上个越), and the whole as read (8月, 上个月).
  std::size_t lead = 0;
  py::Str read_as;
  bool by_sound = false;  // a time or rank word typed by its sound, which a member's name may be
};

// A user's question as the planner reads it: each traditional character as its simplified one,
// without the blanks between two Chinese characters, which split no word (上 月 销 售 额), and
// each name typed with one character wrong as the name, where only one name fits it, and each
// casual word as the plain one.
// `origin` holds, for each code point of the text and for its end, the offset in the question
// that it comes from, so that a span read in the text can be reported in the user's own words.
struct QuestionText {
  py::Str text;
  std::vector<std::size_t> origin;
  py::Str question;         // as the user wrote it
  std::vector<Typo> typos;  // read as names, and those that fit two, which are left as written

  Span original(const Span& span) const { return {origin[span.start], origin[span.end]}; }
};
// `members` are words that the account names a member by (a shop 上粥, a department 最搞): they
// stand as written, never as the time or rank word they sound like.
QuestionText read_question_text(const py::Str& question, const std::vector<Text>& members = {});

// Full case folding, as `str.casefold`.
Text casefolded(const py::Str& text);

py::Str to_str(TextView text);
bool is_ascii(TextView text);
bool has_non_ascii(TextView text);
// Whether a character belongs to an ASCII word of a normalised text: a lower-case letter or digit.
bool is_word_character(char32_t c);

// Where the blanks that start at `at` end, and where those that end at `at` start.
std::size_t skip_blanks(TextView text, std::size_t at);
std::size_t skip_blanks_back(TextView text, std::size_t at);
// Whether `word` stands in `text` at `at`.
bool starts_at(TextView text, std::size_t at, std::u32string_view word);
// The first of `words` that stands in `text` at `at`, in their order: a longer word that starts
// as a shorter one is listed before it.
template <std::size_t N>
std::optional<std::u32string_view> starting_word(const std::u32string_view (&words)[N],
                                                 TextView text, std::size_t at) {
  for (const std::u32string_view word : words) {
    if (starts_at(text, at, word)) return word;
  }
  return std::nullopt;
}

// The marks that close a clause, with the line break between two typed lines: where a reader of
// one clause stops.
inline constexpr std::u32string_view CLAUSE_ENDS = U"，。,;；!?！？\n";

// The particles that may close a question of whether any is left (还有货吗, 有货没呀), with 鸭, 丫
// and 嗷 as chat types 呀 and 哦 by their sound.
inline constexpr std::u32string_view WHETHER_PARTICLES = U"吗么呢啊呀啦嘛哈哦噢呗咩哇嗷鸭丫了";

// The particles of chat as the input method types them by sound (鸭 and 丫 for 呀, 滴 for 的, 嗷
// for 哦), which may also be words (烤鸭, 丫头, 点滴) where they do not close a clause.
inline constexpr std::u32string_view TYPED_PARTICLES = U"鸭丫滴嗷";

// Whether the 没 or 无 at `at` closes 有没有, 有没 or 有无 (有没有断货的, 有没断货, 有无出单): the
// question asks whether what follows holds, and negates nothing. In 有没有没库存的 the second 没
// still negates.
bool asks_whether_at(TextView text, std::size_t at);

// A term that is ASCII is looked for by its words, on word boundaries, joined by blanks,
// apostrophes, underscores or hyphens; any other term as a plain substring. Both sides are
// normalised already.
Spans term_spans(TextView term, TextView text);
bool term_occurs(TextView term, TextView text);

// Every occurrence of the pattern as a plain substring, left to right, without overlap.
Spans literal_spans(TextView pattern, TextView text);

// The spans left to right, those that overlap joined into one.
Spans joined(Spans spans);

}  // namespace kelvra::planner
