#pragma once
// The hidden-object level is not part of the game yet. Its screen is handed
// over (a "handover" play event), and the game goes on as the level's end
// would after a win with one star more: the stars and the story cursor are
// stored as the level's continue button (or, after a replay from the map,
// its home button) stores them, and the transition code of the screen that
// follows is returned.
namespace LevelHandover {

// Stores what a won level stores and returns the next transition code:
// 1 back to the same scene, 7 on to the next scene, 2 to the end menu (a
// final scene), 8 to the main menu on the map (a replay from the map).
int FinishWithOneStar();

}  // namespace LevelHandover
