#include "ledger.h"

#include <algorithm>
#include <ranges>
#include <string_view>

#include "english.h"
#include "extension/algorithm.h"
#include "extension/unicode.h"
#include "word_kinds.h"

namespace kelvra::planner {
namespace {

// Words that ask nothing of the data wherever they stand, and split the unread text around them
// into passages (10.5码 and 鞋子 of 10.5码的鞋子), in this order: courtesy and greetings; who
// asks, and the verbs of asking; questions and the words that ask them; particles; degree and
// hedges; the words that frame the figures and fields that are read (情况 or 明细 after a figure,
// 维度 after a field); and connectives. What is left is judged a passage at a time, by the kinds
// of word in it (word_kinds.h): a joining word asks nothing between words that were read (美国站,
// 美国和加拿大) and is part of a name elsewhere (华东区, 头灯和台灯). Blanks, punctuation, symbols
// and emoji are filler without a table; a Latin word counts only as a word of its own (by, not the
// by of baby). Like 列出来, 标出来 asks for the rows read, marked.
constexpr std::u32string_view FILLER_WORDS[] = {
    U"请问",     U"请问下",   U"麻烦",     U"烦请",     U"劳驾",     U"帮忙",       U"帮我",
    U"给我",     U"不好意思", U"谢谢",     U"多谢",     U"感谢",     U"辛苦了",     U"辛苦",
    U"您好",     U"你好",     U"各位",     U"大家好",   U"各位好",   U"同事",       U"我想",
    U"我要",     U"想知道",   U"知道",     U"想问",     U"问一下",   U"问下",       U"问问",
    U"老板问",   U"咱们",     U"我们",     U"我司",     U"我就",     U"咱们店",     U"我们店",
    U"本店",     U"本店铺",   U"咱们店铺", U"我们店铺", U"告诉我",   U"了解一下",   U"了解",
    U"查一下",   U"查一查",   U"查查",     U"查询",     U"查下",     U"看一下",     U"看一看",
    U"看看",     U"看下",     U"一下",     U"统计一下", U"统计",     U"汇总一下",   U"拉一下",
    U"分析一下", U"排一下",   U"排个序",   U"排下序",   U"同时显示", U"列出来",     U"列出",
    U"列一下",   U"列下",     U"核对",     U"对一下",   U"尽快",     U"发一下",     U"发给我",
    U"发我",     U"话说",     U"方便",     U"展示",     U"导出",     U"导出来",     U"出一份",
    U"做一份",   U"出个",     U"换算成",   U"折算成",   U"换成",     U"改成",       U"换为",
    U"改为",     U"改用",     U"换用",     U"是不是",   U"对不对",   U"好不好",     U"能不能",
    U"可不可以", U"行不行",   U"有没有",   U"有没",     U"有无",     U"要不要",     U"是否",
    U"能否",     U"可否",     U"是多少",   U"多少",     U"多少钱",   U"是多少钱",   U"多少件",
    U"多少个",   U"各是",     U"到底",     U"哪个",     U"哪些",     U"哪家",       U"哪一个",
    U"那个",     U"那些",     U"它们",     U"他们",     U"怎么样",   U"怎样",       U"怎么",
    U"咋样",     U"咋",       U"如何",     U"啥",       U"什么",     U"来着",       U"还有",
    U"还剩",     U"是",       U"的",       U"的话",     U"了",       U"呀",         U"啊",
    U"吗",       U"呢",       U"哦",       U"嘛",       U"么",       U"咯",         U"喔",
    U"呗",       U"嗯",       U"呃",       U"咩",       U"嘞",       U"捏",         U"咧",
    U"哒",       U"非常",     U"不是很",   U"不太",     U"确定",     U"大概",       U"大约",
    U"大致",     U"具体",     U"详细",     U"一点",     U"一些",     U"就行",       U"即可",
    U"就好",     U"而已",     U"粗略",     U"可以",     U"数值",     U"结果",       U"情况",
    U"明细",     U"快照",     U"报表",     U"表格",     U"维度",     U"分组",       U"粒度",
    U"汇总",     U"拆分",     U"细分",     U"拆一下",   U"拆开",     U"拆下",       U"分开列",
    U"分开",     U"分布",     U"累计",     U"合计",     U"总计",     U"一共",       U"总共",
    U"总数",     U"总量",     U"总额",     U"加起来",   U"加一起",   U"加在一起",   U"合起来",
    U"合在一起", U"相加",     U"求和",     U"加总",     U"总和",     U"加一块",     U"加在一块",
    U"合在一块", U"合一块",   U"求个和",   U"added up", U"add up",   U"summed up",  U"summed",
    U"sum up",   U"总体",     U"全体",     U"一起",     U"分别",     U"各自",       U"多多少",
    U"少多少",   U"以上数据", U"以下数据", U"以上各",   U"以下各",   U"当前账号",   U"账号",
    U"授权",     U"任意一个", U"任一",     U"任意",     U"或者",     U"以及",       U"等于",
    U"属于",     U"为止",     U"所以",     U"顺便",     U"带上",     U"附上",       U"一并",
    U"也算",     U"也要算",   U"也包括",   U"也计入",   U"都算",     U"标出来",     U"标记出来",
    U"标一下",   U"加上",     U"对吗",     U"对么",     U"对嘛",     U"对吧",       U"没错吧",
    U"没错吗",   U"没错",     U"没有错吧", U"是真的吗", U"真的吗",   U"是不是真的", U"是这样吗",
    U"是这样吧",
};

// The words of adding up with the step they make (各国家销量，再求和; 相加后是多少): the 再 or
// 然后 before them and the 后 after them ask nothing more than the words themselves.
constexpr std::u32string_view SUMMING_STEPS[] = {
    U"再求和",   U"再相加",     U"再加起来",   U"再合计",   U"再加总",     U"再汇总",
    U"然后求和", U"然后相加",   U"然后加起来", U"最后求和", U"相加后",     U"相加之后",
    U"加起来后", U"加起来之后", U"求和后",     U"合计后",   U"加总后",     U"汇总后",
    U"再求个和", U"然后求个和", U"然后合计",   U"最后相加", U"最后加起来",
};

// After a passage, these take it in rather than restrict to it: 不及时的也算 asks for no row less.
constexpr std::u32string_view INCLUSIVE_AFTER[] = {U"也算", U"也要算", U"也包括", U"也计入",
                                                   U"都算"};

// The length of the longest word of `words` that starts at `at` and is no part of a longer Latin
// word; or 0.
template <std::size_t N>
std::size_t word_at(const std::u32string_view (&words)[N], std::u32string_view text,
                    std::size_t at) {
  std::size_t longest = 0;
  for (const std::u32string_view word : words) {
    const std::size_t end = at + word.size();
    if (word.size() <= longest || text.substr(at, word.size()) != word) continue;
    const bool inside =
        (py::is_ascii_alnum(word.front()) && at > 0 && py::is_ascii_alnum(text[at - 1])) ||
        (py::is_ascii_alnum(word.back()) && end < text.size() && py::is_ascii_alnum(text[end]));
    if (!inside) longest = word.size();
  }
  return longest;
}

// The length of the English word of glue (the, did, how) that starts at `at`, or 0. It stands
// apart, as the words of a sentence do: written up against other letters (BE款, A款) it is a name.
// us after a verb that gives to someone (show us, give us, send us) is the pronoun; elsewhere
// (sales in us) it may be the country, which the country reader reads by its case.
constexpr std::u32string_view GIVING_VERBS[] = {U"show", U"tell", U"give", U"send",
                                                U"let",  U"help", U"get"};

bool after_giving_verb(std::u32string_view text, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && py::is_space(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && py::is_ascii_letter(text[start - 1])) --start;
  if (start == end || (start > 0 && py::is_word(text[start - 1]))) return false;
  return std::ranges::find(GIVING_VERBS, text.substr(start, end - start)) != std::end(GIVING_VERBS);
}

std::size_t english_glue_at(std::u32string_view text, std::size_t at) {
  if (!py::is_ascii_letter(text[at]) || (at > 0 && py::is_word(text[at - 1]))) return 0;
  std::size_t end = at;
  while (end < text.size() && py::is_ascii_letter(text[end])) ++end;
  if (end < text.size() && py::is_word(text[end])) return 0;
  const std::u32string_view word = text.substr(at, end - at);
  if (word == U"us") return after_giving_verb(text, at) ? end - at : 0;
  return is_english_glue(word) ? end - at : 0;
}

// The 点 or 些 after a word of more or less, which softens it as 一点 does (谁的销售额高点, 少些);
// after 差 it says nearly (差点), and after a number it tells the time.
constexpr std::u32string_view COMPARATIVES = U"高低多少好";
constexpr std::u32string_view SOFTENING_TAILS = U"点些";

std::size_t softening_tail_at(std::u32string_view text, std::size_t at) {
  return at > 0 && SOFTENING_TAILS.find(text[at]) != SOFTENING_TAILS.npos &&
                 COMPARATIVES.find(text[at - 1]) != COMPARATIVES.npos
             ? 1
             : 0;
}

// A passage of the particles that chat types by sound (TYPED_PARTICLES) alone that closes a
// clause (上周卖多少钱鸭, 有多少？丫丫) asks nothing. Elsewhere they may be a word (烤鸭, 丫头,
// 点滴), which stays a passage.
constexpr std::u32string_view CLAUSE_MARKS = U"，,。.？?！!；;~～…、";

bool closes_with_particles(std::u32string_view text, std::size_t at, std::size_t end) {
  const bool particles = std::ranges::all_of(text.substr(at, end - at), [](char32_t c) {
    return TYPED_PARTICLES.find(c) != std::u32string_view::npos;
  });
  if (!particles) return false;
  while (end < text.size() && py::is_space(text[end])) ++end;
  if (end == text.size()) return true;
  // a clause of these alone that opens the question (鸭，上周销量) may name what it asks of
  while (at > 0 && py::is_space(text[at - 1])) --at;
  return CLAUSE_MARKS.find(text[end]) != std::u32string_view::npos && at > 0 &&
         CLAUSE_MARKS.find(text[at - 1]) == std::u32string_view::npos;
}

// A count before a measure word (两个, 3款), which a reader may have taken alone.
bool is_numeral(char32_t c) {
  return py::is_decimal(c) ||
         std::u32string_view(U"一二两三四五六七八九十几").find(c) != std::u32string_view::npos;
}

// A mark between two digits writes one number with them: 10.5, 2024-01, 1/3, 12:30.
constexpr std::u32string_view DIGIT_JOINTS = U".,-/:";

bool joins_digits(std::u32string_view text, std::size_t at) {
  return at > 0 && at + 1 < text.size() && DIGIT_JOINTS.find(text[at]) != DIGIT_JOINTS.npos &&
         py::is_decimal(text[at - 1]) && py::is_decimal(text[at + 1]);
}

std::size_t leading_blanks(TextView text) {
  return static_cast<std::size_t>(std::ranges::find_if_not(text, py::is_space) - text.begin());
}

// How many code points the character becomes in the normalised text: one for almost every one,
// three for … (...), none for a mark that composes.
std::size_t normalized_length(char32_t c) {
  if (py::is_space(c)) return 1;  // inside the text, a blank stays one
  return normalized(TextView(&c, 1)).size();
}

}  // namespace

bool takes_in(TextView text, std::size_t at) {
  TextView after = text.substr(std::min(at, text.size()));
  if (after.starts_with(U"的")) after.remove_prefix(1);
  return std::ranges::any_of(INCLUSIVE_AFTER,
                             [&](std::u32string_view word) { return after.starts_with(word); });
}

Ledger::Ledger(const QuestionText& question) : Ledger(question, question.text) {}

Ledger::Ledger(const QuestionText& question, const py::Str& reading)
    : question_(question),
      text_(normalize(reading)),
      points_(text_.code_points()),
      whole_(reading.code_points() == question.text.code_points()) {
  const Text written = reading.code_points();
  const std::size_t lead = leading_blanks(written);
  std::size_t last = written.size();
  while (last > lead && py::is_space(written[last - 1])) --last;
  normalized_at_.assign(written.size() + 1, 0);
  std::size_t at = 0;
  for (std::size_t index = 0; index < written.size(); ++index) {
    normalized_at_[index] = at;
    if (index >= lead && index < last) at += normalized_length(written[index]);
  }
  normalized_at_[written.size()] = at;
  // A text whose characters compose with each other is normalised otherwise than one by one.
  aligned_ = written.size() + 1 == question.origin.size() && at == points_.size();
  if (aligned_) {
    written_at_.resize(points_.size());
    for (std::size_t index = 0; index < written.size(); ++index) {
      for (std::size_t to = normalized_at_[index]; to < normalized_at_[index + 1]; ++to) {
        written_at_[to] = index;
      }
    }
  }
  if (aligned_ && !whole_) map_question(question.text.code_points());
  marks_.assign(points_.size() + 1, 0);
}

// 嗯…九部和二部上月销量对比, read with 对比 blanked: the question's own text normalised holds …
// as three points, so its offsets are taken back to the question's code points, which the text
// as given shares, before they are placed in the normalised text.
void Ledger::map_question(TextView question) {
  const std::size_t lead = leading_blanks(question);
  std::size_t last = question.size();
  while (last > lead && py::is_space(question[last - 1])) --last;
  for (std::size_t index = lead; index < last; ++index) {
    for (std::size_t count = normalized_length(question[index]); count > 0; --count)
      question_written_at_.push_back(index);
  }
  question_written_at_.push_back(last);
  if (question_written_at_.size() != normalize(question_.text).size() + 1) aligned_ = false;
}

void Ledger::read(Span span) {
  const std::size_t end = std::min(span.end, points_.size());
  if (span.start >= end) return;
  ++marks_[span.start];
  --marks_[end];
}

void Ledger::read(const Spans& spans) {
  for (const Span& span : spans) read(span);
}

void Ledger::read_word(const py::Str& word) { read(literal_spans(word.code_points(), points_)); }

void Ledger::read_written(Span span) {
  if (!aligned_) return;
  const std::size_t size = normalized_at_.size() - 1;
  read({normalized_at_[std::min(span.start, size)], normalized_at_[std::min(span.end, size)]});
}

std::optional<Span> Ledger::question_span(Span span) const {
  if (whole_) return span;
  if (!aligned_) return std::nullopt;
  const std::size_t last = question_written_at_.size() - 1;
  const std::size_t end = std::min(span.end, last);
  const std::size_t start = std::min(span.start, end);
  // An end inside a character that became several points takes the whole character.
  const std::size_t written_end =
      end > start ? question_written_at_[end - 1] + 1 : question_written_at_[end];
  const std::size_t size = normalized_at_.size() - 1;
  return Span{normalized_at_[std::min(question_written_at_[start], size)],
              normalized_at_[std::min(written_end, size)]};
}

void Ledger::read_question(Span span) {
  if (const auto normalized = question_span(span)) read(*normalized);
}

void Ledger::read_where_taken(const Spans& passages) { extend(conditional_, passages); }

void Ledger::read_question_before(Span words, Span value) {
  const auto normalized_words = question_span(words);
  const auto normalized_value = question_span(value);
  if (normalized_words && normalized_value)
    before_taken_.emplace_back(*normalized_words, *normalized_value);
}

std::vector<Passage> Ledger::unread() const {
  const std::u32string_view text = points_;
  // taken[i]: how many of the first i code points a reader took.
  std::vector<std::size_t> taken(text.size() + 1, 0);
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    depth += marks_[at];
    taken[at + 1] = taken[at] + (depth > 0 ? 1 : 0);
  }
  const auto was_taken = [&](Span span) {
    const std::size_t end = std::min(span.end, text.size());
    return span.start < end && taken[end] > taken[span.start];
  };
  std::vector<int> marks = marks_;
  const auto mark = [&](Span span) {
    const std::size_t end = std::min(span.end, text.size());
    if (span.start >= end) return;
    ++marks[span.start];
    --marks[end];
  };
  for (const Span& passage : conditional_) {
    if (was_taken(passage)) mark(passage);
  }
  for (const auto& [words, value] : before_taken_) {
    if (was_taken(value)) mark(words);
  }
  std::vector<bool> read(text.size(), false);
  depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    depth += marks[at];
    read[at] = depth > 0;
  }
  std::vector<bool> open(text.size(), false);
  std::size_t filler_end = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at >= filler_end && py::is_word(text[at])) {
      std::size_t length =
          std::max(word_at(FILLER_WORDS, text, at), word_at(SUMMING_STEPS, text, at));
      if (length == 0) length = english_glue_at(text, at);
      if (length == 0) length = softening_tail_at(text, at);
      filler_end = at + length;
    }
    // The plural or possessive s of a Latin word that was read or asks nothing (ASINs, last
    // month's, what's) goes with it.
    const std::size_t word_end = at > 0 && text[at - 1] == U'\'' ? at - 1 : at;
    const bool plural = text[at] == U's' && word_end > 0 && !open[word_end - 1] &&
                        py::is_ascii_letter(text[word_end - 1]) &&
                        (at + 1 == text.size() || !py::is_ascii_alnum(text[at + 1]));
    open[at] = !read[at] && !plural && at >= filler_end &&
               (py::is_word(text[at]) || joins_digits(text, at));
  }
  std::vector<Passage> passages;
  for (std::size_t at = 0; at < text.size();) {
    if (!open[at]) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && open[end]) ++end;
    const std::u32string_view passage = text.substr(at, end - at);
    WordKinds kinds = passage_kinds(passage, at > 0 && is_numeral(text[at - 1]));
    // 加急 of 加急订单 names the orders, where alone it only says hurry.
    if (kinds == 0 && names_an_order_kind(passage, text.substr(end))) kinds = word_kind::content;
    if (kinds == 0 || closes_with_particles(text, at, end)) {
      at = end;
      continue;
    }
    const bool included = takes_in(text, end);
    // In the user's own code points: from where its first character was written to just after
    // its last, without the blanks that followed it.
    const Span span = aligned_ ? Span{question_.origin[written_at_[at]],
                                      question_.origin[written_at_[end - 1]] + 1}
                               : Span{at, end};
    // A passage inside a word read as another (是不是销量最高 read as 销量排第几) is quoted as
    // the whole word the user wrote, whose characters the reading does not keep in place.
    const Span shown_span =
        aligned_ ? widened_over_readings({written_at_[at], written_at_[end - 1] + 1}, span) : span;
    const py::Str shown =
        aligned_ ? question_.question.slice(shown_span.start, shown_span.end) : to_str(passage);
    const auto repeated =
        kinds == word_kind::number ? count_repeated(passage) : std::optional<std::size_t>();
    passages.push_back({span, shown, !included, kinds, repeated});
    at = end;
  }
  return passages;
}

// The user's own span of each word read as another that `span` of the text as read cuts into,
// joined with it. The words read stand in order, apart: those before the span are passed over
// by halves.
Span Ledger::widened_over_readings(Span span, Span written) const {
  const auto first = std::ranges::partition_point(
      question_.typos, [&](const Typo& typo) { return typo.span.end <= span.start; });
  for (const Typo& typo : std::ranges::subrange(first, question_.typos.end())) {
    if (typo.span.start >= span.end) break;
    if (typo.meant.empty()) continue;
    written.start = std::min(written.start, question_.origin[typo.span.start - typo.lead]);
    written.end = std::max(written.end, question_.origin[typo.span.end - 1] + 1);
  }
  return written;
}

py::Str Ledger::quoted_as_given(Span span) const {
  const Text given = question_.text.code_points();
  std::size_t end = std::min(span.end, given.size());
  std::size_t start = std::min(span.start, end);
  while (start < end && py::is_space(given[start])) ++start;
  while (end > start && py::is_space(given[end - 1])) --end;
  if (start == end) return py::Str();
  const Span written =
      widened_over_readings({start, end}, {question_.origin[start], question_.origin[end - 1] + 1});
  return question_.question.slice(written.start, written.end);
}

py::Str Ledger::quoted(Span span) const {
  const std::size_t end = std::min(span.end, points_.size());
  if (span.start >= end) return py::Str();
  if (!aligned_) return text_.slice(span.start, end);
  return question_.question.slice(question_.origin[written_at_[span.start]],
                                  question_.origin[written_at_[end - 1]] + 1);
}

}  // namespace kelvra::planner
