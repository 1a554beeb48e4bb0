#pragma once
// The game's state variables: the world, the player's progress, the profile and the
// screen flow, with the values they hold when the program starts. The generator state
// lives with the generator (world/random.h).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/records.h"

// World.
extern std::vector<std::shared_ptr<Item>> worldItems;
extern std::vector<std::shared_ptr<Item>> backpack;  // at most 9
extern std::vector<Bush> bushes;
extern std::vector<Tree> trees;  // kept sorted by y, the drawing order
extern std::optional<LocalPlayer> player;
extern TimeOfDay timeOfDay;
extern WeatherState currentWeather;
extern int currentArea;  // 0 until the first area check
extern bool lanternOn;
// Empty when alone, else "host" or "guest". The host rules the shared world's items, so
// the world's own rules ask it too.
extern std::string coopRole;

// Progress.
extern ProgressStats stats;
extern std::map<std::string, bool> storyFlags;
extern double brewCount;
extern double blueTeaEnd;  // world-clock time until which the blue tea lasts
extern std::string lastBrewName;
extern double lastBrewQuality;
extern bool lastBrewBlueFlower;
extern bool noteFound;
extern bool lastBrewNewGrade;
extern bool lastBrewNewBest;

// Profile.
extern Settings settings;
extern std::map<std::string, bool> unlockedAchievements;
extern double coffeeBits;
extern bool profileDirty;

// Screen flow.
extern std::string gameState;
extern std::string pauseReturnState;
extern std::string settingsReturnState;
extern std::string achievementsReturnState;
extern std::string message;
extern double messageTimer;
extern std::string settingsNotice;
// What the title screen tells the player until a row is chosen: one line for each of the
// game's files found damaged at start-up.
extern std::vector<std::string> titleNotice;
extern bool resetArmed;  // "Reset whole game" was pressed once
// The last solo or host save, or the last fresh marker, could not be written; the settings
// screen says so.
extern bool lastSaveFailed;
extern bool hasSave;
extern bool gameStarted;
extern double playClock;  // seconds since start
extern int menuIndex;  // 1-based selected row of the list on screen
extern int backpackCursor;  // selected backpack slot 1..9
// The player name being typed on the settings screen.
extern bool editingName;
extern std::string nameEditBuffer;
extern double nameEditOpenedAt;  // playClock when editing began
