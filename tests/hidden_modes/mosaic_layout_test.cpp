/*
 * Checks how many tiles each difficulty gives and where the layout puts them. A board is read back
 * as three rows, and each slot's position on screen is compared with its window, the part of the
 * picture it shows in fractions of the whole. Difficulty -1 gives 0 tiles, and a count of 8 gives
 * no slots.
 */
#include "hidden_modes/mosaic_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using Hidden::MosaicLayout;
using Hidden::MosaicTileCount;

TEST(MosaicLayout, DifficultiesGiveBoardsOf7To13AndTheReplayTheLargest) {
  EXPECT_EQ(MosaicTileCount(-1), 0);
  EXPECT_EQ(MosaicTileCount(0), 7);
  EXPECT_EQ(MosaicTileCount(1), 10);
  EXPECT_EQ(MosaicTileCount(2), 13);
  EXPECT_EQ(MosaicTileCount(3), 13) << "the replay after three stars";
  EXPECT_TRUE(MosaicLayout(8, {240, 225}, {240, 225}, 0).empty());
}

TEST(MosaicLayout, RowsAreCentredHalfATileApartAndThePictureIsSeamless) {
  const struct {
    int tiles;
    int rows[3];
  } cases[] = {{7, {2, 3, 2}}, {10, {3, 4, 3}}, {13, {4, 5, 4}}};
  for (const auto& c : cases) {
    const auto slots = MosaicLayout(c.tiles, {240, 225}, {240, 225}, 30);
    ASSERT_EQ(static_cast<int>(slots.size()), c.tiles);
    std::map<float, std::vector<Hidden::MosaicSlot>> rows;
    // Negating y makes the map's rising keys run from the top row down, so r = 0 is the row at y
    // 30 + 225 = 255.
    for (const auto& s : slots) rows[-s.position.y].push_back(s);
    ASSERT_EQ(rows.size(), 3u) << c.tiles;
    int r = 0;
    for (const auto& [negY, row] : rows) {
      EXPECT_EQ(static_cast<int>(row.size()), c.rows[r]) << c.tiles << " row " << r;
      EXPECT_NEAR(row.front().position.x + row.back().position.x, 0, 1e-3) << "centred";
      EXPECT_FLOAT_EQ(-negY, 30 + 225.0f * (1 - r));
      for (size_t i = 0; i < row.size(); ++i) {
        const auto& w = row[i].window;
        EXPECT_GE(w.x, -1e-5f);
        EXPECT_LE(w.x + w.width, 1 + 1e-5f);
        // Neighbours show neighbouring pieces of the picture.
        if (i > 0) EXPECT_NEAR(row[i - 1].window.x + row[i - 1].window.width, w.x, 1e-5);
      }
      ++r;
    }
    // Rows are offset by half a tile; the picture's rows stack without gaps.
    EXPECT_NEAR(std::fabs(rows.begin()->second.front().position.x - std::next(rows.begin())->second.front().position.x),
                120, 1e-3);
    // The last slot lies in the bottom row; the upper edge of its window meets the lower edge of
    // the middle row's.
    EXPECT_NEAR(slots.back().window.y + slots.back().window.height, std::next(rows.begin())->second[0].window.y, 1e-5);
  }
}
