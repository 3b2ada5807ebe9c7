/*
 * Folds texts to one comparable form, reads a user's question with its mistyped and casual words
 * replaced, and finds terms and spans in a text. Folding has two paths: a text made wholly of
 * characters with a known plain form is folded here, and one other character sends the whole text
 * to the interpreter. Reading a question simplifies characters but neither folds case nor trims.
 * It first collects the readings of several word readers over one unchanged text, then writes them
 * over that text in place, so the offsets they were found at stay valid throughout.
 */
#include "text.h"

#include <algorithm>
#include <iterator>

#include "casual_words.h"
#include "chat_verbs.h"
#include "extension/runs.h"
#include "input_slips.h"
#include "largest_shares.h"
#include "rank_typos.h"
#include "staff_words.h"
#include "typos.h"
#include "which_typos.h"

namespace kelvra::planner {
namespace {

struct CharacterPair {
  char32_t traditional;
  char32_t simplified;
};
constexpr CharacterPair TRADITIONAL_FORMS[] = {
#include "traditional.inc"
};
// `simplified` finds a character by binary search, which misses entries if the included table is
// out of order.
static_assert(std::ranges::is_sorted(TRADITIONAL_FORMS, {}, &CharacterPair::traditional));

constexpr char32_t FULLWIDTH_FIRST = 0xFF01, FULLWIDTH_LAST = 0xFF5E, FULLWIDTH_OFFSET = 0xFEE0;
constexpr char32_t IDEOGRAPHIC_SPACE = 0x3000;

// NFKC and full case folding of the characters that Chinese texts are mostly made of, which have
// no combining marks and never compose: ASCII, its fullwidth forms, the ideographic space, CJK
// punctuation and the CJK ideographs. Any other character is left to the interpreter.
std::optional<char32_t> plain_form(char32_t c) {
  // Ａ (U+FF21) less 0xFEE0 is U+0041, which the next line then lowers to a, so the shift has to
  // come before the ASCII test.
  if (c >= FULLWIDTH_FIRST && c <= FULLWIDTH_LAST) c -= FULLWIDTH_OFFSET;
  if (c < 0x80) return py::is_ascii_upper(c) ? c + (U'a' - U'A') : c;
  if (c == IDEOGRAPHIC_SPACE) return U' ';
  // The range stops at U+3029 because U+302A, right after it, begins the combining tone marks,
  // which this path can't handle.
  if (c > IDEOGRAPHIC_SPACE && c <= 0x3029) return c;
  if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) return simplified(c);
  return py::None;
}

// The interpreter's normal form, with every traditional character read as its simplified one.
Text python_normalized(const py::Str& text) {
  Text points = text.nfkc().casefold().strip().code_points();
  for (char32_t& c : points) c = simplified(c);
  return points;
}

bool is_separator(char32_t c) { return py::is_space(c) || c == U'\'' || c == U'_' || c == U'-'; }

Text trimmed(Text text) {
  const auto first = std::ranges::find_if_not(text, py::is_space);
  text.erase(text.begin(), first);
  while (!text.empty() && py::is_space(text.back())) text.pop_back();
  return text;
}

std::vector<TextView> words_of(TextView term) { return py::runs_where(term, is_word_character); }

// Where the words, joined by separators, match from `start`, or nothing.
std::optional<std::size_t> words_end(const std::vector<TextView>& words, TextView text,
                                     std::size_t start) {
  // The first word has to stand exactly at `start`, and each later one needs at least one
  // separator before it: the words of "in transit" match "in-transit" and "in  transit", but not
  // "intransit".
  std::size_t at = start;
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (index > 0) {
      const std::size_t before = at;
      while (at < text.size() && is_separator(text[at])) ++at;
      if (at == before) return py::None;
    }
    if (text.substr(at, words[index].size()) != words[index]) return py::None;
    at += words[index].size();
  }
  // A match that runs on into a letter or digit is refused, so "stock" isn't found in "stocks"; an
  // ideograph right after it is no word character and leaves the match standing.
  if (at < text.size() && is_word_character(text[at])) return py::None;
  return at;
}

// The normalised form of a plain text, computed here; false for any other text.
bool fold_plain(Text& points) {
  // The result is built apart, so `points` is still as it came in when a later character turns out
  // to have no plain form.
  Text folded(points.size(), U' ');
  for (std::size_t index = 0; index < points.size(); ++index) {
    const auto form = plain_form(points[index]);
    if (!form) return false;
    folded[index] = *form;
  }
  // Trimming follows the folding.
  points = trimmed(std::move(folded));
  return true;
}

}  // namespace

bool is_word_character(char32_t c) { return py::is_ascii_lower(c) || py::is_ascii_digit(c); }

bool is_ideograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF);
}

char32_t simplified(char32_t c) {
  const auto found =
      std::ranges::lower_bound(TRADITIONAL_FORMS, c, {}, &CharacterPair::traditional);
  // The search gives the first entry not below `c`, which may be the end or another character's
  // entry; both mean that `c` stands for itself.
  return found != std::end(TRADITIONAL_FORMS) && found->traditional == c ? found->simplified : c;
}

QuestionText read_question_text(const py::Str& question, const std::vector<Text>& members) {
  const Text points = question.code_points();
  QuestionText read{question, {}, question};
  // One entry for each character kept, plus one for the end: 上 月 becomes 上月 with origins 0, 2 and
  // 3.
  read.origin.reserve(points.size() + 1);
  Text text;
  text.reserve(points.size());
  bool changed = false;
  // A character that stands alone between blanks is a word spaced out; two words that stand
  // apart (远川-美国 星禾-美国) keep the blank between them, and so does the last character of a
  // word written with letters (不含UK站 上周销量 refuses UK站, not last week).
  const auto alone = [&](std::size_t at) {
    return is_ideograph(points[at]) && (at == 0 || !py::is_word(points[at - 1])) &&
           (at + 1 == points.size() || !py::is_word(points[at + 1]));
  };
  for (std::size_t at = 0; at < points.size(); ++at) {
    if (py::is_space(points[at]) && at > 0 && is_ideograph(points[at - 1])) {
      std::size_t end = at;
      while (end < points.size() && py::is_space(points[end])) ++end;
      // One lone character on either side is enough to drop the whole run of blanks; between two
      // longer words the blanks are copied like any other character.
      if (end < points.size() && is_ideograph(points[end]) && (alone(at - 1) || alone(end))) {
        changed = true;
        // The loop's own increment then lands on the ideograph after the blanks.
        at = end - 1;
        continue;
      }
    }
    const char32_t form = simplified(points[at]);
    changed = changed || form != points[at];
    text.push_back(form);
    read.origin.push_back(at);
  }
  read.origin.push_back(points.size());
  // These three readers are added without a test for overlap; those below give way to whatever is
  // already in the list, so the order of the calls decides which reading wins.
  read.typos = figure_typos(text);
  std::ranges::copy(rank_typos(text), std::back_inserter(read.typos));
  std::ranges::copy(which_typos(text), std::back_inserter(read.typos));
  // A name typed wrong is read as the name even where a casual word or a slip would overlap it.
  const auto add_apart = [&](std::vector<Typo> words) {
    for (Typo& word : words) {
      const bool apart = std::ranges::none_of(read.typos, [&](const Typo& typo) {
        return typo.span.start < word.span.end && word.span.start < typo.span.end;
      });
      if (apart) read.typos.push_back(std::move(word));
    }
  };
  add_apart(staff_words(text));
  add_apart(chat_verbs(text));
  add_apart(largest_shares(text));
  add_apart(casual_words(text));
  std::vector<Typo> slips = input_slips(text);
  std::erase_if(slips, [&](const Typo& slip) {
    // The lead counts as part of the word: for 8越, with a span of 越 and a lead of 1, it is 8越 that
    // is compared with the members, and only an exact match drops the slip.
    const TextView written = TextView(text).substr(slip.span.start - slip.lead,
                                                   slip.span.end - slip.span.start + slip.lead);
    return std::ranges::find(members, written) != members.end();
  });
  add_apart(std::move(slips));
  std::ranges::sort(read.typos, {}, [](const Typo& typo) { return typo.span.start; });
  for (Typo& typo : read.typos) {
    const std::size_t quoted = typo.span.start - typo.lead;
    // The end is the last character's origin plus one, not the origin of the next character, which
    // would take in blanks dropped between the two.
    typo.written = question.slice(read.origin[quoted], read.origin[typo.span.end - 1] + 1);
    if (typo.meant.empty()) continue;
    // A word written with more characters than it reads as (de for 的) leaves blanks after it.
    const auto rest = std::ranges::copy(typo.meant, text.begin() + typo.span.start).out;
    std::fill(rest, text.begin() + typo.span.end, U' ');
    // Taken after the overwrite, so that it holds the lead as written and the rest as read: 8月 for
    // 8越.
    if (typo.lead > 0) typo.read_as = to_str(TextView(text).substr(quoted, typo.span.end - quoted));
    changed = true;
  }
  if (changed) read.text = to_str(text);
  return read;
}

Text normalized(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text) return {};
  Text points = text->code_points();
  if (fold_plain(points)) return points;
  return python_normalized(*text);
}

Text normalized(TextView text) {
  Text points(text);
  if (fold_plain(points)) return points;
  return python_normalized(py::Str(text));
}

Text casefolded(const py::Str& text) {
  // Outside ASCII, folding can change the length (ß becomes ss), so only ASCII is lowered in
  // place.
  if (!text.is_ascii()) return text.casefold().code_points();
  Text points = text.code_points();
  for (char32_t& c : points) {
    if (py::is_ascii_upper(c)) c += U'a' - U'A';
  }
  return points;
}

py::Str normalize(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text) return py::Str();
  Text points = text->code_points();
  const std::size_t size = points.size();
  if (!fold_plain(points)) return to_str(python_normalized(*text));
  // Unchanged text keeps its object, which saves a copy of most rule terms.
  const bool exact = text->type().is_same(py::class_of<py::Str>());
  if (exact && points.size() == size && points == text->code_points()) return *text;
  return to_str(points);
}

py::Str to_str(TextView text) { return py::Str(text); }

bool is_ascii(TextView text) {
  return std::ranges::all_of(text, [](char32_t c) { return c < 0x80; });
}

bool has_non_ascii(TextView text) { return !is_ascii(text); }

bool starts_at(TextView text, std::size_t at, std::u32string_view word) {
  // `at` may equal the text's size, but `substr` throws beyond it.
  return text.substr(at, word.size()) == word;
}

std::size_t skip_blanks(TextView text, std::size_t at) {
  while (at < text.size() && py::is_space(text[at])) ++at;
  return at;
}

std::size_t skip_blanks_back(TextView text, std::size_t at) {
  while (at > 0 && py::is_space(text[at - 1])) --at;
  return at;
}

bool asks_whether_at(TextView text, std::size_t at) {
  if (at == 0 || at >= text.size() || (text[at] != U'没' && text[at] != U'无')) return false;
  // In 有没有没库存 the 没 at 1 follows a 有 with nothing before it and gives true; the one at 3 follows a
  // 有 that has 没 before it and gives false.
  return text[at - 1] == U'有' && !(at >= 2 && text[at - 2] == U'没');
}

Spans joined(Spans spans) {
  std::ranges::sort(spans, {}, &Span::start);
  Spans result;
  for (const Span& span : spans) {
    // Spans that only touch stay apart: {0,3} and {2,5} become {0,5}, while {0,2} and {2,4} remain
    // two. The larger end is kept because a span may lie wholly inside the one before.
    if (!result.empty() && span.start < result.back().end) {
      result.back().end = std::max(result.back().end, span.end);
    } else {
      result.push_back(span);
    }
  }
  return result;
}

Spans literal_spans(TextView pattern, TextView text) {
  Spans spans;
  // An empty pattern is found at every offset and would never move the search below forward.
  if (pattern.empty()) return spans;
  for (std::size_t at = text.find(pattern); at != TextView::npos;
       at = text.find(pattern, at + pattern.size())) {
    spans.push_back({at, at + pattern.size()});
  }
  return spans;
}

Spans term_spans(TextView term, TextView text) {
  if (term.empty()) return {};
  if (!is_ascii(term)) return literal_spans(term, text);
  const std::vector<TextView> words = words_of(term);
  // An ASCII term of punctuation alone has no words and matches nothing; `front` below needs at
  // least one.
  if (words.empty()) return {};
  Spans spans;
  const char32_t first = words.front().front();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find(first, at);
    if (start == TextView::npos) break;
    const bool bounded = start == 0 || !is_word_character(text[start - 1]);
    const auto end = bounded ? words_end(words, text, start) : std::nullopt;
    if (end) {
      spans.push_back({start, *end});
      at = *end;
    } else {
      // After a failed start the search moves on by a single character, so a match that begins
      // inside the refused stretch is still found.
      at = start + 1;
    }
  }
  return spans;
}

bool term_occurs(TextView term, TextView text) { return !term_spans(term, text).empty(); }

}  // namespace kelvra::planner
