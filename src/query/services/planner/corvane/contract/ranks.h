// The ranks that a question asks for, read once: a count of rows from one end (前10名, 后3名,
// 最低的5个), a single first or last one (冠军, 垫底, 第一的, 最高的那个, 哪个…最低), and the
// places that no row limit can express by itself (第3名, 排第二, 第3到第5名, 前10%, 前3名之后).
#pragma once

#include <deque>

#include "../../common/text.h"
#include "extension/py.h"
#include "place_gaps.h"

namespace kelvra::corvane {

// Which end of the ranking a form counts from. 前N and 只要N name none: the order words of the
// question choose, and against another count they stand for the top.
enum class End { top, bottom, unstated };

// A place that a limit alone cannot give: the rows from `first` to `last` (排第二 is 2 to 2),
// the rows past `first - 1` (前3名之后: from 4, `last` 0), or a share of the rows.
struct Place {
  enum class Kind { places, past, share };
  Kind kind;
  std::int64_t first = 0;
  std::int64_t last = 0;
  End end = End::unstated;
  py::Str written;
};

struct AskedRanks {
  py::Str written;                    // the first count as written, "" when none
  std::optional<std::int64_t> count;  // its rows, None when they cannot be read
  End end = End::unstated;
  // Counts that differ in number or end (前3名和后3名, 最高和最低的5个) are no one limit.
  bool several = false;
  bool days = false;  // a count of days (最高的5天, 最高的是哪一天)
  std::optional<Place> place;
  bool order_asked = false;  // an order word (降序, 最高, 倒数) or any count
  bool extreme = false;      // a word for one end (最高, 最少): the first row is what is asked
  // The words that ask several rows of that end with no count, as written (哪几个 of 哪几个最高,
  // 最高的几天), "" when none.
  py::Str few;
  py::Str extreme_written;  // the first such word as written
  bool ascending = false;
  bool both_ends = false;       // words for the top and for the bottom (最高和最低, 前3和最差的)
  bool reversed = false;        // 倒序 is the one order word, read as from high to low
  std::optional<PlaceGap> gap;  // two places set against each other (第一比第二多多少)
  // Where the question writes its counts, places and order words, in its own offsets: a rank
  // taken in part (倒数第 of 倒数第二, 后3名 of 最后3名) is taken through the characters it is
  // written in.
  planner::Spans spans;
  // Where the numbers of those counts and places stand (the 10 of 前10名), each as written.
  planner::Spans numbers;
};

AskedRanks read_ranks(const py::Str& query);

// Whether the text before `end` asks each period's own ranks beside another period (11月和12月
// 前五名分别是哪些, 两周各自卖得最好的).
bool asks_each_period(const py::Str& text, std::size_t end);

// The ranks read while one question is planned. Many steps read the ranks of the question and of
// a few texts made from it, and each reading walks the whole text: while one of these stands, the
// last few readings on its thread are kept, so that each text is read once. The readings, and the
// texts they hold, go with it when the planning ends, however it ends; a reading that fails is not
// kept. Without one, every call reads anew.
class KeptRanks {
 public:
  KeptRanks();
  ~KeptRanks();
  KeptRanks(const KeptRanks&) = delete;
  KeptRanks& operator=(const KeptRanks&) = delete;

 private:
  friend AskedRanks read_ranks(const py::Str& query);
  struct Reading {
    py::Str text;
    AskedRanks ranks;
  };
  static constexpr std::size_t KEPT = 4;

  std::deque<Reading> readings_;
  KeptRanks* outer_;  // the one that stood before, on this thread
};

}  // namespace kelvra::corvane
