#include "largest_shares.h"

#include <algorithm>
#include <optional>

namespace kelvra::planner {
namespace {

using namespace std::string_view_literals;

constexpr std::u32string_view TOLD_MOST =
    U"口语说法：问的是占比最高的一行，回答须给出排在第一的一行及其占比，并写明它是否超过全部的一半（问哪几个、"
    U"哪些时，给出排在最前的几行及各自的占比），所给的行占比相加未过半时不得说成「大部分」";
// 大部分销量来自美国吗, 九部贡献了大部分销量吗: whether the member named holds most of it.
constexpr std::u32string_view TOLD_MEMBER_MOST =
    U"口语说法：问的是所说的成员是否占了大部分，回答须给出它的占比，并写明是否超过全部的一半；未过半时不得说成"
    U"「大部分」";
constexpr std::u32string_view TOLD_MAINLY =
    U"口语说法：问的是占比最高的一行，回答须给出排在第一的一行及其占比（问前几个、哪几个时，给出排在最前的几行及"
    U"各自的占比），所给的行占比未过半时不得说成「大部分」";

// 哪个渠道是销量大头: the first row, whose share the rows give only where they come whole (占几成
// asked beside it).
constexpr std::u32string_view TOLD_HIGHEST =
    U"口语说法：问的是数值最高的一行，回答须给出排在第一的一行及其数值；结果只有排在第一的一行时不含合计，"
    U"不得说出它的占比，也不得说成「大部分」；结果含全部的行时，占比以各行之和为分母，未过半时不得说成「大部分」";

// The words of most, longest first.
constexpr std::u32string_view MOST[] = {U"绝大部分", U"绝大多数", U"一大半", U"大部分", U"大多数",
                                        U"大多",     U"多数",     U"大头",   U"多半"};
// Where the figure comes from, after it: 大部分销量来自, 大头的销售额都是来自.
constexpr std::u32string_view FROM[] = {U"都是来自", U"都来自", U"是来自", U"来自", U"出自"};

// The figures that may stand inside the words, each with how it reads there: the figure, then its
// share ranked first, and 是 where the words leave room for it.
// The figure's highest, where the words leave no room for its share: 是销量大头.
struct Inside {
  std::u32string_view figure;
  std::u32string_view ranked;
  std::u32string_view ranked_is;
  std::u32string_view highest;
};
constexpr Inside FIGURES[] = {
    {U"销售额", U"销售额占比最高", U"销售额占比最高是", U"销售额最高"},
    {U"营业额", U"营业额占比最高", U"营业额占比最高是", U"营业额最高"},
    {U"销量", U"销量占比最高", U"销量占比最高是", U"销量最高"},
    {U"业绩", U"业绩占比最高", U"业绩占比最高是", U"业绩最高"},
    {U"订单", U"订单占比最高", U"订单占比最高是", U"订单最高"},
    {U"单量", U"单量占比最高", U"单量占比最高是", U"单量最高"},
    {U"收入", U"收入占比最高", U"收入占比最高是", U"收入最高"},
    {U"销售", U"销售占比最高", U"销售占比最高是", U"销售最高"},
    {U"gmv", U"gmv占比最高", U"gmv占比最高是", U"gmv最高"},
    {U"GMV", U"GMV占比最高", U"GMV占比最高是", U"GMV最高"},
};
constexpr std::u32string_view RANKED = U"占比最高";

// 贡献了大部分, 贡献最多的: what gives most of the figure, before the words of most.
constexpr std::u32string_view GAVE[] = {U"贡献了", U"贡献", U"带来了", U"带来", U"占了"};
// 主要靠哪个渠道, 主要是靠哪个: which member the figure rests on, with no figure inside.
constexpr std::u32string_view MAINLY_ON[] = {U"主要是靠哪个", U"主要是靠哪家", U"主要靠哪个",
                                             U"主要靠哪家",   U"主要是靠谁",   U"主要靠谁"};

// 销量大头在哪个渠道, 大头是哪个国家: the largest part of the figure; 主力是哪个, 主力渠道是哪个:
// the member the figure rests on; 贡献最大的渠道, 销售额贡献最多: the one that gives the most. Each
// is the first row by its share. Which several (大头在哪些) is left to the readers of several rows.
constexpr std::u32string_view HEADS[] = {U"大头", U"主力"};
constexpr std::u32string_view WHICH_ONE[] = {U"在哪一个", U"是哪一个", U"在哪个", U"是哪个",
                                             U"在哪家",   U"是哪家",   U"在哪",   U"是谁"};
constexpr std::u32string_view GAVE_MOST[] = {U"贡献最大", U"贡献最多", U"贡献最高"};
// The fields named between 主力 and the word that asks which (主力渠道是哪个), each with its
// reading.
struct HeadField {
  std::u32string_view field;
  std::u32string_view read;
};
constexpr HeadField HEAD_FIELDS[] = {
    {U"渠道", U"占比最高的渠道"}, {U"国家", U"占比最高的国家"}, {U"站点", U"占比最高的站点"},
    {U"部门", U"占比最高的部门"}, {U"店铺", U"占比最高的店铺"}, {U"市场", U"占比最高的市场"},
    {U"ASIN", U"占比最高的ASIN"}, {U"asin", U"占比最高的asin"}, {U"SKU", U"占比最高的SKU"},
    {U"sku", U"占比最高的sku"},
};
// The fields written as one character after 哪个 or 主力 (大头在哪个站, 主力站是哪个), read by
// their whole word.
constexpr HeadField SHORT_FIELDS[] = {{U"站", U"占比最高站点"},
                                      {U"国", U"占比最高国家"},
                                      {U"店", U"占比最高店铺"},
                                      {U"部", U"占比最高部门"}};

const Inside* figure_at(TextView question, std::size_t at) {
  for (const Inside& inside : FIGURES) {
    if (question.substr(at).starts_with(inside.figure)) return &inside;
  }
  return nullptr;
}

// The figure's share ranked first, read over `length` characters, with 是 where there is room.
std::u32string_view read_over(const Inside* inside, std::size_t length) {
  if (!inside) return RANKED;
  return length > inside->ranked.size() ? inside->ranked_is : inside->ranked;
}

// What each clause of the question asks, read in one pass: which member (哪个渠道, 谁, 什么), or
// whether (吗, 是不是, 还是, a question mark). A clause that asks neither says where most of a
// figure comes from (大部分销量来自美国，美国站卖了多少件), and its words stay unread.
class Clauses {
 public:
  explicit Clauses(TextView question) : of_(question.size()) {
    constexpr std::u32string_view MARKS = U"，。,;；!?！？";
    constexpr std::u32string_view WHICH[] = {U"哪", U"谁", U"啥", U"什么"};
    constexpr std::u32string_view WHETHER[] = {U"吗",   U"么",   U"嘛",     U"吧", U"是不是",
                                               U"是否", U"还是", U"有没有", U"?",  U"？"};
    asks_.push_back(Asks::nothing);
    for (std::size_t at = 0; at < question.size(); ++at) {
      of_[at] = asks_.size() - 1;
      Asks& asks = asks_.back();
      if (starting_word(WHICH, question, at)) asks = Asks::which;
      if (asks == Asks::nothing && starting_word(WHETHER, question, at)) asks = Asks::whether;
      if (MARKS.find(question[at]) != TextView::npos) asks_.push_back(Asks::nothing);
    }
  }

  // The note of words read at `at`, if their clause asks something.
  std::optional<std::u32string_view> told_at(std::size_t at) const {
    switch (asks_[of_[at]]) {
      case Asks::which: return TOLD_MOST;
      case Asks::whether: return TOLD_MEMBER_MOST;
      case Asks::nothing: return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  enum class Asks { nothing, whether, which };
  std::vector<std::size_t> of_;  // the clause of each place
  std::vector<Asks> asks_;       // what each clause asks
};

std::optional<Typo> most_from_at(TextView question, std::size_t at, std::u32string_view told) {
  const auto most = starting_word(MOST, question, at);
  if (!most) return std::nullopt;
  std::size_t end = at + most->size();
  if (question.substr(end).starts_with(U"的")) ++end;
  // 销量大部分来自: the figure may stand before the words, where its own reader reads it.
  const Inside* inside = figure_at(question, end);
  if (inside) end += inside->figure.size();
  const auto from = starting_word(FROM, question, end);
  if (!from) return std::nullopt;
  end += from->size();
  return Typo{{at, end}, read_over(inside, end - at), {}, {}, told};
}

std::optional<Typo> gave_most_at(TextView question, std::size_t at, std::u32string_view told) {
  const auto gave = starting_word(GAVE, question, at);
  if (!gave) return std::nullopt;
  std::size_t end = at + gave->size();
  const auto most = starting_word(MOST, question, end);
  if (!most) return std::nullopt;
  end += most->size();
  if (question.substr(end).starts_with(U"的")) ++end;
  const Inside* inside = figure_at(question, end);
  if (inside) end += inside->figure.size();
  return Typo{{at, end}, read_over(inside, end - at), {}, {}, told};
}

std::optional<Typo> mainly_on_at(TextView question, std::size_t at) {
  const auto mainly = starting_word(MAINLY_ON, question, at);
  if (!mainly) return std::nullopt;
  // 靠谁 asks of a member as 哪个 does; the 的 after 占比最高 keeps the field that follows its own.
  constexpr std::u32string_view READ = U"占比最高的";
  const std::u32string_view meant = mainly->size() >= READ.size() ? READ : RANKED;
  return Typo{{at, at + mainly->size()}, meant, {}, {}, TOLD_MAINLY};
}

// The field written as one character at `at` (the 站 of 哪个站, never of 站点), if one is.
const HeadField* short_field_at(TextView question, std::size_t at) {
  const auto found = std::ranges::find_if(SHORT_FIELDS, [&](const HeadField& named) {
    return question.substr(at).starts_with(named.field) &&
           !question.substr(at + 1).starts_with(named.read.substr(named.read.size() - 1));
  });
  return found == std::end(SHORT_FIELDS) ? nullptr : &*found;
}

std::optional<Typo> head_at(TextView question, std::size_t at) {
  constexpr std::u32string_view READ = U"占比最高的";
  if (const auto gave = starting_word(GAVE_MOST, question, at))
    return Typo{{at, at + gave->size()}, RANKED, {}, {}, TOLD_MAINLY};
  const auto head = starting_word(HEADS, question, at);
  if (!head) return std::nullopt;
  std::size_t end = at + head->size();
  if (const auto which = starting_word(WHICH_ONE, question, end)) {
    end += which->size();
    // 大头在哪个渠道: the field after is ranked; 大头在哪 closes the clause with none, and
    // 大头在哪些 or 在哪几个 asks of several.
    const bool field_after = *which != U"在哪" && *which != U"是谁";
    if (!field_after && end < question.size() && U"些几"sv.find(question[end]) != TextView::npos)
      return std::nullopt;
    // 大头在哪个站: a field written as one character names its field only after 哪个, and is read
    // by its whole word.
    if (field_after) {
      if (const HeadField* short_field = short_field_at(question, end))
        return Typo{{at, end + 1}, short_field->read, {}, {}, TOLD_MAINLY};
    }
    return Typo{{at, end}, field_after ? READ : RANKED, {}, {}, TOLD_MAINLY};
  }
  if (*head != U"主力") return std::nullopt;
  const HeadField* field = short_field_at(question, end);
  if (!field) {
    const auto named = std::ranges::find_if(HEAD_FIELDS, [&](const HeadField& word) {
      return question.substr(end).starts_with(word.field);
    });
    if (named == std::end(HEAD_FIELDS)) return std::nullopt;
    field = &*named;
  }
  end += field->field.size();
  const auto which = starting_word(WHICH_ONE, question, end);
  if (!which || *which == U"在哪" || *which == U"是谁") return std::nullopt;
  return Typo{{at, end + which->size()}, field->read, {}, {}, TOLD_MAINLY};
}

// 哪个渠道是大头, 哪个国家是主力: the field asked first, read as 占比最高的渠道; 哪个渠道是销量大头
// and 哪个渠道的销量占大头: the figure's highest, whose rows may be cut to the first, told that no
// share can be given.
std::optional<Typo> head_after_at(TextView question, std::size_t at) {
  constexpr std::u32string_view WHICH[] = {U"哪一个", U"哪个", U"哪家"};
  constexpr std::u32string_view TAKES[] = {U"是", U"占"};
  if (const auto which = starting_word(WHICH, question, at)) {
    std::size_t end = at + which->size();
    // 哪个渠道是大头, and 哪家店是大头 by the whole word of its field.
    const HeadField* field = nullptr;
    const auto named = std::ranges::find_if(HEAD_FIELDS, [&](const HeadField& word) {
      return word.field.size() > 1 && question.substr(end).starts_with(word.field);
    });
    field = named != std::end(HEAD_FIELDS) ? &*named : short_field_at(question, end);
    if (!field) return std::nullopt;
    end += field->field.size();
    if (!question.substr(end).starts_with(U"是")) return std::nullopt;
    const auto head = starting_word(HEADS, question, end + 1);
    if (!head) return std::nullopt;
    return Typo{{at, end + 1 + head->size()}, field->read, {}, {}, TOLD_MAINLY};
  }
  const auto takes = starting_word(TAKES, question, at);
  if (!takes) return std::nullopt;
  std::size_t end = at + takes->size();
  const Inside* inside = *takes == U"是" ? figure_at(question, end) : nullptr;
  if (inside) end += inside->figure.size();
  const auto head = starting_word(HEADS, question, end);
  if (!head || (*takes == U"是" && !inside) || (*takes == U"占" && *head != U"大头"))
    return std::nullopt;
  return Typo{{at, end + head->size()}, inside ? inside->highest : U"最高"sv, {}, {}, TOLD_HIGHEST};
}

}  // namespace

std::vector<Typo> largest_shares(TextView question) {
  std::vector<Typo> read;
  const Clauses clauses(question);
  for (std::size_t at = 0; at < question.size(); ++at) {
    const auto told = clauses.told_at(at);
    // 销量贡献最多的渠道 asks which with the field it ranks, in a clause that asks nothing else.
    if (!told) {
      const auto gave = starting_word(GAVE_MOST, question, at);
      if (gave && question.substr(at + gave->size()).starts_with(U"的")) {
        read.push_back(Typo{{at, at + gave->size()}, RANKED, {}, {}, TOLD_MAINLY});
        at += gave->size() - 1;
      }
      continue;
    }
    std::optional<Typo> found = most_from_at(question, at, *told);
    if (!found) found = gave_most_at(question, at, *told);
    if (!found) found = mainly_on_at(question, at);
    if (!found) found = head_at(question, at);
    if (!found) found = head_after_at(question, at);
    // Each reads over its own characters, never past them.
    if (!found || found->meant.size() > found->span.end - found->span.start) continue;
    at = found->span.end - 1;
    read.push_back(std::move(*found));
  }
  return read;
}

}  // namespace kelvra::planner
