#include "ledger.h"

#include <algorithm>
#include <string_view>

#include "english.h"
#include "extension/algorithm.h"
#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// Words that ask nothing of the data: courtesy, particles and the verbs of asking. Only those that
// hold a word of meaning below need be here; any other unread word carries nothing a plan could
// answer wrongly. Blanks, punctuation, symbols and emoji are filler without a table.
constexpr std::u32string_view FILLER_WORDS[] = {
    U"请问",     U"请",       U"麻烦",     U"帮忙",     U"帮我",     U"给我",     U"我想",
    U"我要",     U"想知道",   U"查一下",   U"查一查",   U"查查",     U"查询",     U"查",
    U"看一下",   U"看一看",   U"看看",     U"看",       U"问一下",   U"一下",     U"一共",
    U"一起",     U"一点",     U"一些",     U"是不是",   U"对不对",   U"好不好",   U"能不能",
    U"可不可以", U"行不行",   U"有没有",   U"要不要",   U"是否",     U"不好意思", U"谢谢",
    U"多谢",     U"感谢",     U"辛苦了",   U"是多少",   U"多少",     U"是",       U"的",
    U"了",       U"呀",       U"啊",       U"吗",       U"呢",       U"吧",       U"哦",
    U"嘛",       U"么",       U"哈",       U"啦",       U"咯",       U"喔",       U"您好",
    U"你好",     U"老板问",   U"告诉我",   U"统计一下", U"汇总一下", U"拉一下",   U"非常",
    U"以上数据", U"以下数据", U"任意一个", U"任一",     U"任意",     U"当前账号", U"账号",
    U"分别",     U"不是很",   U"不太",     U"以上各",   U"以下各",
};

// Words that change what a figure is: numerals and the words of time, rank, comparison, average,
// share and negation. Decimal digits of any script count without a table.
constexpr std::u32string_view NUMERALS = U"零〇一二两三四五六七八九十百千万亿";
constexpr std::u32string_view TIME_WORDS[] = {U"年",   U"月",   U"周",   U"星期", U"礼拜", U"天",
                                              U"号",   U"旬",   U"季",   U"今",   U"昨",   U"明天",
                                              U"明年", U"前",   U"后",   U"近",   U"以来", U"至今",
                                              U"截至", U"截止", U"期间", U"当日", U"当天"};
constexpr std::u32string_view RANK_WORDS[] = {U"最",   U"排",   U"第",   U"冠军", U"亚军",
                                              U"季军", U"垫底", U"倒数", U"top",  U"bottom",
                                              U"榜",   U"头部", U"尾部"};
constexpr std::u32string_view COMPARISON_WORDS[] = {
    U"比",   U"较",   U"超过", U"大于", U"小于", U"高于", U"低于",
    U"多于", U"少于", U"以上", U"以下", U"不到", U"之间", U"差",
    U"增长", U"下降", U"增幅", U"降幅", U"变化", U"倍",   U"vs"};
constexpr std::u32string_view SHARE_WORDS[] = {U"均", U"占", U"份额", U"百分", U"%", U"％", U"‰"};
constexpr std::u32string_view NEGATION_WORDS[] = {
    U"不", U"没", U"无", U"非", U"别", U"未", U"除", U"排除", U"剔除", U"去掉", U"去除", U"扣除"};

// After a passage, these take it in rather than restrict to it: 不及时的也算 asks for no row less.
constexpr std::u32string_view INCLUSIVE_AFTER[] = {U"也算", U"也要算", U"也包括", U"也计入",
                                                   U"都算"};

// The length of the longest word of `words` that starts at `at`, or 0.
template <std::size_t N>
std::size_t word_at(const std::u32string_view (&words)[N], std::u32string_view text,
                    std::size_t at) {
  std::size_t longest = 0;
  for (const std::u32string_view word : words) {
    if (word.size() > longest && text.substr(at, word.size()) == word) longest = word.size();
  }
  return longest;
}

// A mark between two digits writes one number with them: 10.5, 2024-01, 1/3, 12:30.
constexpr std::u32string_view DIGIT_JOINTS = U".,-/:";

bool joins_digits(std::u32string_view text, std::size_t at) {
  return at > 0 && at + 1 < text.size() && DIGIT_JOINTS.find(text[at]) != DIGIT_JOINTS.npos &&
         py::is_decimal(text[at - 1]) && py::is_decimal(text[at + 1]);
}

bool holds_meaning(std::u32string_view passage) {
  // A passage of Latin letters is one word, and holds meaning only when it is a word of meaning
  // of its own: the top of laptop ranks nothing.
  if (std::ranges::all_of(passage, py::is_ascii_letter)) return is_english_meaning_word(passage);
  for (std::size_t at = 0; at < passage.size(); ++at) {
    const char32_t c = passage[at];
    if (py::is_decimal(c) || NUMERALS.find(c) != NUMERALS.npos ||
        word_at(TIME_WORDS, passage, at) || word_at(RANK_WORDS, passage, at) ||
        word_at(COMPARISON_WORDS, passage, at) || word_at(SHARE_WORDS, passage, at) ||
        word_at(NEGATION_WORDS, passage, at)) {
      return true;
    }
  }
  return false;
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
  question_lead_ = leading_blanks(question.text.code_points());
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
  marks_.assign(points_.size() + 1, 0);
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

void Ledger::read_question(Span span) {
  if (whole_) {
    read(span);
  } else {
    read_written({span.start + question_lead_, span.end + question_lead_});
  }
}

void Ledger::read_where_taken(const Spans& passages) { extend(conditional_, passages); }

std::vector<Passage> Ledger::unread() const {
  const std::u32string_view text = points_;
  // taken[i]: how many of the first i code points a reader took.
  std::vector<std::size_t> taken(text.size() + 1, 0);
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    depth += marks_[at];
    taken[at + 1] = taken[at] + (depth > 0 ? 1 : 0);
  }
  std::vector<int> marks = marks_;
  for (const Span& passage : conditional_) {
    const std::size_t end = std::min(passage.end, text.size());
    if (passage.start < end && taken[end] > taken[passage.start]) {
      ++marks[passage.start];
      --marks[end];
    }
  }
  std::vector<bool> open(text.size(), false);
  depth = 0;
  std::size_t filler_end = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    depth += marks[at];
    if (at >= filler_end && py::is_word(text[at])) {
      filler_end = at + word_at(FILLER_WORDS, text, at);
    }
    open[at] = depth == 0 && at >= filler_end && (py::is_word(text[at]) || joins_digits(text, at));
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
    std::u32string_view after = text.substr(end);
    if (after.starts_with(U"的")) after.remove_prefix(1);
    const bool included = std::ranges::any_of(
        INCLUSIVE_AFTER, [&](std::u32string_view word) { return after.starts_with(word); });
    // In the user's own code points: from where its first character was written to just after
    // its last, without the blanks that followed it.
    const Span span = aligned_ ? Span{question_.origin[written_at_[at]],
                                      question_.origin[written_at_[end - 1]] + 1}
                               : Span{at, end};
    const py::Str shown =
        aligned_ ? question_.question.slice(span.start, span.end) : to_str(passage);
    passages.push_back({span, shown, !included && holds_meaning(passage)});
    at = end;
  }
  return passages;
}

}  // namespace kelvra::planner
