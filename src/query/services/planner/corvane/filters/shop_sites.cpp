#include "shop_sites.h"

#include "../contract/counts.h"
#include "../text.h"
#include "countries.h"
#include "member_base.h"
#include "outcomes.h"
#include "own_totals.h"
#include "reverse_lookup.h"
#include "shops.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// After a shop's stem: 旗下三个站点, 的所有渠道, 各站, 3个店铺.
constexpr const char* ALL_SITES =
    "\\s*(?:旗下|名下|的)?\\s*(?:(?P<every>所有|全部|各个?|每个)|(?P<count>[0-9一二两三四五六七八九十]+)"
    "\\s*个)\\s*(?:的\\s*)?(?:站点|站|渠道|店铺|店|账号)";

// The same words after any name, before the account's shops are known: 星禾的三个站.
constexpr py::Regex SITES_OF_A_NAME{
    "\\w\\s*(?:旗下|名下|的)?\\s*(?:所有|全部|[0-9一二两三四五六七八九十]+\\s*个)\\s*(?:的\\s*)?"
    "(?:站点|站|渠道|店铺|店|账号)"};

struct Shop {
  py::Str stem;
  std::vector<py::Str> channels;
};

std::vector<Shop> shops_of(const std::vector<py::Str>& matched) {
  std::vector<Shop> shops;
  for (const py::Str& channel : matched) {
    const py::Str stem = stem_of(channel);
    auto shop = std::ranges::find(shops, stem, &Shop::stem);
    if (shop == shops.end()) shop = shops.insert(shops.end(), Shop{stem, {}});
    shop->channels.push_back(channel);
  }
  return shops;
}

struct AskedSites {
  std::optional<py::Str> every;  // the words that ask for all of the shop's channels
  bool miscounted = false;       // a count of sites that the shop has not (星禾两个站)
};

// Where the question asks for every channel of the shop: all of them, or as many as it has. A
// count of the shops named is theirs (星禾和远川两个店).
AskedSites every_site(const py::Str& query, const Shop& shop, std::size_t shops) {
  const py::Pattern pattern(py::Pattern::escape(shop.stem) + ALL_SITES);
  const auto found = pattern.search(query);
  if (!found) return {};
  const auto count = parse_count(found->text("count"));
  if (found->group("every") || (count && *count == static_cast<std::int64_t>(shop.channels.size())))
    return {found->text()};
  if (count && shops > 1 && *count == static_cast<std::int64_t>(shops)) return {found->text()};
  return {.miscounted = true};
}

py::Str quoted_all(const std::vector<py::Str>& values) { return quoted_list(values); }

constexpr std::u32string_view NAME_DASHES = U"-\u2013\u2014_\u00b7";
constexpr std::u32string_view JOINERS = U"和与跟及加、,，/";

enum class WholeShop { none, alone, joined };

// How `query` writes the shop `stem` as a share's whole: alone (占星禾), beside other names (占星禾
// 和远川), or not at all.
WholeShop shop_as_whole(const py::Str& query, const py::Str& stem) {
  const py::Str reading = normalize_component_value(query);
  const planner::Text text = reading.code_points();
  const std::vector<CountryMention> mentions = country_mentions(query, {});
  for (const planner::Span& at : all_occurrences(reading, normalize_component_value(stem))) {
    // 占整个星禾, 在全星禾: the shop whole, every channel of it.
    const std::size_t before = before_whole_word(text, at.start);
    const bool share_verb = before > 0 && text[before - 1] == U'占';
    const bool shared_after = std::find(text.begin() + at.end, text.end(), U'占') != text.end();
    std::size_t after = planner::skip_blanks(text, at.end);
    if (after < text.size() && NAME_DASHES.find(text[after]) != NAME_DASHES.npos) continue;
    if (after < text.size() && text[after] == U'的') after = planner::skip_blanks(text, after + 1);
    // 在星禾…占, and 星禾里日本站占多少: the shop bounds the share, whose part is within it.
    const bool bounds =
        shared_after && ((before > 0 && text[before - 1] == U'在') || within_at(text, after));
    if (!share_verb && !bounds) continue;
    if (std::ranges::any_of(
            mentions, [&](const CountryMention& mention) { return mention.at.start == after; }))
      continue;
    // 占星禾和远川合计的比例: the whole is more than the one shop.
    return after < text.size() && JOINERS.find(text[after]) != JOINERS.npos ? WholeShop::joined
                                                                            : WholeShop::alone;
  }
  return WholeShop::none;
}

// The text that names `channel` of the shop `stem` by its own name, the shop and the country
// running on (星禾加拿大, 星禾 加拿大站, 星禾的加拿大站), in the normalised component form; or none
// where the country stands apart from the shop (星禾上周在加拿大).
std::optional<py::Str> channel_by_name(const py::Str& reading, const py::Str& stem,
                                       const py::Str& site,
                                       const std::vector<CountryMention>& mentions) {
  const planner::Text text = reading.code_points();
  for (const planner::Span& at : all_occurrences(reading, normalize_component_value(stem))) {
    std::size_t after = planner::skip_blanks(text, at.end);
    if (after < text.size() && text[after] == U'的') after = planner::skip_blanks(text, after + 1);
    for (const CountryMention& mention : mentions) {
      if (mention.at.start != after || mention.countries.size() != 1 ||
          site != py::Str(mention.countries.front()))
        continue;
      const std::size_t end = mention.at.end < text.size() && text[mention.at.end] == U'站'
                                  ? mention.at.end + 1
                                  : mention.at.end;
      return reading.slice(at.start, end);
    }
  }
  return std::nullopt;
}

// The shop and the country as the question runs them together (远川-加拿大, 远川 加拿大, 远川的
// 加拿大): the shop's stem, what the question writes between, and the country as written.
py::Str shop_and_site_as_written(const py::Str& reading, const py::Str& stem,
                                 const CountryMention& mention) {
  const planner::Text text = reading.code_points();
  const auto between = [&](char32_t c) {
    return py::is_space(c) || c == U'的' || NAME_DASHES.find(c) != NAME_DASHES.npos;
  };
  py::Str joined = stem + mention.written;
  for (const planner::Span& at : all_occurrences(reading, normalize_component_value(stem))) {
    if (at.end > mention.at.start) break;
    if (std::all_of(text.begin() + at.end, text.begin() + mention.at.start, between))
      joined = stem + reading.slice(at.end, mention.at.start) + mention.written;
  }
  return joined;
}

}  // namespace

bool whole_of_a_share(const py::Str& query, const py::Str& stem) {
  return shop_as_whole(query, stem) == WholeShop::alone;
}

bool names_shop_sites(const py::Str& query) { return bool(SITES_OF_A_NAME.search(query)); }

std::vector<ShopWhole> shop_wholes(const py::Str& query, const py::Str& field,
                                   const py::List& values) {
  std::vector<py::Str> channels;
  for (const py::Object& value : values) channels.push_back(value.str());
  std::vector<ShopWhole> wholes;
  for (const Shop& shop : shops_of(channels)) {
    const WholeShop whole = shop_as_whole(query, shop.stem);
    if (shop.stem.size() >= 2 && shop.stem.size() < shop.channels.front().size() &&
        whole != WholeShop::none)
      wholes.push_back({field, shop.stem, shop.channels, whole == WholeShop::joined});
  }
  return wholes;
}

ShopSites narrow_shop_sites(const py::Str& query, const planner::Spans& elsewhere,
                            const Refusals& refused, const std::vector<py::Str>& matched,
                            const py::List& channels, const py::Str& label) {
  const std::vector<Shop> shops = shops_of(matched);
  std::vector<py::Str> countries;
  const CountryMention* last_country = nullptr;
  const std::vector<CountryMention> mentions = country_mentions(query, elsewhere);
  const py::Str reading = normalize_component_value(query);
  for (const CountryMention& mention : mentions) {
    if (!mention.fixed || refused.refuses_at(mention.at)) return {};
    for (const char* country : mention.countries) append_unique(countries, py::Str(country));
    last_country = &mention;
  }
  ShopSites sites;
  std::vector<py::Str> notes;
  std::vector<py::Str> in_countries;  // the channels that the countries named keep
  std::vector<py::Str> by_name;       // the words that name some of them by name (星禾加拿大)
  bool apart = false;                 // a country that stands apart from its shop keeps one
  for (const Shop& shop : shops) {
    if (countries.empty() || whole_of_a_share(query, shop.stem) ||
        shop_is_its_own_whole(query, shop.stem)) {
      // A shop named by itself is all of its channels: 星禾 sells on three sites, and 星禾上月
      // 销售额 is what the three sold. One shop of one channel is read as that channel, and said
      // so, where short names are read.
      const AskedSites asked = every_site(query, shop, shops.size());
      if (asked.miscounted) return {};
      if (!asked.every && shops.size() == 1 && shop.channels.size() == 1) return {};
      if (asked.every) sites.written.push_back(*asked.every);
      extend(sites.channels, shop.channels);
      notes.push_back(shop.channels.size() == 1
                          ? shorthand_zh(label, shop.stem, shop.channels.front())
                          : label + "“" + shop.stem + "”按其全部渠道" + quoted_all(shop.channels) +
                                "查询。");
      continue;
    }
    const std::size_t before = sites.channels.size();
    for (const py::Str& channel : shop.channels) {
      const py::Str site = channel.slice(shop.stem.size() + 1, channel.size());
      if (!contains(countries, site)) continue;
      sites.channels.push_back(channel);
      in_countries.push_back(channel);
      const auto written = channel_by_name(reading, shop.stem, site, mentions);
      if (written) by_name.push_back(*written);
      apart = apart || !written;
    }
    if (sites.channels.size() == before) {
      // 远川加拿大, where 远川 sells in no 加拿大 channel: another shop's channel there is as near.
      std::vector<py::Str> near = shop.channels;
      for (const py::Str& country : countries) {
        for (const py::Str& channel : channels_in_country_named(channels, country))
          append_unique(near, channel);
      }
      sites.ask = no_unique_member(
          label, shop_and_site_as_written(reading, shop.stem, *last_country), near);
      return sites;
    }
  }
  sites.narrowed = !sites.channels.empty();
  // Channels all named by their names are the ones asked, each in its own country: no country of
  // the question narrows them, and none is told. Beside a country that stands apart (星禾美国和
  // 加拿大), the countries named keep the rows, every one of them, as for channels by country.
  if (!apart && !by_name.empty()) {
    extend(sites.written, by_name);
    sites.by_name = std::move(by_name);
    in_countries.clear();
  }
  if (!in_countries.empty())
    notes.push_back(label + "按所问国家取" + quoted_all(in_countries) + "查询。");
  // 星禾和远川两个店对比: each shop is the sum of its channels' rows.
  std::vector<py::Str> summed;
  for (const Shop& shop : shops) {
    if (std::ranges::count_if(sites.channels, [&](const py::Str& channel) {
          return contains(shop.channels, channel);
        }) > 0)
      summed.push_back(shop.stem);
  }
  if (summed.size() > 1 && sites.channels.size() > summed.size()) {
    notes.push_back("结果按" + label + "逐行返回时，须把同一店铺的各" + label + "相加，按店铺（" +
                    quoted_all(summed) + "）分别作答，比较、排序都按店铺的合计，并说明这样读取。");
  }
  sites.note = py::Str("").join(notes);
  return sites;
}

}  // namespace kelvra::corvane
