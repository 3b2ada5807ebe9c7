// Shops named by their stem (远川, 星禾), whose channels are the shop in one country each
// (星禾-美国, 星禾-日本): which of those channels the question means.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "negation.h"

namespace kelvra::corvane {

struct ShopSites {
  bool narrowed = false;          // the question says which of the shops' channels it means
  std::vector<py::Str> channels;  // those channels, when narrowed
  std::optional<py::Str> ask;     // a shop named with a country it has no channel in
  py::Str note;                   // what the answer says of the channels taken
  std::vector<py::Str> written;   // the words that asked for every channel (星禾旗下三个站点)
  std::vector<py::Str> by_name;   // the channels written by their names (星禾加拿大), as written
};

// `matched` are the channels whose stem the question names. With countries named beside them
// (美国站…远川和星禾分开), each shop keeps its channels in those countries, and a shop that has
// none there is asked about, naming the channels it has (远川加拿大站 where 远川 sells only in
// 美国) and those of `channels`, the field's authorised values, in those countries. With its
// channels counted or all asked for (星禾旗下三个站点, 星禾所有站点), a shop keeps every channel.
// `elsewhere` are the places of other values, in the component form; a country that `refused`
// refuses (不含日本) narrows nothing, and the exclusion is the country row's to ask. Whether the
// question counts or asks for all the channels of something it names (星禾的三个站, 远川所有站点),
// which may be a shop of the account's: its members are for the filters to bind.
bool names_shop_sites(const py::Str& query);

// Whether `query` writes the shop `stem` on its own as the whole of a share, or as what bounds
// one: 美国站占星禾的比例, 九部在星禾里占多少, 星禾里日本站占多少. The whole is every channel of
// the shop, whatever country the part names; 占星禾-美国 and 占星禾美国站 name one channel.
bool whole_of_a_share(const py::Str& query, const py::Str& stem);

// A shop that a share takes as its whole, and its channels among the authorised values of `field`.
struct ShopWhole {
  py::Str field;
  py::Str stem;
  std::vector<py::Str> channels;
  bool joined = false;  // written beside other names, which the whole also holds: 占星禾和远川
};

// The shops of `values`, the authorised channels of `field`, that `query` takes as a share's whole
// (星禾-美国占星禾的比例).
std::vector<ShopWhole> shop_wholes(const py::Str& query, const py::Str& field,
                                   const py::List& values);

ShopSites narrow_shop_sites(const py::Str& query, const planner::Spans& elsewhere,
                            const Refusals& refused, const std::vector<py::Str>& matched,
                            const py::List& channels, const py::Str& label);

}  // namespace kelvra::corvane
