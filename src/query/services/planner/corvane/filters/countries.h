// The countries, marketplace codes, sites and regions that a seller names, and which of them a
// question names on its own: 「上月德国的销售额」 and 「amazon.de」 name 德国, 「US站」 and
// 「美站」 name 美国, 「美加」 names 美国 and 加拿大. The 美国 of 「远川-美国」 is part of a
// channel, the 印度 of 印度尼西亚 part of another country, and the US of 「USB」 or 「SKU-US-01」
// part of a word.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "negation.h"

namespace kelvra::corvane {

struct CountryMention {
  py::Str written;                         // as the question writes it: 「US」, 「北美」, 「澳洲」
  planner::Span at;                        // in the question's normalised component form
  std::span<const char* const> countries;  // one, or the members of a region
  bool fixed = true;  // false for a region whose members vary with who speaks (欧洲, 中东)
};

// Every mention in `query`, in order of position. One strictly inside a longer mention, inside a
// word that holds a name without meaning it (中国风, 澳大利亚元, UK尺码), or inside one of
// `elsewhere` (the places of other values, in the normalised component form) is left out.
std::vector<CountryMention> country_mentions(const py::Str& query, const planner::Spans& elsewhere);

// The mention that `text` is as a whole, with or without 站 or 区: the value after a label
// (「国家是US」, 「站点为北美」). Its place is empty.
std::optional<CountryMention> country_mention_of(const py::Str& text);

// What the answer is told of a site named by its country and 亚 (美亚, 日亚): which country it
// was read as. None for any other mention.
std::optional<py::Str> site_nickname_note(const py::Str& written);

// What the account's authorised countries make of some mentions. A mention settles when each
// country it names is exactly one authorised value (美国, or 美国站) and its members are fixed; so
// 「美加」 settles on an account that may see both, 「北美」 not on one that may not see 墨西哥,
// and 「欧洲」 never.
struct CountryReading {
  struct Settled {
    py::Str written;
    std::vector<py::Str> values;
  };
  std::vector<Settled> settled;
  std::vector<py::Str> unsettled;  // as written
  std::vector<py::Str> seen;       // the authorised values that the unsettled ones name: the hint
  std::vector<py::Str> excluded;   // refused, and naming countries that the account may see
  std::vector<py::Str> absent;     // refused, and naming none: there is nothing to leave out
  std::vector<Settled> left_out;   // the excluded ones that settle as a whole

  std::vector<py::Str> values() const;   // of every settled mention, each once
  std::vector<py::Str> written() const;  // of every settled mention, each once
  // Counts as unsettled each settled mention whose values `filtered` does not hold.
  void unsettle_unless_among(const std::vector<py::Str>& filtered);
};
// A mention that `refused` refuses where it stands is no request; it is excluded when it names
// countries the account may see. Without `refused`, nothing is refused.
CountryReading read_countries(const std::vector<CountryMention>& mentions,
                              const py::List& authorised, const Refusals* refused);

}  // namespace kelvra::corvane
