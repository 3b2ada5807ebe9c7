#include "asins.h"

#include "../contract/ranks.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

constexpr py::Regex ASIN_TOKEN_RE{"(?<![0-9A-Za-z])[0-9A-Za-z]{9,20}(?![0-9A-Za-z])"};
constexpr py::Regex ASIN_SHAPE{"B[0-9A-Z]{9}"};
// B0 and letters and digits, one to three short of ten or over it, with a digit after the B0.
constexpr py::Regex NEAR_ASIN_RE{
    "(?<![0-9A-Za-z])[Bb]0(?=[0-9A-Za-z]*[0-9])[0-9A-Za-z]{5,11}(?![0-9A-Za-z])"};
constexpr std::size_t ASIN_LENGTH = 10;
// Two days of four figures set against each other (1128vs1129) are no product: an ASIN with
// digits before B0 is a book's, and holds no letters.
constexpr py::Regex DAYS_AGAINST_RE{"[0-9]{4}VS[0-9]{4}"};
// SKUQM10023 is the label of a SKU written against its code, which is no product of Amazon's.
constexpr py::Regex LABELLED_SKU_RE{"SKU[0-9A-Z]++"};
// ASINB0C1234567 is the label written against the product's code.
constexpr const char* ASIN_WORD = "ASIN";
constexpr std::size_t ASIN_WORD_SIZE = 4;

}  // namespace

bool is_asin_like(const py::Str& token) {
  const py::Str value = token.upper();
  if (ASIN_SHAPE.full_match(value)) return true;
  if (!value.empty() && value.is_digit()) return true;
  if (value.size() != 10 || DAYS_AGAINST_RE.full_match(value)) return false;
  bool digit = false, letter = false;
  for (const char32_t c : value) {
    const py::Str one(c);
    if (one.is_digit()) {
      digit = true;
    } else if (one.call("isalpha").truthy()) {
      letter = true;
    } else {
      return false;
    }
  }
  return digit && letter;
}

std::vector<py::Str> extract_asin_values(const py::Str& query) {
  const py::Str text = query.nfkc();
  // The number of a count or a place is no product, however many digits it has (前999999999名);
  // one that only stands beside a rank is (1234567890排名前5).
  const planner::Spans numbers = read_ranks(text).numbers;
  const auto ranked = [&](const py::Match& match) {
    return std::ranges::any_of(numbers, [&](const planner::Span& span) {
      return span.start <= match.start() && match.end() <= span.end;
    });
  };
  std::vector<py::Str> values;
  for (const py::Match& match : ASIN_TOKEN_RE.find_all(text)) {
    py::Str token = match.text().upper();
    if (token.size() == ASIN_WORD_SIZE + ASIN_LENGTH && token.starts_with(ASIN_WORD) &&
        is_asin_like(token.slice(ASIN_WORD_SIZE)))
      token = token.slice(ASIN_WORD_SIZE);
    if (is_asin_like(token) && !ranked(match) && !LABELLED_SKU_RE.full_match(token))
      append_unique(values, token);
  }
  return values;
}

std::vector<py::Str> misshapen_asins(const py::Str& query) {
  std::vector<py::Str> tokens;
  for (const py::Match& match : NEAR_ASIN_RE.find_all(query.nfkc())) {
    if (match.text().size() != ASIN_LENGTH) append_unique(tokens, match.text().upper());
  }
  return tokens;
}

py::Str misshapen_asins_zh(const std::vector<py::Str>& tokens) {
  std::vector<py::Str> counted;
  for (const py::Str& token : tokens)
    counted.push_back(py::format("“{}”（{} 位）", token, token.size()));
  return py::format(
      "{}不是有效的ASIN：ASIN固定为 10 位字母和数字（如 B0C1234567），不能按近似值查询；请核对后写出完整"
      "的ASIN。",
      py::Str("、").join(py::List::from(counted)));
}

bool is_strict_asin(const py::Str& value) {
  return ASIN_SHAPE.full_match(value) &&
         std::ranges::any_of(value, [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

}  // namespace kelvra::corvane
