/*
 * Scans a question for the first word that names a currency in a fixed table, and words the reply
 * that lists the currencies on offer instead. The scan returns the span, the word as typed and its
 * code; the reply is built from the last two. Both tables are constants, so nothing is kept
 * between calls.
 */
#include "unconverted_currency.h"

#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

struct CurrencyName {
  std::u32string_view word;  // lower case
  const char* code;
};

constexpr CurrencyName UNCONVERTED[] = {
    {U"韩元", "KRW"},     {U"韩币", "KRW"},     {U"港币", "HKD"},   {U"港元", "HKD"},
    {U"澳元", "AUD"},     {U"澳币", "AUD"},     {U"新台币", "TWD"}, {U"台币", "TWD"},
    {U"新加坡元", "SGD"}, {U"新币", "SGD"},     {U"泰铢", "THB"},   {U"卢比", "INR"},
    {U"卢布", "RUB"},     {U"瑞士法郎", "CHF"}, {U"瑞郎", "CHF"},   {U"墨西哥比索", "MXN"},
    {U"雷亚尔", "BRL"},   {U"林吉特", "MYR"},   {U"越南盾", "VND"}, {U"迪拉姆", "AED"},
    {U"krw", "KRW"},      {U"hkd", "HKD"},      {U"aud", "AUD"},    {U"twd", "TWD"},
    {U"sgd", "SGD"},      {U"thb", "THB"},      {U"inr", "INR"},    {U"rub", "RUB"},
    {U"chf", "CHF"},      {U"mxn", "MXN"},      {U"brl", "BRL"},    {U"aed", "AED"},
};

// The currencies that the service reports in, in its order, as staff name them.
constexpr std::pair<const char*, const char*> REPORTED[] = {
    {"美元", "USD"}, {"英镑", "GBP"}, {"加元", "CAD"},
    {"欧元", "EUR"}, {"日元", "JPY"}, {"人民币", "CNY"},
};

// A Latin code stands between word boundaries: the aud of audio is none.
bool stands_at(planner::TextView text, std::size_t at, std::u32string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  // Only the first character is tested, so a table word has to be wholly Latin or wholly Chinese.
  // Digits are not letters, so the hkd of 100hkd still matches.
  if (!py::is_ascii_letter(word.front())) return true;
  const std::size_t end = at + word.size();
  return (at == 0 || !py::is_ascii_letter(text[at - 1])) &&
         (end == text.size() || !py::is_ascii_letter(text[end]));
}

}  // namespace

std::optional<UnconvertedCurrency> unconverted_currency(const py::Str& question) {
  // Folding ASCII case keeps every position, so an offset found here also cuts the question as
  // typed: HKD is matched as hkd and quoted as HKD.
  const planner::Text text = question.lower_ascii().code_points();
  // Going left to right, 新台币 is met at its 新, one place before the 台币 inside it, and is quoted
  // whole.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const CurrencyName* found = nullptr;
    for (const CurrencyName& name : UNCONVERTED) {
      if ((!found || name.word.size() > found->word.size()) && stands_at(text, at, name.word))
        found = &name;
    }
    if (found)
      return UnconvertedCurrency{
          {at, at + found->word.size()}, question.slice(at, at + found->word.size()), found->code};
  }
  return std::nullopt;
}

py::Str unconverted_currency_zh(const UnconvertedCurrency& currency) {
  std::vector<py::Str> reported;
  for (const auto& [name, code] : REPORTED) reported.push_back(py::format("{}（{}）", name, code));
  return py::format(
      "原文要求以“{}”（{}）显示金额：查询服务只能按{}返回金额，不能换算成{}，也不能参考外部汇率自行"
      "折算；请改用其中一种币种，或不指定币种重新提问。",
      currency.written, currency.code, py::Str("、").join(py::List::from(reported)), currency.code);
}

}  // namespace kelvra::corvane
