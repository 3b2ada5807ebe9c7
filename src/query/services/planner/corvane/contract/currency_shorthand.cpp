#include "currency_shorthand.h"

#include "currency.h"

namespace kelvra::corvane {
namespace {

struct Shorthand {
  const char* word;
  const char* code;
  const char* note;
};
constexpr Shorthand SHORTHANDS[] = {
    {"刀", "USD", "「{}」按美元（USD）查询；如需加元等其他币种，请在问题中写明。"},
    {"刀乐", "USD", "「{}」按美元（USD）查询；如需加元等其他币种，请在问题中写明。"},
    {"欧", "EUR", "「{}」按欧元（EUR）查询。"},
};

// 多少刀, 几刀, 多少刀乐, 1000刀, 1.2w刀, 三千欧: a count of money before the word, and after it
// nothing that makes it part of another word (欧洲, 欧美, 欧姆, 刀具, 刀片, 刀头). 个 may count
// 刀乐 (多少个刀乐), which is money only; 几个刀 may be knives.
constexpr py::Regex SHORTHAND_RE{
    "(?:多少|几|[0-9]|[0-9][kw万千百]|[一二两三四五六七八九十百千万])\\s*+(?:个\\s*+(?=刀乐))?"
    "(刀乐|[刀欧])"
    "(?![洲美盟元式风版标规区站码尺姆具片架叉柄锋头套盒刃鞘])"};

// The words that name Canada, beside which a dollar may be either.
constexpr const char* CANADIAN[] = {"加拿大", "加站", "加区", "canada", "ca站", "cad"};

}  // namespace

std::optional<CurrencyShorthand> currency_shorthand(const py::Str& normalized_query) {
  if (!detect_global_currencies(normalized_query).empty()) return py::None;
  const auto match = SHORTHAND_RE.search(normalized_query);
  if (!match) return py::None;
  const py::Str word = match->text(1);
  for (const Shorthand& shorthand : SHORTHANDS) {
    if (word != py::Str(shorthand.word)) continue;
    if (shorthand.code == std::string_view("USD") &&
        std::ranges::any_of(CANADIAN,
                            [&](const char* name) { return normalized_query.contains(name); }))
      return py::None;
    // 多少 and 几 ask for the amount in it; a number is the condition's or the value's own.
    const py::Str written = normalized_query.slice(match->start(), match->end());
    const bool asked = written.starts_with("多少") || written.starts_with("几");
    const planner::Span span{asked ? match->start() : match->start(1), match->end(1)};
    return CurrencyShorthand{
        py::Str(shorthand.code), span,
        py::format(shorthand.note, normalized_query.slice(span.start, span.end))};
  }
  return py::None;
}

}  // namespace kelvra::corvane
