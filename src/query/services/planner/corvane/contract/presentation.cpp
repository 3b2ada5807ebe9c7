// What the user asks done with the rows besides reading them (做个饼图, 画个折线图, 出个表, 导出
// excel): the plan fetches the data the picture or the table needs, and the answer is told that
// drawing or exporting it is no part of the query, so that it never claims to have done it.
#include "../text.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

// A verb of making, then a chart, a table or a file. A bare 图 or 表 needs its measure word
// (做个图, 出个表), so that 站点列表 stays a list of members and 表现 a judgement.
constexpr py::Regex PRESENTATION_RE{
    "(?:帮我|给我)?\\s*+(?:做|画|出|生成|来|弄|整|搞|制作|绘制|导出|导成|输出|转成|给我?|列)\\s*+"
    "(?:(?:(?:一\\s*+)?[个张份版]|成|为)?\\s*+"
    "(?:饼状?图|折线图|柱状图|柱形图|条形图|曲线图|趋势图|走势图|散点图|图表|表格|报表|excel|xlsx|csv)"
    "|(?:一\\s*+)?[个张份版]\\s*+(?:图(?![片标像书])|表(?![现示达明彰态])))",
    py::Regex::IGNORE_CASE};

}  // namespace

void ContractBuilder::read_presentation_request(const Question& question) {
  py::List charts, files, tables;
  for (const py::Match& request : PRESENTATION_RE.find_all(question.text)) {
    if (ledger_) ledger_->read(Span{request.start(), request.end()});
    const py::Str written = request.text().strip();
    const py::Str quoted = py::Str("「") + written + "」";
    const py::Str folded = written.casefold();
    if (written.contains("图"))
      charts.append(quoted);
    else if (folded.contains("excel") || folded.contains("xlsx") || folded.contains("csv"))
      files.append(quoted);
    else
      tables.append(quoted);
  }
  const py::Str joined = py::Str("、");
  if (!charts.empty()) {
    append_unique(
        figure_notes_,
        py::format("用户还要求{}：本次只查询作图所需的数据，画图不在本次查询之内；回答须给出"
                   "查到的数据，说明图表需据此另行制作，不得声称已生成图表。",
                   joined.join(charts)));
  }
  if (!files.empty()) {
    append_unique(figure_notes_,
                  py::format("用户还要求{}：本次查询只返回数据，不生成所要的文件（执行结果附有 "
                             "full_result_file 时，可把它交给用户）；不得声称已按要求导出文件。",
                             joined.join(files)));
  }
  if (!tables.empty()) {
    append_unique(figure_notes_, py::format("用户还要求{}：回答把查到的结果行列成表格即可。",
                                            joined.join(tables)));
  }
}

}  // namespace kelvra::corvane
