// What kind of word a passage that no reader took is made of.
//
// Function words ask nothing: particles, prepositions, conjunctions, pronouns (but those that stand
// for a thing named elsewhere: 这个, 它), measure words after a count, 哪 or 某 (两个, 哪几个),
// modal particles, interjections, greetings and thanks, the light verbs of asking (拉, 出, 查, 看,
// 给, 帮, and 给个) and the words that frame what is read (美国站, 销售额数据). The closed classes
// come from a dictionary with parts of speech, less the words of meaning. Any other word names
// something (goods, a colour, a category, an event, a name: 头灯, 蓝色款) or changes a figure (a
// number, a time, a rank, a comparison, an average, a share, a negation: 涨, 没到货), and a passage
// that holds one must be asked about.
#pragma once

#include <optional>

#include "text.h"

namespace kelvra::planner {

// The kinds of word that a passage holds, as bits; none where it holds function words only.
using WordKinds = unsigned;
namespace word_kind {
inline constexpr WordKinds content = 1u << 0;  // goods, a colour, a category, an event, a name
inline constexpr WordKinds number = 1u << 1;
inline constexpr WordKinds time = 1u << 2;
inline constexpr WordKinds rank = 1u << 3;
inline constexpr WordKinds comparison = 1u << 4;
inline constexpr WordKinds average = 1u << 5;
inline constexpr WordKinds share = 1u << 6;
inline constexpr WordKinds negation = 1u << 7;
inline constexpr WordKinds meaning = number | time | rank | comparison | average | share | negation;
}  // namespace word_kind

// The kinds of word in `passage`, a run of normalised word characters. `after_count` says that a
// count stands just before it (the 两 of 两个, read by another reader), so that a measure word
// may open it. One pass over the passage, a bounded number of look-ups at each point.
WordKinds passage_kinds(TextView passage, bool after_count);

// Whether `passage`, words that ask nothing and end in one that only says hurry (加急, 紧急),
// names a kind of order because 订单 follows it in `after` (加急订单, 紧急的订单): a word of its
// own to be read.
bool names_an_order_kind(TextView passage, TextView after);

// The count that a passage repeats when it asks which rows a count gave, a pronoun and a count
// (哪两个, 这三个, 那俩): the rows of a rank or the members of a list are asked for again, and
// nothing new is asked where the plan gives that many.
std::optional<std::size_t> count_repeated(TextView passage);

}  // namespace kelvra::planner
