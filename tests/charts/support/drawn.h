// What the drawers' tests read of a drawing: a terminal drawing's lines,
// a picture as rsvg-convert renders it.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/svg_picture.h"

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The SVG checked as XML and rendered, in the scratch folder under `name`.
inline Picture rendered(const std::string& svg, const ScratchDirectory& dir,
                        const std::string& name) {
  std::string error;
  EXPECT_TRUE(wellFormedXml(svg, dir / name, error)) << error;
  Picture picture;
  EXPECT_TRUE(renderSvg(svg, dir / name, picture, error)) << error;
  return picture;
}
