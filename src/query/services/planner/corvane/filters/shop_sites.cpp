#include "shop_sites.h"

#include "../contract/counts.h"
#include "countries.h"
#include "outcomes.h"
#include "reverse_lookup.h"
#include "shops.h"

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

// Where the question asks for every channel of the shop: all of them, or as many as it has.
std::optional<py::Str> every_site(const py::Str& query, const Shop& shop) {
  const py::Pattern pattern(py::Pattern::escape(shop.stem) + ALL_SITES);
  const auto found = pattern.search(query);
  if (!found) return std::nullopt;
  const auto count = parse_count(found->text("count"));
  if (!found->group("every") &&
      (!count || *count != static_cast<std::int64_t>(shop.channels.size())))
    return std::nullopt;
  return found->text();
}

py::Str quoted_all(const std::vector<py::Str>& values) { return quoted_list(values); }

}  // namespace

bool names_shop_sites(const py::Str& query) { return bool(SITES_OF_A_NAME.search(query)); }

ShopSites narrow_shop_sites(const py::Str& query, const planner::Spans& elsewhere,
                            const Refusals& refused, const std::vector<py::Str>& matched,
                            const py::List& channels, const py::Str& label) {
  const std::vector<Shop> shops = shops_of(matched);
  std::vector<py::Str> countries;
  py::Str written;
  for (const CountryMention& mention : country_mentions(query, elsewhere)) {
    if (!mention.fixed || refused.refuses_at(mention.at)) return {};
    for (const char* country : mention.countries) append_unique(countries, py::Str(country));
    written = mention.written;
  }
  ShopSites sites;
  std::vector<py::Str> whole;
  for (const Shop& shop : shops) {
    if (countries.empty()) {
      const auto asked = every_site(query, shop);
      if (!asked) return {};
      sites.written.push_back(*asked);
      extend(sites.channels, shop.channels);
      whole.push_back(shop.stem);
      continue;
    }
    const std::size_t before = sites.channels.size();
    for (const py::Str& channel : shop.channels) {
      const py::Str site = channel.slice(shop.stem.size() + 1, channel.size());
      if (contains(countries, site)) sites.channels.push_back(channel);
    }
    if (sites.channels.size() == before) {
      // 远川加拿大, where 远川 sells in no 加拿大 channel: another shop's channel there is as near.
      std::vector<py::Str> near = shop.channels;
      for (const py::Str& country : countries) {
        for (const py::Str& channel : channels_in_country_named(channels, country))
          append_unique(near, channel);
      }
      sites.ask = no_unique_member(label, shop.stem + written, near);
      return sites;
    }
  }
  sites.narrowed = !sites.channels.empty();
  sites.note = countries.empty() ? label + quoted_all(whole) + "按其全部渠道" +
                                       quoted_all(sites.channels) + "查询。"
                                 : label + "按所问国家取" + quoted_all(sites.channels) + "查询。";
  return sites;
}

}  // namespace kelvra::corvane
