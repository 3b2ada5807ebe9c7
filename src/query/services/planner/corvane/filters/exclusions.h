// A question that leaves members of a field out (除了美国以外各国, 不含九部, 远川-美国除外) is
// answered with the field's other members that the account may see, never with members it may not
// see, and says so. Where those members are not known, nothing is left, or the question also asks
// for members of the field or for the one it leaves out, the plan asks why it cannot.
#pragma once

#include "../spans.h"
#include "extension/py.h"
#include "negation.h"
#include "row.h"

namespace kelvra::corvane {

// How the filter of the members left in is recorded; the readers of shares, places and compared
// members leave such a filter alone.
inline constexpr const char* LEFT_OUT_STRATEGY = "authorised_others_of_excluded";
bool leaves_out(const py::Object& record);

// Turns a choice of the members refused into the choice of the account's other members of the
// field (`visible`, as enumerated), or gives the ask when that cannot be done without guessing.
std::optional<py::Str> leave_out(Choice& choice, const py::List& visible, const py::Str& label);

// 不含销售五部, 德国除外, where the account sees no such member: its rows are not in the result,
// so leaving it out leaves out nothing, which the answer must say. `visible` as enumerated.
py::Str absent_refusal_zh(const py::Str& label, const std::vector<py::Str>& absent,
                          const py::List& visible);

// The words around members left out that say so, or name the rest: 以外, 除外, 其他, 剩下的, and
// the 非 bound to one of them (`requested`, as the filter record joins them).
planner::Spans left_out_words(const py::Str& text, const py::Str& requested);

// 除了B0D3456789，上月各ASIN销量: an ASIN is read by its form, so no list says which others the
// account sees; the rows by ASIN hold them, and the answer leaves the refused ones out. A limit
// asked takes one more row for each one left out. Where the rows are not by ASIN and no limit
// picks them, they are made so, and the answer adds up the others. False, with nothing changed,
// where a limit picks rows of another field. A rank of the one total beside an ASIN left out
// (销售额前三，排除B0C1234567) ranks the ASINs: the rows are made so, ordered as the rank asks.
bool leave_out_asin_rows(const py::Dict& contract, const py::Dict& execution, const py::Str& query,
                         const std::vector<py::Str>& refused);

// What the filter of the members left in discloses.
py::Str left_out_disclosure(const py::Str& label, const std::vector<py::Str>& excluded,
                            const std::vector<py::Str>& kept);

// 除了美国还要看日本: 除了 followed by what is wanted as well may add rather than leave out, and
// 不要只看美国 refuses a way of reading 美国, not 美国. The ask, when the refused may not be
// meant as left out; none when they are.
std::optional<py::Str> doubted_refusal_ask(const py::Str& query, const py::Str& label,
                                           const std::vector<py::Str>& refused,
                                           const Refusals& reading);

// 除了比日本高的国家: what is left out is the members that compare so with 日本, not 日本. No
// filter of members leaves them out, and leaving 日本 out alone would answer another question:
// the ask, where a refused member is the one compared with.
// Whether the member written at `at` is the one that a word of more or less sets rows against:
// 超过日本, 比九部卖得多.
bool compared_at(planner::TextView text, planner::Span at);

// 除了日本，哪些国家销量比日本高: where every member named is also refused and is the one the
// rows are set against, the refusal leaves out no row that the comparison keeps. Gives what the
// answer is told of it, none otherwise.
std::optional<py::Str> refused_as_compared_zh(const py::Str& query, const py::Str& label,
                                              const std::vector<py::Str>& named,
                                              const std::vector<py::Str>& refused);

// Where `normalized` leaves the member out in so many words (除了日本, 除九部以外), once that
// refusal was read as the member compared with.
planner::Spans compared_refusal_words(const py::Str& normalized, const py::Str& member);
inline constexpr std::string_view REFUSED_AS_COMPARED_ZH = "正是用来比较的";
// The ask where that reading was told but the rows could not be set against the member.
std::optional<py::Str> compared_refusal_unheld_ask(const py::Dict& contract);

std::optional<py::Str> compared_refusal_ask(const py::Str& query, const py::Str& label,
                                            const std::vector<py::Str>& refused);

// 上个月销量，日本也算: members named only to be taken in with the rest ask whether only they are
// meant or all the members with them; none where one of them is named on its own.
std::optional<py::Str> taken_in_ask(const py::Str& query, const py::Str& label,
                                    const std::vector<py::Str>& named);

// The asks, each with its reason.
py::Str excluded_and_named(const py::Str& label, const std::vector<py::Str>& named,
                           const std::vector<py::Str>& refused);
py::Str excluded_and_asked(const py::Str& label, const py::Str& written);
py::Str excluded_within(const py::Str& label, const py::Str& written, const py::Str& holder);
py::Str excluded_unsettled(const py::Str& label, const py::Str& written);
py::Str excluded_unlisted(const py::Str& label, const py::Str& written);
// 不算销售张三 where the account keeps no field of salespeople: nothing can leave 张三 out. `held`
// are the labels of the fields it keeps members of.
py::Str excluded_of_no_field(const py::Str& label, const py::Str& written,
                             const std::vector<py::Str>& held);

}  // namespace kelvra::corvane
