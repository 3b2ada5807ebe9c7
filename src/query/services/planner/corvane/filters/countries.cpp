/*
 * Finds the countries that a question names and holds them against the values an account is
 * authorised to see. country_mentions gathers candidates from names, codes and site domains over
 * one normalised reading of the question, then drops those strictly inside a longer candidate, a
 * word of NOT_A_COUNTRY or a place the caller passes. read_countries sorts what is left into
 * settled, unsettled and refused, and CountryReading answers from that. country_mention_of reads a
 * whole text instead of searching one, and the name search also calls it to judge the word after
 * an English name. All positions are offsets in the normalised reading, not in the raw question.
 */
#include "countries.h"

#include "../../common/english.h"
#include "../text.h"
#include "components.h"
#include "country_words.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

using namespace country_words;

// Inside a code such as SKU-DE-01 or a_us_b, these join its parts.
constexpr bool is_joiner(char32_t c) { return c == '-' || c == '_' || c == '.'; }

// Matches only the Chinese name of a row, neither its code nor its other names. The readers of
// MARKETPLACE_SITES dereference the result unchecked, so the country of each site must be spelled
// exactly as a name in COUNTRIES.
const Country* country_named(std::string_view name) {
  const auto found = std::ranges::find_if(
      COUNTRIES, [&](const Country& country) { return std::string_view(country.name) == name; });
  return found == std::end(COUNTRIES) ? nullptr : &*found;
}

// The span points into the row itself, so `country` must be an entry of the static table; a span
// over a temporary copy would dangle once the mention is stored.
std::span<const char* const> only(const Country& country) { return {&country.name, 1}; }
std::span<const char* const> members_of(const Region& region) {
  return {region.members.begin(), region.members.size()};
}

// The countries that a marketplace code names (us, eu), in lower case.
std::optional<CountryMention> coded(const py::Str& code, py::Str written) {
  // A row without a code holds a null pointer, which is tested before a string is made of it. The
  // mention comes back without a place, which add_codes fills in.
  for (const Country& country : COUNTRIES) {
    if (country.code != nullptr && code == py::Str(country.code))
      return CountryMention{std::move(written), {}, only(country)};
  }
  for (const Region& region : REGIONS) {
    if (region.code != nullptr && code == py::Str(region.code))
      return CountryMention{std::move(written), {}, members_of(region), region.fixed};
  }
  return std::nullopt;
}

// The words that set two codes side by side in a phrase of Latin words: us vs ca, jp and us.
constexpr std::u32string_view PAIRING_WORDS[] = {U"vs", U"versus", U"and", U"or", U"&", U"/"};

// An empty range, as at the end of the text, names no code. Only the table is asked here, not
// stands_as_code: that one calls paired_with_a_code, so two codes side by side would send each
// other round without end.
bool names_a_code(std::u32string_view reading, std::size_t start, std::size_t end) {
  return start < end && coded(py::Str(reading.substr(start, end - start)), py::Str()).has_value();
}

// Whether the code at [start, end) is set beside another by a pairing word: 「us vs ca」 names two
// marketplaces, where 「sales in us」 holds no India.
bool paired_with_a_code(std::u32string_view reading, std::size_t start, std::size_t end) {
  const std::size_t size = reading.size();
  // Looks ahead first, then back, so that either code of a pair finds the other. In 「us vs ca」 the
  // us at [0, 2) skips to 3, matches vs up to 5 and reads ca at [6, 8); the ca walks back over vs
  // to us at [0, 2).
  std::size_t after = end;
  while (after < size && py::is_space(reading[after])) ++after;
  for (const std::u32string_view word : PAIRING_WORDS) {
    if (!reading.substr(after).starts_with(word)) continue;
    std::size_t from = after + word.size();
    // A pairing word of letters must end here, so the or of 「us order」 pairs nothing. The signs &
    // and / need no such end, and 「us/ca」 is read without spaces.
    if (py::is_ascii_alnum(word.back()) && from < size && py::is_ascii_alnum(reading[from]))
      continue;
    while (from < size && py::is_space(reading[from])) ++from;
    std::size_t to = from;
    while (to < size && py::is_ascii_alnum(reading[to])) ++to;
    if (names_a_code(reading, from, to) && (to == size || !py::is_ascii_alnum(reading[to])))
      return true;
  }
  std::size_t before = start;
  while (before > 0 && py::is_space(reading[before - 1])) --before;
  for (const std::u32string_view word : PAIRING_WORDS) {
    // The length is tested first because the subtraction is unsigned and would wrap near the start
    // of the text.
    if (before < word.size() || reading.substr(before - word.size(), word.size()) != word) continue;
    std::size_t to = before - word.size();
    // The mirror of the test ahead: the or that closes 「for us」 belongs to a longer word.
    if (py::is_ascii_alnum(word.front()) && to > 0 && py::is_ascii_alnum(reading[to - 1])) continue;
    while (to > 0 && py::is_space(reading[to - 1])) --to;
    std::size_t from = to;
    while (from > 0 && py::is_ascii_alnum(reading[from - 1])) --from;
    if (names_a_code(reading, from, to)) return true;
  }
  return false;
}

// Whether the code at [start, end) stands as a word of its own. `reading` is the question in its
// normalised component form, `cased` the same before case folding, when that keeps every offset.
bool stands_as_code(std::u32string_view reading, std::u32string_view cased, std::size_t start,
                    std::size_t end) {
  const std::size_t size = reading.size();
  // A joiner counts only with a letter or digit beyond it, so a full stop that ends the question
  // after a code does no harm. By the same test the de of amazon.de is no code, and the domain is
  // left to add_sites.
  if (start >= 2 && is_joiner(reading[start - 1]) && py::is_ascii_alnum(reading[start - 2]))
    return false;
  if (end + 1 < size && is_joiner(reading[end]) && py::is_ascii_alnum(reading[end + 1]))
    return false;
  std::size_t next = end;
  while (next < size && py::is_space(reading[next])) ++next;
  const std::u32string_view code = reading.substr(start, end - start);
  const auto starts_here = [&](const char* word) {
    return reading.substr(next).starts_with(py::Str(word).code_points());
  };
  const bool also_a_word = std::ranges::any_of(
      CODES_THAT_ARE_WORDS, [&](const char* word) { return code == py::Str(word).code_points(); });
  // This and the attribute test below come before the test for capitals, since capitals do not
  // help here: 「IT部」 and 「UK尺码」 are written in capitals and name no country.
  if (also_a_word && !std::ranges::any_of(MARKETPLACE_MARKS, starts_here)) return false;
  // Steps over a size to reach the mark behind it: in 「us 10码」 `next` is 3 and `sized` ends at 5,
  // on 码. With no figures there, `sized` equals `next`.
  std::size_t sized = next;
  while (sized < size && (py::is_ascii_digit(reading[sized]) || reading[sized] == '.')) ++sized;
  while (sized < size && py::is_space(reading[sized])) ++sized;
  if (std::ranges::any_of(CODE_ATTRIBUTES, [&](const char* word) {
        const std::u32string mark = py::Str(word).code_points();
        return reading.substr(next).starts_with(mark) || reading.substr(sized).starts_with(mark);
      }))
    return false;
  // Written in capitals, a code is one; in lower case only outside a phrase of Latin words, where
  // 「sales in US」 holds no India.
  if (!cased.empty() && std::all_of(cased.begin() + start, cased.begin() + end, py::is_ascii_upper))
    return true;
  // The nearest characters beyond the spaces decide. A Latin letter on either side makes it a
  // phrase, in which the code needs a partner; a digit or a Chinese character does not, so 「us
  // 2024」 and 「us销量」 both hold the code.
  std::size_t before = start;
  while (before > 0 && py::is_space(reading[before - 1])) --before;
  return (!(before > 0 && py::is_ascii_letter(reading[before - 1])) &&
          !(next < size && py::is_ascii_letter(reading[next]))) ||
         paired_with_a_code(reading, start, end);
}

void add_codes(const py::Str& reading, const py::Str& unfolded,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  // Offsets carry over only when both forms have the same length. Otherwise `cased` stays empty,
  // which turns off the test for capitals and quotes the code as the folded reading has it.
  const std::u32string cased =
      unfolded.size() == reading.size() ? unfolded.code_points() : std::u32string();
  for (std::size_t start = 0; start < text.size();) {
    if (!py::is_ascii_alnum(text[start])) {
      ++start;
      continue;
    }
    // Takes the longest run of ASCII letters and digits and tests it whole, so usb and us10 are
    // not codes, while us站 yields us because 站 ends the run.
    std::size_t end = start;
    while (end < text.size() && py::is_ascii_alnum(text[end])) ++end;
    const py::Str word = reading.slice(start, end);
    auto mention = coded(word, cased.empty() ? word : unfolded.slice(start, end));
    if (mention && stands_as_code(text, cased, start, end)) {
      mention->at = {start, end};
      mentions.push_back(*mention);
    }
    start = end;
  }
}

// The sites of marketplaces, where no letter or digit goes on after them: amazon.de, Amazon.co.jp.
void add_sites(const py::Str& reading, const py::Str& unfolded,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  const py::Str& shown = unfolded.size() == reading.size() ? unfolded : reading;
  for (const Site& site : MARKETPLACE_SITES) {
    for (const planner::Span& span : all_occurrences(reading, site.domain)) {
      // A dot may follow, so amazon.com is also found within amazon.com.mx; country_mentions drops
      // it later as part of the longer site.
      if (span.end < text.size() && py::is_ascii_alnum(text[span.end])) continue;
      mentions.push_back(
          {shown.slice(span.start, span.end), span, only(*country_named(site.country))});
    }
  }
}

// Before 日, these make a day of it: 周日, 今日, 12日, 星期日, 工作日, 节假日.
constexpr std::u32string_view DAY_BEFORE_RI =
    U"周今昨明每当次节生假平前后近某整单同本翌隔全半终末元期拜作首逐这那该上下几"
    U"0123456789〇零一二两三四五六七八九十廿";
// After 日区, these make another word of 区: 按日区分, 日区间, 日区别.
constexpr std::u32string_view WORD_AFTER_RIQU = U"分间别域";

// `unfolded` is the question before case folding, which quotes an English name as written.
void add_names(const py::Str& reading, const py::Str& unfolded, const char* name,
               std::span<const char* const> countries, bool fixed,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  // The table holds its English names in lower case, so the first byte tells them from Chinese
  // ones. The cast keeps the high bytes of UTF-8 from turning negative where char is signed.
  const bool latin = py::is_ascii_lower(static_cast<unsigned char>(name[0]));
  const auto letter_at = [&](std::size_t at) {
    return at < text.size() && py::is_ascii_letter(text[at]);
  };
  // An English name that goes on into a word of no country is part of a longer name: 「Japan
  // Style系列」 and 「American Tourister」 name no country, 「Japan Germany」 two.
  const auto starts_a_name = [&](std::size_t end) {
    const planner::TextView next = planner::name_word_after(text, end);
    return !next.empty() && !country_mention_of(py::Str(next));
  };
  const bool day_like = std::string_view(name) == "日站" || std::string_view(name) == "日区" ||
                        std::string_view(name) == "日亚";
  for (const planner::Span& span : all_occurrences(reading, name)) {
    if (latin && ((span.start > 0 && letter_at(span.start - 1)) || letter_at(span.end) ||
                  starts_a_name(span.end))) {
      continue;
    }
    // In 周日站内 the hit 日站 is at [1, 3) and 周 stands before it, so it is passed over; 12日站 falls to
    // the digit 2.
    if (day_like && span.start > 0 &&
        DAY_BEFORE_RI.find(text[span.start - 1]) != DAY_BEFORE_RI.npos)
      continue;
    // Concerns 日区 alone among the three, hence the look at the last character of the hit: in 按日区分
    // it is 区 and 分 follows.
    if (day_like && span.end < text.size() && text[span.end - 1] == U'区' &&
        WORD_AFTER_RIQU.find(text[span.end]) != WORD_AFTER_RIQU.npos)
      continue;
    const py::Str& written = unfolded.size() == reading.size() ? unfolded : reading;
    mentions.push_back(
        {latin ? written.slice(span.start, span.end) : py::Str(name), span, countries, fixed});
  }
}

// The normalised forms in which an authorised value spells a country: 美国, 美国站, us, us站.
std::vector<py::Str> spellings(const char* name) {
  // These forms are compared with normalised values but are not normalised themselves, so the
  // tables must hold them in that form, with Latin letters in lower case. A country without a row
  // in COUNTRIES would still get its name with and without 站.
  std::vector<py::Str> forms{py::Str(name)};
  if (const Country* country = country_named(name)) {
    for (const char* other : country->other_names) forms.emplace_back(other);
    if (country->code != nullptr) forms.emplace_back(country->code);
  }
  // The count is taken before the loop because the loop appends to the same vector; going by index
  // also survives a reallocation. A form that already ends in 站, such as 美站, gets no second one.
  const std::size_t plain = forms.size();
  for (std::size_t index = 0; index < plain; ++index) {
    if (!forms[index].ends_with("站")) forms.push_back(forms[index] + "站");
  }
  return forms;
}

}  // namespace

std::optional<py::Str> site_nickname_note(const py::Str& written) {
  // The length keeps out 东南亚, a region that also ends in 亚; the lookup below keeps out words of
  // two characters that name no country.
  if (written.size() != 2 || !written.ends_with("亚")) return std::nullopt;
  const auto mention = country_mention_of(written);
  if (!mention || mention->countries.size() != 1) return std::nullopt;
  const py::Str country(mention->countries.front());
  return py::format("“{}”指亚马逊{}站，本次按国家“{}”查询。", written, country, country);
}

std::vector<CountryMention> country_mentions(const py::Str& query,
                                             const planner::Spans& elsewhere) {
  const py::Str reading = normalize_component_value(query);
  // Must stay in step with normalize_component_value in all but case, since the readers below take
  // offsets from one and quote from the other whenever the lengths agree.
  const py::Str unfolded = query.nfkc().strip();
  std::vector<CountryMention> found;
  for (const Country& country : COUNTRIES) {
    add_names(reading, unfolded, country.name, only(country), true, found);
    for (const char* other : country.other_names)
      add_names(reading, unfolded, other, only(country), true, found);
  }
  for (const Region& region : REGIONS)
    add_names(reading, unfolded, region.name, members_of(region), region.fixed, found);
  add_codes(reading, unfolded, found);
  add_sites(reading, unfolded, found);

  planner::Spans others = elsewhere;
  for (const char* word : NOT_A_COUNTRY)
    std::ranges::copy(all_occurrences(reading, word), std::back_inserter(others));
  // The candidates go in among the places they are tested against, so 美加 at [0, 2) falls to 美加墨 at
  // [0, 3). This works only because strictly_inside is false for equal spans; otherwise each
  // mention would remove itself. Candidates that are themselves dropped still count, so the result
  // does not depend on the order of the search.
  for (const CountryMention& mention : found) others.push_back(mention.at);
  std::vector<CountryMention> own;
  for (const CountryMention& mention : found) {
    const bool part_of_other = std::ranges::any_of(
        others, [&](const planner::Span& place) { return strictly_inside(mention.at, place); });
    if (!part_of_other) own.push_back(mention);
  }
  // The candidates were gathered table by table, so they need sorting to stand in the order of the
  // question.
  std::ranges::stable_sort(own, {}, [](const CountryMention& mention) { return mention.at.start; });
  return own;
}

std::optional<CountryMention> country_mention_of(const py::Str& text) {
  const py::Str written = text.nfkc().strip();
  const py::Str whole = normalize_component_value(text);
  // The text as it stands comes first, since 美站 is a name in the table and would be only 美 without
  // its 站. The shorter forms then reach 德国 from 德国站 and us from us站.
  for (const py::Str& form : {whole, whole.remove_suffix("站"), whole.remove_suffix("区")}) {
    for (const Country& country : COUNTRIES) {
      const bool named = form == py::Str(country.name) ||
                         std::ranges::any_of(country.other_names, [&](const char* other) {
                           return form == py::Str(other);
                         });
      if (named) return CountryMention{written, {}, only(country)};
    }
    for (const Region& region : REGIONS) {
      if (form == py::Str(region.name))
        return CountryMention{written, {}, members_of(region), region.fixed};
    }
    // A code that is the whole text needs none of the tests of stands_as_code: a labelled value
    // 「IT」 is read as 意大利, though the same word within a question needs 站 or 市场 after it.
    if (auto mention = coded(form, written)) return mention;
  }
  for (const Site& site : MARKETPLACE_SITES) {
    if (whole == py::Str(site.domain))
      return CountryMention{written, {}, only(*country_named(site.country))};
  }
  return std::nullopt;
}

CountryReading read_countries(const std::vector<CountryMention>& mentions,
                              const py::List& authorised, const Refusals* refused) {
  CountryReading reading;
  for (const CountryMention& mention : mentions) {
    std::vector<py::Str> found;
    // A region whose members vary starts as false and cannot settle, even when the account may see
    // each member listed for it.
    bool whole = mention.fixed;
    for (const char* country : mention.countries) {
      const std::vector<py::Str> forms = spellings(country);
      std::size_t values = 0;
      for (const py::Object& item : authorised) {
        // Counts the authorised entries that spell this country. With both 美国 and 美国站 on the
        // account the count is 2, so a mention of 美国 stays unsettled and both values become its
        // hint; with none the count is 0 and it stays unsettled as well.
        const py::Str value = item.str();
        if (!contains(forms, normalize_component_value(value))) continue;
        ++values;
        append_unique(found, value);
      }
      whole = whole && values == 1;
    }
    // Refusal is tested before settling, so a refused mention does not reach `settled` or
    // `unsettled`, whatever it matched. One that matched only in part is listed in `excluded` but
    // not in `left_out`.
    if (refused != nullptr && refused->refuses_at(mention.at)) {
      append_unique(found.empty() ? reading.absent : reading.excluded, mention.written);
      if (!found.empty() && whole) reading.left_out.push_back({mention.written, found});
    } else if (whole) {
      reading.settled.push_back({mention.written, found});
    } else {
      append_unique(reading.unsettled, mention.written);
      for (const py::Str& value : found) append_unique(reading.seen, value);
    }
  }
  return reading;
}

// `settled` may hold the same country more than once: 「美国」 and 「US」 on an account with 美国 are two
// entries, which give one value here and two texts in written().
std::vector<py::Str> CountryReading::values() const {
  std::vector<py::Str> all;
  for (const Settled& mention : settled) {
    for (const py::Str& value : mention.values) append_unique(all, value);
  }
  return all;
}

std::vector<py::Str> CountryReading::written() const {
  std::vector<py::Str> all;
  for (const Settled& mention : settled) append_unique(all, mention.written);
  return all;
}

// A mention stays or goes as a whole: if 美加 settled on 美国 and 加拿大 and `filtered` holds only 美国, it
// moves to `unsettled` and both values join `seen`. The predicate records the mention before it
// returns true, because the entry is erased after that.
void CountryReading::unsettle_unless_among(const std::vector<py::Str>& filtered) {
  std::erase_if(settled, [&](const Settled& mention) {
    if (std::ranges::all_of(mention.values,
                            [&](const py::Str& value) { return contains(filtered, value); }))
      return false;
    append_unique(unsettled, mention.written);
    for (const py::Str& value : mention.values) append_unique(seen, value);
    return true;
  });
}

}  // namespace kelvra::corvane
