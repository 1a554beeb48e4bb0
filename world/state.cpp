/*
 * Defines the variables that the world, progress and menu code share, so a change made by one
 * module is seen by the others at once. There are no setters: code that moves to another screen,
 * for example, sets gameState and menuIndex itself.
 */
#include "world/state.h"

std::vector<std::shared_ptr<Item>> worldItems;
std::vector<std::shared_ptr<Item>> backpack;
std::vector<Bush> bushes;
std::vector<Tree> trees;
// Starts empty, so code that may run without a hero tests it first, as isNearShopkeeper does.
std::optional<LocalPlayer> player;
TimeOfDay timeOfDay;
WeatherState currentWeather;
int currentArea = 0;
bool lanternOn = false;
std::string coopRole;

ProgressStats stats;
std::map<std::string, bool> storyFlags;
double brewCount = 0;
double blueTeaEnd = 0;
std::string lastBrewName;
double lastBrewQuality = 0;
bool lastBrewBlueFlower = false;
bool noteFound = false;
bool lastBrewNewGrade = false;
bool lastBrewNewBest = false;

Settings settings;
std::map<std::string, bool> unlockedAchievements;
double coffeeBits = 0;
bool profileDirty = false;

std::string gameState = "menu";
std::string pauseReturnState = "play";
std::string settingsReturnState = "menu";
std::string achievementsReturnState = "menu";
std::string message;
double messageTimer = 0;
std::string settingsNotice;
std::vector<std::string> titleNotice;
bool resetArmed = false;
bool lastSaveFailed = false;
bool hasSave = false;
bool gameStarted = false;
double playClock = 0;
int menuIndex = 1;
int backpackCursor = 1;
bool editingName = false;
std::string nameEditBuffer;
double nameEditOpenedAt = 0;
