// The picture shapes of the game's catalogue, as the data generator makes
// it (tools/data/catalogue.cpp): every distinct full-picture size, w x h.
// A board's cut and scatter hang on the picture's size alone, not on its
// pixels, so these stand for every picture the game ships. A test program
// that includes this links the generator's library (gendata).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "tools/data/pictures.h"

namespace boardtest {

inline std::vector<std::pair<int, int>> CatalogueShapes() {
  std::set<std::pair<int, int>> shapes;
  for (const auto& chapter : gendata::Catalogue())
    for (const gendata::PictureSpec& p : chapter) shapes.insert({p.w, p.h});
  return {shapes.begin(), shapes.end()};
}

}  // namespace boardtest
