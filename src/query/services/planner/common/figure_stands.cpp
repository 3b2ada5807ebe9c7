#include "figure_stands.h"

#include <algorithm>
#include <optional>

#include "extension/unicode.h"
#include "figure_names.h"
#include "metric_words.h"
#include "month_places.h"

namespace kelvra::planner {
namespace {

using namespace figure_names;

// 库存 alone is a stock level, but 库存周转, 库存货值 and 库存天数 are figures of their own, as is
// 可售天数; and 冗余库存 or 可售库存 is another stock: a bare word stands only where no such word
// goes on, and a bare stock word only where none comes before it.
constexpr std::u32string_view FIGURE_GOES_ON = U"周货质天金成价额率龄结占比深健值";
constexpr std::u32string_view STOCK_QUALIFIED_BY = U"余售途留库货";

bool is_bare_stock(const FigureWord& figure) { return figure.note == STOCK_AS_SELLABLE; }

// What may follow a closing word: a breakdown or the question of how much (上月销售按渠道,
// 昨天销售多少). Anything else that goes on makes it part of another word (销售一部, 销售员), and
// so does a Chinese word after a blank: 销售 一部 may be the department written with a blank in
// it. English after a blank goes on with the sentence (上周销售 by channel).
constexpr std::u32string_view AFTER_CLOSING[] = {U"按", U"各", U"多少", U"有多少", U"是多少"};
// A word of money that goes on into a thing is no money: 卖的钱包.
constexpr std::u32string_view MONEY_GOES_ON = U"包夹";

bool closes_at(TextView question, std::size_t end) {
  const std::size_t word_end = end;
  while (end < question.size() && py::is_space(question[end])) ++end;
  if (end == question.size() || !py::is_word(question[end])) return true;
  if (end > word_end && py::is_ascii_letter(question[end])) return true;
  return std::ranges::any_of(AFTER_CLOSING, [&](std::u32string_view word) {
    return question.substr(end).starts_with(word);
  });
}

// A blank between two English words may be written as a hyphen: best-selling, units-sold. After
// the 的 or 得 that joins a verb to how it went, staff may type blanks: 卖的 怎么样.
// Where the word ends in the question when it is spelled at `at`, or none.
std::optional<std::size_t> spelled_at(TextView word, TextView question, std::size_t at) {
  std::size_t end = at;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0 && (word[i - 1] == U'的' || word[i - 1] == U'得') && word[i] != U' ') {
      while (end < question.size() && py::is_space(question[end])) ++end;
    }
    if (end == question.size()) return std::nullopt;
    const char32_t c = question[end++];
    if (c != word[i] && !(word[i] == U' ' && (c == U'-' || c == U'_'))) return std::nullopt;
  }
  return end;
}

// 没出单, 没有卖过, 从未动销, 不动销: what did not sell is no figure of what sold.
constexpr std::u32string_view NOT_BEFORE[] = {U"没有", U"没",   U"未",  U"不",
                                              U"无",   U"从没", U"从未"};

// Whether the clause that runs on from `at` is closed by 吗: 有没开单的SKU吗 is 有 + 没开单的SKU +
// 吗, which asks whether any sold nothing, never whether any sold.
bool closed_by_ma(TextView question, std::size_t at) {
  constexpr std::u32string_view MARKS = U"，,。；;！!";
  std::size_t end = at;
  while (end < question.size() && MARKS.find(question[end]) == TextView::npos) ++end;
  while (end > at && (py::is_space(question[end - 1]) || question[end - 1] == U'？' ||
                      question[end - 1] == U'?'))
    --end;
  return end > at && question[end - 1] == U'吗';
}

// 有没有出单的 asks whether any sold, and negates nothing; the 有卖 of 有没有卖完 is no word.
bool negated_before(TextView question, std::size_t at) {
  const TextView head = question.substr(0, at);
  return std::ranges::any_of(NOT_BEFORE, [&](std::u32string_view word) {
    return head.ends_with(word) &&
           (!asks_whether_at(question, at - word.size()) ||
            (word == U"没" && (question[at] == U'有' || closed_by_ma(question, at))));
  });
}

// 没卖完 and 没卖光 are stock not sold out; 没卖多少, 没卖几件, 没卖出100件 and 没卖够 are a few
// sold, or fewer than a count: none is a member that sold nothing. 有没有销量 and 有没出单 ask
// whether any sold, of which 没有销量 is one side; 有没有没出单的 asks for those that sold nothing.
// The verb's own endings (没卖 of 没卖出100件) are passed over first.
constexpr std::u32string_view SOLD_ENDINGS = U"出去过掉了";
constexpr std::u32string_view NOT_NOTHING_AFTER =
    U"完光够满好到几多少0123456789一二两三四五六七八九十百千万";

// 0单 and 零成交 are a count of nothing only where no number runs on into their 0: 10单, 一百零单.
constexpr std::u32string_view NUMBER_BEFORE_NOTHING =
    U"0123456789０１２３４５６７８９.一二两三四五六七八九十百千万";

bool sold_nothing_at(TextView question, std::size_t at, std::size_t end) {
  if (at > 0 && (question[at] == U'0' || question[at] == U'零') &&
      NUMBER_BEFORE_NOTHING.find(question[at - 1]) != TextView::npos)
    return false;
  while (end < question.size() && SOLD_ENDINGS.find(question[end]) != TextView::npos) ++end;
  if (end < question.size() && NOT_NOTHING_AFTER.find(question[end]) != TextView::npos)
    return false;
  return !asks_whether_at(question, at);
}

// What goes on after a word of change makes another word of it: 涨价, 跌停, 升级, 降序, 跌破,
// 涨到, 涨粉, 对比度, 同比例; and 几成交 is no share.
constexpr std::u32string_view CHANGE_GOES_ON = U"价停级序破到至粉度例";
constexpr std::u32string_view SHARE_GOES_ON = U"交";

// 最高多少, 至少多少, 最低多少: the end or the bound asked, where the same words after 比 ask a
// gap.
constexpr std::u32string_view NO_GAP_AFTER = U"最至";

bool after_an_end(const FigureWord& figure, TextView question, std::size_t at) {
  return figure.note == UNNAMED_CHANGE_BY_AMOUNT && at > 0 &&
         NO_GAP_AFTER.find(question[at - 1]) != TextView::npos;
}

bool goes_on_into_another(const FigureWord& figure, TextView question, std::size_t end) {
  if (!figure.cue || end == question.size()) return false;
  const TextView after = figure.note == UNNAMED_CHANGE_BY_AMOUNT ? CHANGE_GOES_ON : SHARE_GOES_ON;
  return after.find(question[end]) != TextView::npos;
}

// What opens a period after 比: 库存比上周多, 比去年同期, 比12月1号.
constexpr std::u32string_view PERIOD_AFTER_THAN = U"上去前昨今本这同";
// What closes a period before a 比 (12月份比11月份, 25号比24号, 和去年同期比, 本月和上月比呢), and
// what may follow that 比 (nothing, a mark, or the words that ask how it went).
constexpr std::u32string_view PERIOD_BEFORE_THAN = U"期周月年天日度份号末";
constexpr std::u32string_view AFTER_A_CLOSING_THAN = U"呢怎如一下看多少涨跌高低变有的是";

// The named days that a period may be set against: 双十一比双十二, 国庆比上周, 12月比黑五.
constexpr std::u32string_view NAMED_DAYS[] = {
    U"双十一", U"双11",   U"双十二", U"双12",   U"黑色星期五", U"黑五",   U"网一",   U"圣诞节",
    U"圣诞",   U"平安夜", U"跨年夜", U"元旦",   U"情人节",     U"万圣节", U"感恩节", U"光棍节",
    U"母亲节", U"父亲节", U"复活节", U"春节",   U"除夕",       U"元宵节", U"元宵",   U"端午节",
    U"端午",   U"七夕节", U"七夕",   U"中秋节", U"中秋",       U"清明节", U"清明",   U"国庆节",
    U"国庆",   U"劳动节", U"五一",   U"618",
};

bool named_day_ends_at(TextView question, std::size_t at) {
  const TextView head = question.substr(0, at);
  return std::ranges::any_of(NAMED_DAYS, [&](std::u32string_view day) {
    return head.ends_with(day) && (head.size() == day.size() || day.front() != U'6' ||
                                   !py::is_ascii_digit(head[head.size() - day.size() - 1]));
  });
}

bool named_day_starts_at(TextView question, std::size_t at) {
  const TextView rest = question.substr(at);
  return std::ranges::any_of(NAMED_DAYS, [&](std::u32string_view day) {
    return rest.starts_with(day) && (day.front() != U'6' || rest.size() == day.size() ||
                                     !py::is_ascii_digit(rest[day.size()]));
  });
}

// A day of the week closes a period before a 比 too: 网一和前一个周一比, 上周五比前一个周五.
bool weekday_ends_at(TextView question, std::size_t at) {
  return at >= 2 && TextView(U"一二三四五六").find(question[at - 1]) != TextView::npos &&
         TextView(U"周期拜").find(question[at - 2]) != TextView::npos;
}

// Whether a bare 比 sets one period against another: 这周比上周同期, 第四季度比第三季度,
// 到昨天为止本月和去年同期比, 双十一比双十二.
// Any other 比 (比例, 比亚迪, 性价比) implies no figure.
bool sets_periods_apart(TextView question, std::size_t at, std::size_t end) {
  std::size_t next = end;
  while (next < question.size() && py::is_space(question[next])) ++next;
  // 比上个月差吗 opens the question: the period asked is the one the time words imply.
  if (at == 0)
    return next < question.size() && PERIOD_AFTER_THAN.find(question[next]) != TextView::npos;
  if (PERIOD_BEFORE_THAN.find(question[at - 1]) == TextView::npos &&
      !named_day_ends_at(question, at) && !weekday_ends_at(question, at))
    return false;
  if (next < question.size() &&
      (PERIOD_AFTER_THAN.find(question[next]) != TextView::npos || question[next] == U'第' ||
       py::is_ascii_digit(question[next]) || named_day_starts_at(question, next)))
    return true;
  return end == question.size() ||
         (!is_word_character(question[end]) && !is_ideograph(question[end])) ||
         AFTER_A_CLOSING_THAN.find(question[end]) != TextView::npos;
}

// 不如上个月, 比不上上周, 赶不上去年: the period asked set below another, never a member (不如九部)
// or a bound (不如预期). Empty where the word is none of them.
constexpr std::u32string_view FALLS_SHORT[] = {U"不如", U"不及", U"比不上", U"比不过", U"赶不上"};

std::optional<bool> falls_short_of_a_period(TextView word, TextView question, std::size_t end) {
  if (std::ranges::find(FALLS_SHORT, word) == std::end(FALLS_SHORT)) return std::nullopt;
  while (end < question.size() && py::is_space(question[end])) ++end;
  return end < question.size() && (PERIOD_AFTER_THAN.find(question[end]) != TextView::npos ||
                                   py::is_ascii_digit(question[end]));
}

// The words after 比 that set the figures before it side by side: 可售和在途比较一下, 比一比.
constexpr std::u32string_view SIDE_BY_SIDE[] = {U"比较", U"比一比", U"比一下", U"比比", U"比对"};

// Whether the 比 at `at` sets the word before it against a figure after it (可售比在途还少),
// against another period (库存比上周多), or beside the figures before it (可售和在途比较一下),
// which no ratio (库存比, 可售比例) is.
bool compared_with_a_figure(TextView question, std::size_t at) {
  if (question[at] != U'比') return false;
  if (std::ranges::any_of(SIDE_BY_SIDE, [&](std::u32string_view word) {
        return question.substr(at).starts_with(word);
      }))
    return true;
  std::size_t next = at + 1;
  while (next < question.size() && py::is_space(question[next])) ++next;
  if (next < question.size() && (PERIOD_AFTER_THAN.find(question[next]) != TextView::npos ||
                                 py::is_ascii_digit(question[next])))
    return true;
  return std::ranges::any_of(FIGURE_WORDS, [&](const FigureWord& figure) {
    return spelled_at(figure.word, question, next).has_value() ||
           spelled_at(figure.label, question, next).has_value();
  });
}

// sold more than 100 units bounds what was sold, and ranks nothing: a number after than.
bool bounded_after(TextView question, std::size_t end) {
  constexpr TextView THAN = U" than ";
  if (question.substr(end, THAN.size()) != THAN) return false;
  const std::size_t at = question.find_first_not_of(U" $", end + THAN.size());
  return at != TextView::npos && py::is_ascii_digit(question[at]);
}

// 客单价, 订单均价, 每单均价: the amount of an order, never of a unit.
bool per_order_before(const FigureWord& figure, TextView question, std::size_t at) {
  if (figure.word.front() != U'单' && figure.word.front() != U'均') return false;
  const TextView head = question.substr(0, at);
  return head.ends_with(U"客") || head.ends_with(U"订单") || head.ends_with(U"每单");
}

// 在途库存还有多少货 asks how much of the level named before it is left: a bare word of what is
// left (还有多少货, 剩多少货, 有没有货) after a stock level in its clause is that level's, and no
// stock of its own. A few words back, so that no run of words is walked again for each.
constexpr std::u32string_view LEVELS_BEFORE[] = {U"在途", U"可售", U"预留", U"可用"};
constexpr std::u32string_view CLAUSE_MARKS = U"，,。.？?！!；;";

bool left_of_a_level(const FigureWord& figure, TextView question, std::size_t at) {
  if (!is_bare_stock(figure) || TextView(U"还剩有").find(figure.word.front()) == TextView::npos)
    return false;
  constexpr std::size_t REACH = 16;
  for (std::size_t back = at; back > 0 && at - back < REACH; --back) {
    if (CLAUSE_MARKS.find(question[back - 1]) != TextView::npos) return false;
    const TextView rest = question.substr(back - 1);
    if (std::ranges::any_of(LEVELS_BEFORE,
                            [&](std::u32string_view level) { return rest.starts_with(level); }))
      return true;
  }
  return false;
}

// 还有货款, 有没有货号, 还有多少货运: the 货 that ends a word of stock left begins a word of its
// own where one of these goes on after it. 有货没发 and 有货没到 ask of goods not shipped or not
// come: the 没 that asks whether any is left closes its clause, or goes on only as 没有.
constexpr std::u32string_view GOODS_GO_ON = U"款号运源架值单期柜代主车币损位仓";

bool goes_on_past_stock(const FigureWord& figure, TextView question, std::size_t end) {
  if (!is_bare_stock(figure) || end == question.size()) return false;
  const char32_t last = figure.word.back();
  if (last == U'货') return GOODS_GO_ON.find(question[end]) != TextView::npos;
  if (last != U'没' && last != U'不') return false;
  const std::size_t next = skip_blanks(question, end);
  return next < question.size() && py::is_word(question[next]) && question[next] != U'有' &&
         WHETHER_PARTICLES.find(question[next]) == TextView::npos;
}

// Dear and cheap stand for the price a unit sold at only where the rows are products (哪个ASIN最贵,
// 最便宜的那款); of a day, a month or a country (最贵的一天, 哪个月最贵) they name no figure.
constexpr std::u32string_view PRODUCT_WORDS[] = {U"asin", U"sku",  U"品",
                                                 U"款",   U"链接", U"listing"};

// A product's code of letters and digits (B0C1234567, QM10023) names a product as the word does:
// B0C1234567和B0C2345678哪个更贵.
constexpr std::size_t SHORTEST_CODE = 6;

bool holds_a_code(TextView question) {
  std::size_t run = 0;
  bool letters = false;
  bool digits = false;
  for (const char32_t c : question) {
    if (!py::is_ascii_alnum(c)) {
      run = 0;
      letters = digits = false;
      continue;
    }
    ++run;
    letters = letters || py::is_ascii_letter(c);
    digits = digits || py::is_ascii_digit(c);
    if (run >= SHORTEST_CODE && letters && digits) return true;
  }
  return false;
}

bool of_a_product(TextView question) {
  std::u32string folded(question);
  for (char32_t& c : folded) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  }
  return holds_a_code(question) ||
         std::ranges::any_of(PRODUCT_WORDS, [&](std::u32string_view word) {
           return folded.find(word) != std::u32string::npos;
         });
}

// 哪个ASIN贵, SKU哪个便宜: a bare 贵 or 便宜 stands for the price a unit sold at right after the
// row that the question asks which of, and not in another word (贵州, 贵宾, 占便宜).
constexpr std::u32string_view BARE_DEAR_AFTER = U"个款家品";
constexpr std::u32string_view DEAR_GOES_ON = U"州司方宾族重人阳姓干";

bool bare_dearness_stands(TextView question, std::size_t at, std::size_t end) {
  if (at == 0) return false;
  const char32_t before = question[at - 1];
  if (!py::is_ascii_alnum(before) && BARE_DEAR_AFTER.find(before) == TextView::npos) return false;
  if (end < question.size() && DEAR_GOES_ON.find(question[end]) != TextView::npos) return false;
  return question.substr(0, at).find_first_of(U"哪谁") != TextView::npos;
}

// 多卖 and 卖得比 set what sold against another member, not 最多卖了100件 or 至少卖了4件 (a
// bound), 差不多卖了 (about so much), 多卖了多少钱 (the money) or 卖得比较好 (a judgement).
constexpr std::u32string_view SOLD_MORE_NOT_AFTER = U"最很太再至不多少";
constexpr std::u32string_view SOLD_MORE_NOT_BEFORE = U"钱块元较";

// 卖得没日本好 sets it below a member, not 卖得没那么好 or 卖得没多少 (a judgement); 卖得不如上周
// does, not 卖得不如意.
constexpr std::u32string_view SOLD_LESS_NOT_BEFORE = U"那这多怎啥什";

bool sold_more_stands(TextView word, TextView question, std::size_t at, std::size_t end) {
  if (at > 0 && SOLD_MORE_NOT_AFTER.find(question[at - 1]) != TextView::npos) return false;
  std::size_t next = end;
  if (word.back() == U'如') return next < question.size() && question[next] != U'意';
  if (word.back() == U'没') {
    if (next < question.size() && question[next] == U'有') ++next;
    return next < question.size() && SOLD_LESS_NOT_BEFORE.find(question[next]) == TextView::npos;
  }
  while (next < question.size() &&
         (py::is_space(question[next]) || question[next] == U'了' || question[next] == U'多' ||
          question[next] == U'少' || question[next] == U'几'))
    ++next;
  return next == question.size() || SOLD_MORE_NOT_BEFORE.find(question[next]) == TextView::npos;
}

}  // namespace

// Where the figure's word ends when it stands at `at`, or none.
std::optional<std::size_t> stands_at(const FigureWord& figure, TextView question, std::size_t at) {
  const TextView word = figure.word;
  const std::optional<std::size_t> spelled = spelled_at(word, question, at);
  if (!spelled) return std::nullopt;
  const std::size_t end = *spelled;
  if (figure.bare && end < question.size() &&
      FIGURE_GOES_ON.find(question[end]) != TextView::npos &&
      !compared_with_a_figure(question, end))
    return std::nullopt;
  if (figure.closing && !closes_at(question, end)) return std::nullopt;
  if (word.back() == U'钱' && end < question.size() &&
      MONEY_GOES_ON.find(question[end]) != TextView::npos)
    return std::nullopt;
  // 卖得多少 asks how much was sold, and ranks nothing.
  if (word.back() == U'多' && end < question.size() && question[end] == U'少') return std::nullopt;
  if (is_bare_stock(figure) && at > 0 &&
      STOCK_QUALIFIED_BY.find(question[at - 1]) != TextView::npos) {
    return std::nullopt;
  }
  if (left_of_a_level(figure, question, at) || goes_on_past_stock(figure, question, end))
    return std::nullopt;
  if (figure.note == RANKED_BY_UNITS && bounded_after(question, end)) return std::nullopt;
  if (figure.note == COMPARED_BY_UNITS && !sold_more_stands(word, question, at, end))
    return std::nullopt;
  if (figure.note == SOLD_AT_ALL && negated_before(question, at)) return std::nullopt;
  if (figure.note == SOLD_AT_ALL && word.back() == U'单' && end < question.size() &&
      figure_names::ORDER_WORD_GOES_ON.find(question[end]) != TextView::npos)
    return std::nullopt;
  if (figure.note == SOLD_NOTHING && !sold_nothing_at(question, at, end)) return std::nullopt;
  if (std::ranges::find(DEARNESS_NAMES, word) != std::end(DEARNESS_NAMES) &&
      !of_a_product(question))
    return std::nullopt;
  if (std::ranges::find(BARE_DEARNESS_NAMES, word) != std::end(BARE_DEARNESS_NAMES) &&
      !bare_dearness_stands(question, at, end))
    return std::nullopt;
  if (goes_on_into_another(figure, question, end) || after_an_end(figure, question, at))
    return std::nullopt;
  if (figure.cue && word == U"比" && !sets_periods_apart(question, at, end)) return std::nullopt;
  if (figure.cue && falls_short_of_a_period(word, question, end) == false) return std::nullopt;
  if (std::ranges::find(PLACED_MONTH_NAMES, word) != std::end(PLACED_MONTH_NAMES) &&
      !place_follows(question, end))
    return std::nullopt;
  if (per_order_before(figure, question, at)) return std::nullopt;
  if (ends_in_another(word, question, end)) return std::nullopt;
  if (!is_word_character(word.front())) return end;
  if ((at == 0 || !is_word_character(question[at - 1])) &&
      (end == question.size() || !is_word_character(question[end])))
    return end;
  return std::nullopt;
}

}  // namespace kelvra::planner
