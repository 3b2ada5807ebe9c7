#include "staff_words.h"

#include <algorithm>
#include <optional>

#include "extension/unicode.h"
#include "leading_members.h"

namespace kelvra::planner {
namespace {

using namespace std::string_view_literals;

// 哪两个渠道销量垫底, 垫底的三个SKU: the bottom rows counted, as 最差 is, on the figure named or
// the one a rank with none stands for.
constexpr std::u32string_view TOLD_BOTTOM = U"口语说法：垫底即排在最后，问了几个就是最低的几行";
constexpr std::u32string_view COUNTS = U"两二三四五六七八九十俩仨23456789";
constexpr std::u32string_view COUNTED_BY = U"个家款名位条";

// 成交最多的ASIN, 上月成交量: what was sold, counted in pieces; 成交额 is the amount, which the
// figure readers read.
constexpr std::u32string_view TOLD_SOLD =
    U"口语说法：成交、成交量指卖出的件数，按销量读取；成交额才是销售额";
constexpr std::u32string_view SOLD_COUNTS[] = {U"成交件数", U"成交数量", U"成交量"};
// What follows 成交 where it ranks what sold: 成交最多, 成交前三, 成交排名, 成交垫底, 成交倒数.
constexpr std::u32string_view SOLD_RANKED = U"最前排垫倒";

// 最热卖的国家, 最热销的SKU: the best seller, as 最畅销 is.
constexpr std::u32string_view TOLD_HOTTEST = U"口语说法：最热卖即卖得最好，按最畅销读取";
constexpr std::u32string_view HOTTEST[] = {U"最热卖", U"最热销"};

// 全部链接上月销量: every row of the field; 全部店铺上月一共卖了多少: their sum, over the account
// or the site, shop or department the question keeps to (日本站全部店铺一共).
constexpr std::u32string_view TOLD_EVERY =
    U"口语说法：全部加上字段名问的是该字段的每一行，逐行列出；如要的是全部加起来的合计，请写明一共或合计";
constexpr std::u32string_view TOLD_WHOLE =
    U"口语说法：同一句中问了一共或合计，全部的行加起来即所问范围内当前账号可见的合计，不再逐行拆分";
struct EveryField {
  std::u32string_view written;
  std::u32string_view each;
};
// The words of fields that the account names otherwise (a shop is a channel, a site a country, a
// listing an ASIN); 全部 before the account's own field words is read where they are.
constexpr EveryField EVERY_FIELDS[] = {
    {U"全部listing", U"每个listing"}, {U"全部链接", U"每个链接"}, {U"全部店铺", U"每个店铺"},
    {U"全部站点", U"每个站点"},       {U"全部店", U"每个店"},     {U"全部站", U"每个站"},
};
// What stands before 全部 where the field is a whole that the question sets a part against
// (占全部ASIN的比例, 在全部渠道里排第几) or a list it belongs to (美国和全部渠道).
constexpr std::u32string_view NOT_AFTER = U"占在于比和与跟及的里中对";
constexpr std::u32string_view SUMMED[] = {U"一共", U"总共", U"合计", U"加起来", U"总计", U"汇总"};

// B0C1234567这条链接卖了多少: the listing right beside a code is that code.
constexpr std::u32string_view TOLD_THIS_CODE =
    U"口语说法：紧挨着编码的这条链接指的就是这个编码，按它查询，不另拆分";
constexpr std::u32string_view THIS_LISTING[] = {U"这条listing", U"这个listing", U"这条链接",
                                                U"这个链接",    U"该链接",      U"该listing"};

// 主力渠道销量多少: the leading rows, several and uncounted, with their figure. The reading keeps
// the field's word and the figure's, in the words that ask which rows lead (哪些渠道销量最高).
constexpr std::u32string_view TOLD_LEADING =
    U"口语说法：主力指排在最前、撑起大部分数值的几行，回答须按顺序列出排在最前的几行及各自的占比，"
    U"所给的行占比相加未过半时不得说成「大部分」";
struct Leading {
  std::u32string_view field;
  std::u32string_view figure;
  std::u32string_view meant;
};
#define LEADING(field, figure) {U"" field, U"" figure, U"哪些" field figure "最高"}
#define LEADING_FIELD(field) LEADING(field, "销售额"), LEADING(field, "销量")
constexpr Leading LEADINGS[] = {
    LEADING_FIELD("渠道"), LEADING_FIELD("国家"), LEADING_FIELD("站点"), LEADING_FIELD("部门"),
    LEADING_FIELD("店铺"), LEADING_FIELD("asin"), LEADING_FIELD("sku"),  LEADING_FIELD("ASIN"),
    LEADING_FIELD("SKU"),  LEADING_FIELD("链接"), LEADING_FIELD("站"),   LEADING_FIELD("店"),
};
#undef LEADING_FIELD
#undef LEADING
constexpr std::u32string_view HOW_MUCH[] = {U"分别是多少", U"分别多少", U"各是多少", U"各多少",
                                            U"是多少",     U"有多少",   U"多少"};

// 哪个渠道贡献最大，贡献了多少: the figure ranked, asked of the row that gave most.
constexpr std::u32string_view TOLD_GAVE =
    U"口语说法：贡献了多少问的是所排的那一行的数值，按排名所用的指标读取";
constexpr std::u32string_view TOLD_GAVE_UNIT =
    U"口语说法：贡献了多少件问的是卖出的件数，即销量；贡献了多少钱问的是销售额；排名也按这一指标";
constexpr std::u32string_view GAVE_HOW_MUCH[] = {U"贡献了多少", U"贡献多少"};
constexpr std::u32string_view GAVE_RANKS[] = {U"贡献最", U"大头", U"主力"};

// 上个月没天的销售额, 各渠道没天销量, 没天都卖了多少, 没天平均卖多少: 每 typed as 没, right
// before a figure, a sale, an average or the words of a trend (没天 is no word of its own).
constexpr std::u32string_view AFTER_EVERY_DAY[] = {U"销",   U"卖",   U"营",   U"成交", U"走势",
                                                   U"趋势", U"都卖", U"都销", U"平均"};

// The first characters of every word read here, a member's lead (是销量大头吗, 卖得最好吗)
// among them, and of those that add up: any other place is passed over at once.
constexpr std::u32string_view OPENINGS = U"垫成最全这该主是销卖贡没大";
constexpr std::u32string_view SUMMED_OPENINGS = U"一总合加汇";

// The code that ends right before `at`: letters and digits, both, of five characters or more.
bool code_ends_at(TextView text, std::size_t at) {
  std::size_t start = at;
  bool letter = false, digit = false;
  while (start > 0 &&
         (py::is_ascii_letter(text[start - 1]) || py::is_ascii_digit(text[start - 1]))) {
    --start;
    letter = letter || py::is_ascii_letter(text[start]);
    digit = digit || py::is_ascii_digit(text[start]);
  }
  return letter && digit && at - start >= 5;
}

// The code that starts at `at`, as above.
bool code_starts_at(TextView text, std::size_t at) {
  std::size_t end = at;
  bool letter = false, digit = false;
  while (end < text.size() && (py::is_ascii_letter(text[end]) || py::is_ascii_digit(text[end]))) {
    letter = letter || py::is_ascii_letter(text[end]);
    digit = digit || py::is_ascii_digit(text[end]);
    ++end;
  }
  return letter && digit && end - at >= 5;
}

// The clauses of the question, each with whether it adds up (一共) and whether one before it
// ranked what gave most: read once, before the words are.
class Clauses {
 public:
  explicit Clauses(TextView text) : of_(text.size() + 1) {
    summed_.push_back(false);
    for (std::size_t at = 0; at < text.size(); ++at) {
      of_[at] = summed_.size() - 1;
      if (SUMMED_OPENINGS.find(text[at]) != TextView::npos && starting_word(SUMMED, text, at))
        summed_.back() = true;
      if (CLAUSE_ENDS.find(text[at]) != TextView::npos) summed_.push_back(false);
    }
    of_[text.size()] = summed_.size() - 1;
  }
  bool summed(std::size_t at) const { return summed_[of_[at]]; }
  bool same(std::size_t first, std::size_t second) const { return of_[first] == of_[second]; }

 private:
  std::vector<std::size_t> of_;
  std::vector<bool> summed_;
};

struct Reader {
  TextView text;
  const Clauses& clauses;
  std::size_t which_count = TextView::npos;  // where 哪两, 哪三 stands, in this clause or none
  bool gave_ranked = false;                  // a rank of what gave most stands before

  Typo reading(std::size_t at, std::size_t end, std::u32string_view meant,
               std::u32string_view told) const {
    return Typo{{at, end}, meant, {}, {}, told};
  }

  std::optional<Typo> bottom(std::size_t at) const {
    if (!starts_at(text, at, U"垫底")) return std::nullopt;
    std::size_t after = at + 2;
    if (starts_at(text, after, U"的")) ++after;
    const bool counted_after = after + 1 < text.size() &&
                               COUNTS.find(text[after]) != TextView::npos &&
                               COUNTED_BY.find(text[after + 1]) != TextView::npos;
    const bool counted_before = which_count != TextView::npos && clauses.same(which_count, at);
    if (!counted_after && !counted_before) return std::nullopt;
    return reading(at, at + 2, U"最差", TOLD_BOTTOM);
  }

  std::optional<Typo> sold(std::size_t at) const {
    if (const auto count = starting_word(SOLD_COUNTS, text, at))
      return reading(at, at + count->size(), U"销量", TOLD_SOLD);
    if (!starts_at(text, at, U"成交") || at + 3 >= text.size() ||
        SOLD_RANKED.find(text[at + 2]) == TextView::npos)
      return std::nullopt;
    // 成交前三, never 成交前的库存
    if (text[at + 2] == U'前' && !py::is_ascii_digit(text[at + 3]) &&
        U"一两二三四五六七八九十几俩仨"sv.find(text[at + 3]) == TextView::npos)
      return std::nullopt;
    return reading(at, at + 2, U"销量", TOLD_SOLD);
  }

  std::optional<Typo> every(std::size_t at) const {
    if (at > 0 && NOT_AFTER.find(text[at - 1]) != TextView::npos) return std::nullopt;
    const auto field = std::ranges::find_if(
        EVERY_FIELDS, [&](const EveryField& word) { return starts_at(text, at, word.written); });
    if (field == std::end(EVERY_FIELDS)) return std::nullopt;
    const std::size_t end = at + field->written.size();
    // 全部站点里, 全部店铺中: a whole that the words after it pick from; 全部站内, 全部店长: words
    // of their own
    if (end < text.size() && U"里中内外长"sv.find(text[end]) != TextView::npos) return std::nullopt;
    if (clauses.summed(at)) {
      Typo whole = reading(at, end, U" ", TOLD_WHOLE);
      whole.read_as = to_str(U"所问范围的合计");
      return whole;
    }
    return reading(at, end, field->each, TOLD_EVERY);
  }

  std::optional<Typo> this_code(std::size_t at) const {
    const auto listing = starting_word(THIS_LISTING, text, at);
    // 这条链接 before its code as well: 这条链接B0C1234567
    if (!listing || (!code_ends_at(text, skip_blanks_back(text, at)) &&
                     !code_starts_at(text, skip_blanks(text, at + listing->size()))))
      return std::nullopt;
    Typo read = reading(at, at + listing->size(), U" ", TOLD_THIS_CODE);
    read.read_as = to_str(U"紧挨着的编码");
    return read;
  }

  std::optional<Typo> leading(std::size_t at) const {
    if (!starts_at(text, at, U"主力")) return std::nullopt;
    for (const Leading& head : LEADINGS) {
      std::size_t end = at + 2;
      if (!starts_at(text, end, head.field)) continue;
      end += head.field.size();
      if (starts_at(text, end, U"的")) ++end;
      if (!starts_at(text, end, head.figure)) continue;
      end += head.figure.size();
      const auto much = starting_word(HOW_MUCH, text, end);
      if (!much) continue;
      end += much->size();
      // 销售额多少钱, 销量多少件: the figure's own unit after it
      if (end < text.size() && text[end] == (head.figure == U"销量" ? U'件' : U'钱')) ++end;
      return reading(at, end, head.meant, TOLD_LEADING);
    }
    return std::nullopt;
  }

  std::optional<Typo> gave(std::size_t at) const {
    if (!gave_ranked) return std::nullopt;
    const auto much = starting_word(GAVE_HOW_MUCH, text, at);
    if (!much) return std::nullopt;
    const std::size_t end = at + much->size();
    // 贡献了多少件 in the units sold, 贡献了多少钱 in the amount: the figure its unit names
    if (starts_at(text, end, U"件")) return reading(at, end + 1, U"销量多少", TOLD_GAVE_UNIT);
    if (starts_at(text, end, U"钱")) return reading(at, end + 1, U"销售额多少", TOLD_GAVE_UNIT);
    return reading(at, end, U"多少", TOLD_GAVE);
  }

  std::optional<Typo> every_day(std::size_t at) const {
    if (!starts_at(text, at, U"没天")) return std::nullopt;
    const std::size_t after = at + 2 + (starts_at(text, at + 2, U"的") ? 1 : 0);
    if (!starting_word(AFTER_EVERY_DAY, text, after)) return std::nullopt;
    return reading(at, at + 2, U"每天", {});
  }
};

}  // namespace

std::vector<Typo> staff_words(TextView question) {
  std::vector<Typo> read;
  const Clauses clauses(question);
  Reader reader{question, clauses};
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (question[at] == U'哪' && at + 1 < question.size() &&
        COUNTS.find(question[at + 1]) != TextView::npos)
      reader.which_count = at;
    if (OPENINGS.find(question[at]) == TextView::npos) continue;
    std::optional<Typo> found = reader.bottom(at);
    if (!found) found = reader.sold(at);
    if (!found) {
      if (const auto hottest = starting_word(HOTTEST, question, at))
        found = reader.reading(at, at + hottest->size(), U"最畅销", TOLD_HOTTEST);
    }
    if (!found) found = reader.every(at);
    if (!found) found = reader.this_code(at);
    if (!found) found = reader.leading(at);
    if (!found) found = member_lead_at(question, at);
    if (!found) found = reader.gave(at);
    if (!found) found = reader.every_day(at);
    if (starting_word(GAVE_RANKS, question, at)) reader.gave_ranked = true;
    if (!found) continue;
    at = found->span.end - 1;
    read.push_back(std::move(*found));
  }
  return read;
}

}  // namespace kelvra::planner
