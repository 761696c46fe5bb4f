/*
 * Holds the default interface texts and declares the table that ties a file position to one of
 * them. InterfaceWords is plain data whose strings start out filled, so a fresh object can be
 * shown before anything has been loaded. InterfaceWordPosition joins a position to a pointer to
 * member, and InterfaceWordTable hands out those entries by iteration or by number. Screen code
 * can skip the table and read a field by name, as LoadingScene does with LanguageManager::texts.
 * The number beside a field, its table entry and the language files have to agree, or a text turns
 * up under the wrong word.
 */
#pragma once
// The hidden-object game's interface words, one field per word, English
// until a language's interface file is read. Each word has a fixed position
// in that file; positions 30 and 109 to 111 (and any past 115) are read and
// kept in no word.
#include <string>
#include <string_view>

namespace Hidden {

// The number after each field is its position in the file, which is not the same as its place in
// the struct, so a position can't be worked out from declaration order. A new word needs a default
// here, an entry in the table and a position that no other word holds. Since each field has its
// own initialiser, assigning InterfaceWords{} brings back all the English texts at once.
struct InterfaceWords {
  std::string hiddenObjects = "Hidden Objects";                                                                  // 0
  std::string start = "Start";                                                                                   // 1
  std::string freeSimilarGames = "Free similar games";                                                           // 2
  // The star count is written into the sentence and is not a placeholder, so the text does not
  // follow a change of the unlock rule. The same goes for the other words that spell out a number;
  // such a change has to be made in the default and in each translation.
  std::string youNeed35StarsToUnlockNextWorld = "You need 35 stars to unlock the next world";                    // 3
  std::string play = "Play";                                                                                     // 4
  // Carries its own colon but no space after it, so code that appends a number has to add the gap.
  std::string pointsToNextStar = "Points to the next star:";                                                     // 5
  std::string youNeed3StarsToUnlockThisLevel = "You need 3 stars to unlock this level";                          // 6
  // Language names are not contiguous: they run from 7 to 17, go on from 42 to 54, and ukrainian
  // stands alone at 86. A language list can't be built by counting on from this position. The
  // defaults give each name in English, not in the language itself.
  std::string english = "English";                                                                               // 7
  std::string french = "French";                                                                                 // 8
  std::string german = "German";                                                                                 // 9
  std::string russian = "Russian";                                                                               // 10
  std::string italian = "Italian";                                                                               // 11
  std::string spanish = "Spanish";                                                                               // 12
  std::string portuguese = "Portuguese";                                                                         // 13
  std::string arabic = "Arabic";                                                                                 // 14
  std::string turkish = "Turkish";                                                                               // 15
  std::string polish = "Polish";                                                                                 // 16
  std::string serbian = "Serbian";                                                                               // 17
  std::string selectYourLanguage = "Select your language";                                                       // 18
  std::string settings = "Settings";                                                                             // 19
  std::string language = "Language";                                                                             // 20
  std::string doYouWantToLeaveThisGame = "Do you want to leave this game?";                                      // 21
  std::string yes = "Yes";                                                                                       // 22
  std::string no = "No";                                                                                         // 23
  std::string locked = "Locked";                                                                                 // 24
  std::string youWonAllStars = "You won all the stars!";                                                         // 25
  std::string pause_ = "Pause";                                                                                  // 26
  std::string hint = "Hint";                                                                                     // 27
  std::string youDontHaveEnoughCoins = "You don't have enough coins.";                                           // 28
  std::string watchVideo = "Watch video";                                                                        // 29
  // Position 30 has no field, so from here on a field's index in the struct is one less than its
  // position: resume has index 30 and position 31.
  std::string resume = "Resume";                                                                                 // 31
  std::string quit = "Quit";                                                                                     // 32
  // The bare word is a C++ keyword and can't name a field, hence the trailing underscore, which
  // code using the field has to write too.
  std::string continue_ = "Continue";                                                                            // 33
  std::string ready = "Ready?";                                                                                  // 34
  std::string go = "Go!";                                                                                        // 35
  std::string highScore = "High score";                                                                          // 36
  std::string pointsWon = "Points won";                                                                          // 37
  // The default contains no amount, whatever the field's name says. The next word is the opposite
  // case, with its 10000 fixed in the text.
  std::string coinsReward20 = "Coins collected";                                                                 // 38
  std::string pts10000 = "10000 pts";                                                                            // 39
  // The 100 is only text. Nothing here links it to the coins actually added, so the two have to be
  // changed together.
  std::string watchVideoToGetMoreCoins = "Watch a short video to get 100 more coins?";                           // 40
  std::string videoNotAvailable = "No video is available right now. Please try again later.";                    // 41
  std::string danish = "Danish";                                                                                 // 42
  std::string dutch = "Dutch";                                                                                   // 43
  std::string finnish = "Finnish";                                                                               // 44
  std::string greek = "Greek";                                                                                   // 45
  std::string norwegian = "Norwegian";                                                                           // 46
  std::string swedish = "Swedish";                                                                               // 47
  std::string indonesian = "Indonesian";                                                                         // 48
  std::string japanese = "Japanese";                                                                             // 49
  std::string korean = "Korean";                                                                                 // 50
  std::string malay = "Malay";                                                                                   // 51
  std::string thai = "Thai";                                                                                     // 52
  std::string vietnamese = "Vietnamese";                                                                         // 53
  std::string chinese = "Chinese";                                                                               // 54
  // The title in this sentence is written out and not built from nameOfApplication, so a change to
  // that field does not reach it.
  std::string pleaseTakeMomentToReview = "Enjoying Merrow Bay? Please take a moment to rate the game.";          // 55
  std::string rate = "Rate";                                                                                     // 56
  std::string later = "Later";                                                                                   // 57
  std::string thankYouForRating = "Thank you for rating!";                                                       // 58
  std::string logIn = "Log in";                                                                                  // 59
  std::string logOut = "Log out";                                                                                // 60
  std::string loginWithFacebook = "Log in to share with friends";                                                // 61
  std::string pleaseTurnOnInternetConnection = "Please turn on your internet connection.";                       // 62
  std::string turnOnNetwork = "Turn on network";                                                                 // 63
  std::string loading = "Loading...";                                                                            // 64
  std::string downloading = "Downloading...";                                                                    // 65
  std::string findAllHiddenObjects = "Find all the hidden objects!";                                             // 66
  // LoadingScene picks either this word or findAllHiddenObjects as its tip and shows it unchanged,
  // so both have to read as complete sentences. The price of 50 is text only and does not follow
  // the real cost of a hint.
  std::string oneHintEquals50Coins = "One hint costs 50 coins.";                                                 // 67
  // The spelling "Manu" is part of the identifier, so uses of the field have to repeat it. The 30
  // seconds are fixed in the text as well.
  std::string findAsManuObjectsIn30s = "Find as many objects as you can in 30 seconds!";                         // 68
  std::string internetIsNeededToDownloadNewLevels = "An internet connection is needed to download new levels.";  // 69
  std::string pleaseTurnOnWifiOrMobileDataTransfer = "Please turn on Wi-Fi or mobile data.";                     // 70
  // Starts with a capital, unlike the other fields. Member names are case-sensitive, so code has
  // to match it exactly.
  std::string ThereWasAnError = "Something went wrong.";                                                         // 71
  std::string pleaseTryAgainLater = "Please try again later.";                                                   // 72
  std::string share = "Share";                                                                                   // 73
  std::string like = "Like";                                                                                     // 74
  std::string youHaveSuccessfullyLoggedInToFacebook = "You are logged in.";                                      // 75
  std::string skip = "Skip";                                                                                     // 76
  std::string tapToContinue = "Tap to continue";                                                                 // 77
  // Singular and plural are separate whole sentences, because no text is assembled from a number
  // and a noun. The caller chooses the field by the count: this one for 1 star, the one at
  // position 3 for 35.
  std::string youNeed1StarToUnlockNextWorld = "You need 1 more star to unlock the next world";                   // 78
  std::string youNeed1StarToUnlockThisLevel = "You need 1 star to unlock this level";                            // 79
  std::string hiYouNeed1Star = "Hi! You need just 1 more star.";                                                 // 80
  std::string helloYouNeed2Stars = "Hello! You need 2 more stars.";                                              // 81
  std::string hiYouCollected35Stars = "Hi! You collected 35 stars!";                                             // 82
  std::string areYouReadyForOurNewGames = "Ready for more stories?";                                             // 83
  std::string moreSimilarGames = "More similar games";                                                           // 84
  std::string nameOfApplication = "Storyhunt";                                                                   // 85
  std::string ukrainian = "Ukrainian";                                                                           // 86
  // The two states have a full text each, so the caller picks one of the two fields and does not
  // append ON or OFF to a common stem.
  std::string notificationsON = "Notifications ON";                                                              // 87
  std::string notificationsOFF = "Notifications OFF";                                                            // 88
  std::string noInternetConnection = "No internet connection";                                                   // 89
  std::string ok = "OK";                                                                                         // 90
  std::string world = "World";                                                                                   // 91
  std::string classic = "Classic";                                                                               // 92
  std::string timeAttack = "Time Attack";                                                                        // 93
  std::string connectionProblems = "Connection problems";                                                        // 94
  std::string downloadingContentForNewWorld = "Downloading the new world...";                                    // 95
  std::string installNow = "Install now";                                                                        // 96
  // From here to memoryGame several defaults differ from their field names: hiddenPictures reads
  // "Picture Search", jumbledWords "Scrambled Words", flashlight "Night Mode" and sceneParts
  // "Picture Parts". To find the field behind a title seen on screen, search for the text and not
  // for a similar name.
  std::string hiddenPictures = "Picture Search";                                                                 // 97
  std::string silhouettes = "Silhouettes";                                                                       // 98
  std::string jumbledWords = "Scrambled Words";                                                                  // 99
  std::string flashlight = "Night Mode";                                                                         // 100
  std::string sceneParts = "Picture Parts";                                                                      // 101
  std::string findTheDifference = "Find the Difference";                                                         // 102
  std::string mosaic = "Mosaic";                                                                                 // 103
  std::string memoryGame = "Memory Game";                                                                        // 104
  std::string resetAllTutorials = "Reset all tutorials";                                                         // 105
  std::string fillStar = "Fill the star!";                                                                       // 106
  std::string doubleCoins = "Double coins";                                                                      // 107
  std::string pleaseUpdateGame = "Please update the game to continue.";                                          // 108
  // Positions 109 to 111 have no field, so the distance between position and struct index grows
  // from one to four: dailyReward has index 108 and position 112.
  std::string dailyReward = "Daily reward";                                                                      // 112
  std::string story = "Story";                                                                                   // 113
  std::string resetProgress = "Reset progress";                                                                  // 114
  // Holds the highest position, 115, which is why kWordCount is 116. A word placed after it needs
  // that constant raised.
  std::string areYouSureYouWantToResetProgress = "Are you sure you want to reset your progress?";                // 115
};

// The word at each position of the interface file, or no word.
struct InterfaceWordPosition {
  // Counts from 0. It is stored in the entry because unassigned positions have no entry, so an
  // entry's place in the table does not tell its position.
  int position;
  // The entry does not own these characters, so they have to outlive it, as a string literal does.
  // The compiler does not compare the name with the member pointer beside it; renaming a field
  // means changing both.
  const char* name;  // the field's name
  // A pointer to member names a field without belonging to an object. For an InterfaceWords w and
  // an entry e, w.*e.word is that field inside w, so one table serves any number of InterfaceWords
  // objects, for writing as well as reading.
  std::string InterfaceWords::*word;
};

// All members are static, so no object is needed to call them. Walking from begin to end meets
// assigned positions only, going from 29 straight to 31. Counting from 0 to kWordCount - 1 and
// calling At meets 116 positions, four of which give null, so that kind of loop has to test the
// result before using it.
class InterfaceWordTable {
 public:
  // Positions 0 to kWordCount - 1 hold every word.
  static constexpr int kWordCount = 116;
  // The 112 words in position order.
  static const InterfaceWordPosition* begin();
  // One past the last entry, so it must not be dereferenced. It lies 112 entries after begin(),
  // not kWordCount, and is the right bound for a walk. Indexing from begin() by position goes
  // wrong after the first gap: begin()[30] is the entry for position 31.
  static const InterfaceWordPosition* end();
  // The word kept at a position; null for an unassigned one.
  static const InterfaceWordPosition* At(int position);
};

}  // namespace Hidden
