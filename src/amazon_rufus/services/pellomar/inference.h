// The subsections of an answer that ignored the numbering, rebuilt from the labels and item
// markers that answers to its question carry. An empty map means nothing was recognised.
#pragma once

#include "subsections.h"

namespace kelvra::rufus {

SectionMap infer_sections(int section, const Lines& lines);

SectionMap infer_title_sections(const Lines& lines);
SectionMap infer_bullet_sections(const Lines& lines);
SectionMap infer_image_sections(const Lines& lines);
SectionMap infer_aplus_sections(const Lines& lines);
SectionMap infer_review_sections(const Lines& lines);
SectionMap infer_competitor_sections(const Lines& lines);
SectionMap infer_overall_sections(const Lines& lines);

}  // namespace kelvra::rufus
