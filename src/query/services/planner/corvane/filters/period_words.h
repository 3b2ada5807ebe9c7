// The periods that may be written onto a value right after its label (部门：研发部上月销量,
// 店铺为远川-美国上月销量), where the value ends: a piece of the patterns that read such values.
// Each file that builds a pattern from it undefines it once it is built.
#pragma once

#define PERIODS_ON_VALUE \
  "上上?个?月|上上?周|上个?季度|本季度|本月|本周|这个?月|这周|昨天|今天|前天|今年|去年|最近|过去"
