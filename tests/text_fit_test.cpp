// Every text fits where it is drawn. Each scene puts the widest inputs the rules allow on
// a screen (16-byte names of the widest letters, every drink family's longest titles, the
// longest messages, eight players) and draws a whole frame at each window shape players
// use. Measured from the glyphs the fonts lay out (tests/drawn_texts.h), every text that
// shows stays on the screen and inside its box, keeps clear of every other text, and is
// not half covered by a box drawn after it; a text wholly under a darker box counts as
// hidden, like the HUD under a veil. What is drawn over the world, and the world's own
// words, keep clear of the HUD's boxes; the notices and the world's labels, the pause
// footer and the lines under the veil never share a line; a screen's own copy of the
// message is the only one drawn. No text drawn before an overlay screen or an achievement
// card stands behind one of its texts or shows through one of its see-through boxes; the
// world's labels are drawn after the night's darkness and keep off the hero's cap, and the
// other players' tags stand over their owners.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "benchmarks/clean_game.h"
#include "app/play_keys.h"
#include "app/save/folder_owner.h"
#include "coop/chat.h"
#include "coop/found_games.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/lg/transform.h"
#include "tests/drawn_texts.h"
#include "tests/ui_window.h"
#include "view/screens.h"
#include "view/camera.h"
#include "view/gloomcap.h"
#include "view/hud.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "view/menu_layout.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/book.h"
#include "world/places.h"
#include "world/shopkeeper.h"
#include "world/state.h"

namespace {

// Glyphs of two texts closer than this run into each other for the eye.
constexpr double GAP = 2;
// A box at least this opaque drawn over part of a text garbles it; over all of it, hides it.
constexpr float COVERING = 0.6f;
// Fading texts below this are not read.
constexpr float SEEN = 0.05f;
// An achievement card, in virtual-screen units.
constexpr double CARD_WIDTH = 340;
constexpr double CARD_HEIGHT = 46;

const std::string WIDE_NAME = "WWWWWWWWWWWWWWWW";
const std::string WIDE_LOWER_NAME = "mmmmmmmmmmmmmmmm";
const std::string BLUE_FLOWER_MESSAGE =
    "You found the SECRET BLUE FLOWER! It glows softly in your hands.  Quality 100";
const std::string BERRY_MESSAGE = "Picked some berries! Eat them from your backpack, or sell them to Uncle Vezuv.";
const std::string JOIN_TIME_OUT =
    "No answer. Check the address. Over the internet, the host needs UDP port 22122 forwarded.";

struct WindowShape {
  int width;
  int height;
};
constexpr WindowShape SHAPES[] = {{640, 480}, {800, 600}, {1024, 768}, {1600, 600}, {1920, 1080}, {700, 900}};

// A text, found by a piece of its words ("" finds every text), that must lie inside a box:
// one in design-area units, or, when none is given, the box drawn under its first glyph.
struct Inside {
  std::string words;
  std::optional<Box> box;
};

// Two texts, found by pieces of their words, that never share a line, even where a veil
// dims one of them.
struct Apart {
  std::string words;
  std::string others;
};

struct Scene {
  const char* name;
  void (*enter)();
  std::vector<Inside> inside;
  // Texts drawn over the world that keep clear of the HUD's top bar and the boxes of its
  // right-hand column (minimap, clock and co-op status).
  std::vector<std::string> clearOfHud = {};
  std::vector<Apart> apart = {};
  // Texts drawn exactly once: a screen's own copy, with no copy of the HUD's under it.
  std::vector<std::string> once = {};
  // Texts holding these words are all drawn at one size.
  std::string oneSize = "";
  // Texts drawn after the night's darkness, and off the hero's cap.
  std::vector<std::string> afterDarkness = {};
  std::vector<std::string> clearOfCap = {};
  // An overlay screen without a veil begins with this box, in design-area units.
  std::optional<Box> overlayPanel = std::nullopt;
  // Every other player's tag that shows stands over its owner; these names must show.
  std::vector<std::string> tagsOverOwners = {};
};

// The hero in an empty stretch of forest at midday, far from every landmark.
constexpr Place CLEARING{3000, 3000};

void inForest() {
  gameStarted = true;
  gameState = "play";
  player = LocalPlayer{};
  player->x = CLEARING.x;
  player->y = CLEARING.y;
  timeOfDay.phase = "day";
  timeOfDay.t = 100;
  playClock = 100;
}

// Seven other players, so the HUD counts eight; far off unless placed later.
void sevenOthers() {
  for (int id = 1; id <= 7; id++) {
    RemotePlayer other;
    other.name = id % 2 ? WIDE_NAME : WIDE_LOWER_NAME;
    other.hasName = true;
    other.shownX = other.targetX = 100;
    other.shownY = other.targetY = 100;
    other.colour = id % 5;
    other.facing = "down";
    remotePlayers[id] = other;
  }
}

void guestOfWideHost() {
  inForest();
  coopRole = "guest";
  coopHostName = WIDE_NAME;
  sevenOthers();
}

void hostAlone() {
  inForest();
  coopRole = "host";
  ownAddress = "255.255.255.255";
  settings.minimap = false;
  sevenOthers();
}

// Name tags around the hero, clear of the HUD's corners and of each other.
void nameTags() {
  guestOfWideHost();
  const Place offsets[] = {{-260, -130}, {0, -130}, {-260, 0}, {-140, -60}, {-260, 130}, {0, 130}, {260, 130}};
  int id = 1;
  for (Place at : offsets) {
    RemotePlayer& other = remotePlayers[id];
    other.shownX = other.targetX = CLEARING.x + at.x;
    other.shownY = other.targetY = CLEARING.y + at.y;
    other.hasName = id != 4;  // "Friend" until its name arrives
    id++;
  }
}

void fullRecipeBook() {
  inForest();
  // The best of each grade is the top of its quality band.
  const double gradeBest[] = {100, 89, 74, 54, 34};
  for (const char* recipe : {"coffee", "matcha", "tea", "blossom"}) {
    RecipeEntry& entry = recipeBook[recipe];
    entry.best = 100;
    for (int grade = 1; grade <= 5; grade++) entry.grades[grade] = {999, gradeBest[grade - 1]};
  }
  brewCount = 19980;
  gameState = "book";
}

std::shared_ptr<Item> item(const char* kind, double q, int sel = 0, bool blue = false) {
  return std::make_shared<Item>(Item{kind, 0, 0, q, false, sel, 0, false, blue});
}

void blueFlowerInBackpack() {
  inForest();
  backpack = {item("tea", 100, 1, true), item("matcha", 100, 2), item("tea", 99, 3), item("tea", 98),
              item("tea", 97),          item("coffee", 100),     item("berry", 50),  item("matcha", 1),
              item("coffee", 0)};
  backpackCursor = 5;
  showMessage(BLUE_FLOWER_MESSAGE);
  gameState = "pack";
}

void settingsAtTheirWidest() {
  settings.master = settings.sfx = settings.amb = settings.dark = 1;
  settings.color = 3;  // "Purple"
  playerName = WIDE_NAME;
  settingsNotice = "Erased for this run only: the save files could not be changed.";
  settingsReturnState = "menu";
  menuIndex = 1;
  gameState = "settings";
}

// Percentages of one, two and three digits on the rows under each other.
void settingsOfEveryWidth() {
  settingsAtTheirWidest();
  settings.master = 0.8;
  settings.amb = 0.05;
  settings.dark = 0.3;
}

void editingTheName() {
  settingsAtTheirWidest();
  settingsNotice.clear();
  editingName = true;
  nameEditBuffer = WIDE_NAME;
  playClock = 0.2;  // the cursor shows
}

void twoLineMessage() {
  inForest();
  showMessage(BERRY_MESSAGE);
}

void longestMessage() {
  inForest();
  showMessage(BLUE_FLOWER_MESSAGE);
}

void chatLines() {
  for (const std::string& text : {std::string("hi Gus! <3 the berries are ripe by the tent, come quick"),
                                  std::string(100, 'W'), std::string("ok!")}) {
    chatLog.push_back({"HostHazel", 0, text, playClock - 1});
  }
  chatLog.push_back({WIDE_NAME, 2, std::string(100, 'm'), playClock - 1});
}

// A co-op guest's chat going: its lines stand down the left, where the overlays' panels go.
void chatGoing() {
  coopRole = "guest";
  coopHostName = WIDE_NAME;
  chatLines();
}

// Beside the tent by day, with a chat going and a message up.
void chatAtTheTent() {
  guestOfWideHost();
  player->x = TENT.x - 60;
  player->y = TENT.y;
  chatLines();
  showMessage("Picked up: Camellia sinensis (quality 100) - stored in your backpack");
}

// Typing a long line at night beside the tent, the lantern lit.
void typingAtNight() {
  chatAtTheTent();
  timeOfDay.phase = "night";
  lanternOn = true;
  chatTyping = true;
  chatInput = std::string(100, 'W');
  playClock = 100.2;  // the caret shows
}

void talkingToVezuv() {
  inForest();
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y;
  coffeeBits = 999999;
  openShopkeeper();
  shopkeeperSpeech = "Hmph. I'll take 'em. Don't expect a thank you.";
}

// The find screen with its menu as long as it gets: four games, then the two rows after them.
void fourGamesFound() {
  for (int i = 1; i <= 4; i++) {
    std::string address = "192.168.100." + std::to_string(200 + i) + ":22122";
    foundGames[address] = {address, WIDE_NAME, 0};
  }
  menuIndex = 1;
  gameState = "coopfind";
}

// The widest address the field takes, typed into the find screen's dialog, its caret showing.
void typingTheWidestAddress() {
  fourGamesFound();
  typingAddress = true;
  addressInput = std::string(ADDRESS_LIMIT, 'W');
  playClock = 0;
}

void joinTimedOut() {
  fourGamesFound();
  coopStatus = JOIN_TIME_OUT;
}

// The widest address the field takes, three rows of status under four games.
void hostNotFound() {
  fourGamesFound();
  coopStatus = "Couldn't find " + std::string(60, 'W') + ".";
}

// A host's longest reason for ending, of the widest letters, under four games, and on the
// co-op screen where a playing guest lands.
void hostsLongestBye() {
  fourGamesFound();
  coopStatus = statusTextFrom(textValue("Bye " + std::string(1000000, 'W')), "");
}

void hostsLongestByeWhilePlaying() {
  hostsLongestBye();
  gameState = "coop";
}

void portTaken() {
  coopStatus = "Couldn't open port 22122. Is a co-op game already open on this computer?";
  gameState = "coop";
}

const std::string OPEN_LINE = "Family on your Wi-Fi can press Find co-op now. Your address: 255.255.255.255";

// The host's first look at a new forest, the minimap on, with the longest address.
void coopIsOpen() {
  hostAlone();
  settings.minimap = true;
  showBanner("CO-OP IS OPEN", OPEN_LINE);
}

void welcomeFromAWideHost() {
  guestOfWideHost();
  showBanner("WELCOME!", "You joined " + WIDE_NAME + "'s forest. Happy brewing together!");
}

// Waking at the tent: the brew station's label and its picks count stand where the
// morning's banner and the area caption go.
void goodMorning() {
  inForest();
  player->x = WAKE_SPOT.x;
  player->y = WAKE_SPOT.y;
  backpack = {item("tea", 80, 1)};
  showBanner("GOOD MORNING!", "Day 2 begins. You feel well rested.");
  areaBanner = AreaBanner{"Whispering Vozozu", 2};
}

// The brew station's picks count within reach, under the area caption.
void areaCaptionAtTheStation() {
  inForest();
  player->x = HOME.x;
  player->y = HOME.y + 200;
  backpack = {item("tea", 80, 1)};
  areaBanner = AreaBanner{"Whispering Vozozu", 2};
  showBanner("NIGHT FALLS", "It's pitch dark... go to your tent and sleep! (E)");
}

// His parting words, read from the far end of his talk range below the stall.
void farewellFromTheFarEdge() {
  inForest();
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y + 109;
  shopkeeperSpeech = "Hmph. I'll take 'em. Don't expect a thank you.";
  shopkeeperSpeechTimer = 2;
}

// Just come into his area and away from him at once: the caption and a banner show over
// the top of the view, where his words move to from the far edge.
void farewellUnderTheNotices() {
  farewellFromTheFarEdge();
  areaBanner = AreaBanner{"Whispering Vozozu", 2};
  showBanner("NEW AREA!", "Berries grow here. Uncle Vezuv trades them for coffee bits.");
}

void farewellFromTheFarLeft() {
  farewellFromTheFarEdge();
  player->x = SHOPKEEPER_TALK_POINT.x - 77;
  player->y = SHOPKEEPER_TALK_POINT.y + 77;
}

void pausedOverAMessage() {
  longestMessage();
  pauseGame();
}

void pausedOverTheChat() {
  chatAtTheTent();
  player->x = CLEARING.x;
  player->y = CLEARING.y;
  pauseGame();
}

void toast(const char* name) { achievementToasts.push_back({name, "", 4}); }

void dawnAfterANightAwake() {
  inForest();
  showBanner("A NEW DAY", "You stayed up all night. Dawn finally breaks!");
  toast("Night Owl");
}

void bannerWithThreeToasts() {
  inForest();
  showBanner("CO-OP IS OPEN", "Family on your Wi-Fi can press Find co-op now. Your address: 255.255.255.255");
  toast("Marathon Gloomcap");
  toast("Light in the Dark");
  toast("Treasure Hunter");
}

void blueFlowerBrew() {
  inForest();
  lastBrewName = "blossom";
  lastBrewQuality = 100;
  lastBrewBlueFlower = true;
  lastBrewNewGrade = true;
  lastBrewNewBest = true;
  recipeBook["blossom"].best = 100;
  coffeeBits = 999999;
  toast("Secret Sipper");
  toast("Legendary");
  toast("Master Brewer");
  gameState = "result";
}

// The same brew by a co-op host: the result stands over the HUD's co-op box.
void blueFlowerBrewAsHost() {
  blueFlowerBrew();
  coopRole = "host";
  ownAddress = "255.255.255.255";
  settings.minimap = false;
  sevenOthers();
}

// Cards of achievements unlocked a moment ago, faded in; a screen opened over them must
// stay readable.
void twoFreshCards() {
  toast("Secret Sipper");
  toast("Legendary");
}

void pauseOverABrewResult() {
  blueFlowerBrew();
  pauseReturnState = "result";
  menuIndex = 1;
  gameState = "paused";
}

void recipeBookRightAfterAnUnlock() {
  fullRecipeBook();
  twoFreshCards();
}

// The backpack opened under a first visit's area banner, which the bag hides.
void backpackAfterAFirstVisit() {
  blueFlowerInBackpack();
  const Area& peaks = AREAS[FROSTY_PEAKS];
  showBanner(std::string(peaks.name), std::string(peaks.blurb));
  twoFreshCards();
}

void atNight() {
  timeOfDay.phase = "night";
  timeOfDay.t = 100;
}

// His parting words by night, the stall lit only by its lamp.
void farewellAtNight() {
  farewellFromTheFarEdge();
  atNight();
}

void nameTagsAtNight() {
  nameTags();
  atNight();
}

// The host and seven others with the widest names in one row beside the hero and under
// the co-op box: their tags would all share one line.
void eightInARow() {
  hostAlone();
  int id = 1;
  for (double dx : {-300.0, -200.0, -100.0, 60.0, 160.0, 260.0, 330.0}) {
    RemotePlayer& other = remotePlayers[id++];
    other.shownX = other.targetX = CLEARING.x + dx;
    other.shownY = other.targetY = CLEARING.y + (dx > 250 ? -120 : 10);
  }
}

// Seven friends of the widest names just come into the forest where every copy starts,
// with the hero among them: two on the hero's spot, two by the campfire, one at the
// station and two a step away. Each name ends in its own letter.
void crowdAtTheArrival() {
  guestOfWideHost();
  player->x = HERO_START.x;
  player->y = HERO_START.y;
  const Place offsets[] = {{0, 0}, {0, 0}, {-70, 15}, {-95, 25}, {0, -75}, {45, 5}, {-30, -20}};
  int id = 1;
  for (Place at : offsets) {
    RemotePlayer& other = remotePlayers[id];
    other.name = std::string(15, id % 2 ? 'W' : 'm') + char('A' + id);
    other.shownX = other.targetX = HERO_START.x + at.x;
    other.shownY = other.targetY = HERO_START.y + at.y;
    id++;
  }
}

void crowdAtTheArrivalByNight() {
  crowdAtTheArrival();
  atNight();
}

const std::string FRIEND_BY_THE_CLOCK = "MMMMMMMMMMMMMMMM";

// A friend beside the clock box, which the minimap moves down beside the hero, with the
// co-op box under it.
void friendBesideTheClock() {
  guestOfWideHost();
  settings.minimap = true;
  RemotePlayer& other = remotePlayers[1];
  other.name = FRIEND_BY_THE_CLOCK;
  other.shownX = other.targetX = CLEARING.x + 190;
  other.shownY = other.targetY = CLEARING.y;
}

void friendBesideTheClockOfAHost() {
  friendBesideTheClock();
  coopRole = "host";
  ownAddress = "255.255.255.255";
}

// The hero on an item, beside a ripe bush: both names would stand on the hero's cap.
void onAnItemByABush() {
  inForest();
  worldItems.push_back(std::make_shared<Item>(Item{"matcha", CLEARING.x, CLEARING.y + 20, 49, false, 0, 0, false, false}));
  bushes.push_back(Bush{CLEARING.x + 20, CLEARING.y + 30, 1, 4, 0.5, 3, 0});  // a berry bush, ripe
}

// The first look at an area, paused: its name, blurb and caption stand under the pause.
void pausedOverABanner() {
  inForest();
  const Area& grove = AREAS[AUTUMN_GROVE];
  showBanner(std::string(grove.name), std::string(grove.blurb));
  areaBanner = AreaBanner{std::string(grove.name), 2};
  showMessage(BERRY_MESSAGE);
  pauseGame();
}

// A brew result, and the book, opened at the station: its labels stand under them.
void resultAtTheStation() {
  blueFlowerBrew();
  player->x = HOME.x;
  player->y = HOME.y + 60;
}

void bookAtTheStation() {
  resultAtTheStation();
  gameState = "book";
}

void pauseOverAResultAtTheStation() {
  resultAtTheStation();
  pauseReturnState = "result";
  menuIndex = 1;
  gameState = "paused";
}

// Other players standing where his panel goes, below the stall.
void talkingAmongFriends() {
  talkingToVezuv();
  sevenOthers();
  int id = 1;
  for (double dx : {-250.0, -120.0, 0.0, 120.0, 250.0}) {
    RemotePlayer& other = remotePlayers[id++];
    other.shownX = other.targetX = SHOPKEEPER_TALK_POINT.x + dx;
    other.shownY = other.targetY = SHOPKEEPER_TALK_POINT.y + 150;
  }
}

void chatUnderTheShopkeeper() {
  talkingToVezuv();
  chatGoing();
}

void chatUnderTheBackpack() {
  blueFlowerInBackpack();
  chatGoing();
}

void chatUnderTheBook() {
  fullRecipeBook();
  chatGoing();
}

// Three cards by the tent at night, one fading in, one shown and one fading out, over the
// brew station's screen and name: the screen, 12 units above the station's middle, with
// the picks' count on it, stands 100 units down the view.
void cardsByTheTentAtNight() {
  inForest();
  atNight();
  player->x = TENT.x;
  player->y = HOME.y - 12 - 100 + virtualHeight / 2;
  backpack = {item("tea", 80, 1), item("coffee", 64, 2)};
  achievementToasts = {{"Sleepyhead", "", 4.9}, {"Light in the Dark", "", 2.5}, {"Night Owl", "", 0.4}};
}

// A card fading in under the area caption: it slides down from under the caption's plate.
void cardUnderTheAreaCaption() {
  inForest();
  areaBanner = AreaBanner{"Whispering Vozozu", 2};
  achievementToasts = {{"Explorer", "", 4.95}};
}

// At the lower edge of his talk range with two picks in their slots: the stall's sign
// stands at the top of the view, where the top bar and the first slot's count are.
void stallSignAtTheFarEdge() {
  inForest();
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y + 109;
  backpack = {item("tea", 100, 1), item("matcha", 100, 2)};
}

// A guest typing in a full chat just after joining, with three cards earned at once under
// the welcome banner and the area caption: the cards that would reach the chat wait.
void chatTypedUnderCards() {
  guestOfWideHost();
  chatLines();
  for (int i = 0; i < 12; i++) chatLog.push_back({"HostHazel", 0, "one more short line " + std::to_string(i), playClock - 1});
  chatTyping = true;
  chatInput = "hello there";
  showBanner("WELCOME!", "You joined " + WIDE_NAME + "'s forest. Happy brewing together!");
  areaBanner = AreaBanner{"Autumn Grove", 2};
  achievementToasts = {{"Sleepyhead", "", 3}, {"Light in the Dark", "", 3}, {"Night Owl", "", 3}};
}

// Well inside his talk range with his last words showing: his bubble, moved down under the
// top bar, stands where the stall's sign is.
void hisWordsOverTheSign() {
  farewellFromTheFarEdge();
  player->y = SHOPKEEPER_TALK_POINT.y + 60;
}

// A friend under the stall's awning, whose tag stands where the sign's words are.
void friendAtTheSign() {
  guestOfWideHost();
  player->x = SHOPKEEPER_TALK_POINT.x;
  player->y = SHOPKEEPER_TALK_POINT.y;
  RemotePlayer& other = remotePlayers[1];
  other.shownX = other.targetX = STALL.x + 60;
  other.shownY = other.targetY = 3440;
}

// A friend whole in view just under the top bar, whose tag has no room over its cap.
void friendUnderTheTopBar() {
  guestOfWideHost();
  RemotePlayer& other = remotePlayers[1];
  other.shownX = other.targetX = CLEARING.x - 150;
  other.shownY = other.targetY = std::floor(CLEARING.y - virtualHeight / 2) + 100;
}

// A friend just out of view past the left edge, and another just inside it: only the one
// in view is named, over its own head.
void friendsAtTheLeftEdge() {
  guestOfWideHost();
  RemotePlayer& out = remotePlayers[1];
  out.shownX = out.targetX = CLEARING.x - virtualWidth / 2 - 60;
  out.shownY = out.targetY = CLEARING.y;
  RemotePlayer& in = remotePlayers[2];
  in.shownX = in.targetX = CLEARING.x - virtualWidth / 2 + 60;
  in.shownY = in.targetY = CLEARING.y + 60;
}

// The title's word on both files found damaged at start-up, over the menu of a game with
// no save.
void bothFilesDamaged() {
  titleNotice = {"Your saved game could not be read. The file is kept as gloomcap_save.dat.damaged",
                 "Your settings and achievements could not be read. The file is kept as gloomcap_profile.dat.damaged"};
  hasSave = false;
  menuIndex = 1;
  gameState = "menu";
}

// The title of a copy started while another runs on the same save folder, which leaves
// both damaged files where they are: its three lines, the most the title shows at once,
// with the longest line a taken folder gives.
void secondCopyWithDamagedFiles() {
  bothFilesDamaged();
  titleNotice = {"Your saved game could not be read. The file is left as it was.",
                 "Your settings and achievements could not be read. The file is left as it was.",
                 PROFILE_TAKEN_NOTICE};
}

const Box BAG{30, 20, 770, 580};
const Box HIS_PANEL{SHOPKEEPER_PANEL.x, SHOPKEEPER_PANEL.y, SHOPKEEPER_PANEL.x + SHOPKEEPER_PANEL.w,
                    SHOPKEEPER_PANEL.y + SHOPKEEPER_PANEL.h};
const Box SETTINGS_PANEL{80, 46, 720, 586};
const Box FIND_PANEL{110, 40, 690, 550};
const Box COOP_PANEL{110, 40, 690, 530};

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all{
      {"HintLine", inForest, {}},
      {"CoopGuestHud", guestOfWideHost, {{"Co-op in", std::nullopt}}},
      {"CoopHostHud", hostAlone, {{"Co-op host", std::nullopt}}},
      {"NameTags", nameTags, {{WIDE_NAME, std::nullopt}, {WIDE_LOWER_NAME, std::nullopt}, {"Friend", std::nullopt}}},
      {"RecipeBook", fullRecipeBook, {{"", std::nullopt}}},
      {"Backpack", blueFlowerInBackpack, {{"", std::nullopt}, {"", BAG}}},
      {"Settings", settingsAtTheirWidest, {{"", SETTINGS_PANEL}, {"%", std::nullopt}}},
      {"SettingsOfEveryWidth", settingsOfEveryWidth, {{"", SETTINGS_PANEL}, {"%", std::nullopt}}, {}, {}, {}, "%"},
      {"SettingsEditingName", editingTheName, {{"", SETTINGS_PANEL}}},
      {"TwoLineMessage", twoLineMessage, {}},
      {"LongestMessage", longestMessage, {}},
      {"ChatAtTheTent", chatAtTheTent, {}},
      {"TypingAtNight", typingAtNight, {}},
      {"Shopkeeper", talkingToVezuv, {}, {}, {}, {}, "", {}, {}, HIS_PANEL},
      {"FindWideServerNames", fourGamesFound, {{"'s server", std::nullopt}}},
      {"FindTypingTheWidestAddress", typingTheWidestAddress, {{"WWWW", std::nullopt}}},
      {"FindTimeOut", joinTimedOut, {{"", FIND_PANEL}}},
      {"FindHostNotFound", hostNotFound, {{"Couldn't find", std::nullopt}}},
      {"CoopPortTaken", portTaken, {{"", COOP_PANEL}}},
      {"FindHostsLongestBye", hostsLongestBye, {{"Bye", std::nullopt}}},
      {"CoopHostsLongestBye", hostsLongestByeWhilePlaying, {{"Bye", std::nullopt}}},
      {"DawnAfterANightAwake", dawnAfterANightAwake, {}},
      {"BannerWithThreeToasts", bannerWithThreeToasts, {}},
      {"BlueFlowerBrew", blueFlowerBrew, {}},
      {"BlueFlowerBrewAsHost", blueFlowerBrewAsHost, {}},
      {"PauseOverABrewResult", pauseOverABrewResult, {{"PAUSED", std::nullopt}, {"Resume", std::nullopt}}},
      {"RecipeBookRightAfterAnUnlock", recipeBookRightAfterAnUnlock, {{"", std::nullopt}}},
      {"BackpackAfterAFirstVisit", backpackAfterAFirstVisit, {{"", std::nullopt}, {"", BAG}}},
      {"CoopIsOpen", coopIsOpen, {}, {"CO-OP IS OPEN", OPEN_LINE}},
      {"WelcomeFromAWideHost", welcomeFromAWideHost, {}, {"WELCOME!", "You joined"}},
      {"GoodMorning", goodMorning, {}, {"GOOD MORNING!", "Day 2 begins", "Whispering"},
       {{"GOOD MORNING!", "BREW STATION"}, {"Day 2 begins", "BREW STATION"}, {"Whispering", "BREW STATION"},
        {"GOOD MORNING!", "1/3"}, {"Day 2 begins", "1/3"}, {"Whispering", "1/3"}}},
      {"AreaCaptionAtTheStation", areaCaptionAtTheStation, {}, {"Whispering", "NIGHT FALLS", "pitch dark"},
       {{"Whispering", "1/3"}, {"NIGHT FALLS", "1/3"}, {"pitch dark", "1/3"}, {"Whispering", "BREW STATION"},
        {"NIGHT FALLS", "BREW STATION"}, {"pitch dark", "BREW STATION"}}},
      {"FarewellFromTheFarEdge", farewellFromTheFarEdge, {{"Hmph", std::nullopt}}, {"Hmph"}},
      {"FarewellFromTheFarLeft", farewellFromTheFarLeft, {{"Hmph", std::nullopt}}, {"Hmph"}},
      {"FarewellUnderTheNotices", farewellUnderTheNotices, {{"Hmph", std::nullopt}}, {"Hmph"},
       {{"Hmph", "Whispering"}, {"Hmph", "NEW AREA!"}, {"Hmph", "Berries grow"}, {"Hmph", "Uncle Vezuv"}}},
      {"PausedOverAMessage", pausedOverAMessage, {}, {}, {{"Progress saves", "SECRET BLUE FLOWER"}}},
      {"PausedOverTheChat", pausedOverTheChat, {}, {},
       {{"Progress saves", "Picked up"}, {"Progress saves", "HostHazel"}, {"Progress saves", WIDE_NAME}}},
      {"BackpackOverAMessage", blueFlowerInBackpack, {}, {}, {}, {BLUE_FLOWER_MESSAGE}},
      {"FarewellAtNight", farewellAtNight, {{"Hmph", std::nullopt}}, {"Hmph"}, {}, {}, "", {"Hmph"}},
      {"NameTagsAtNight", nameTagsAtNight, {}, {}, {}, {}, "",
       {WIDE_NAME, WIDE_LOWER_NAME, "Friend"}},
      {"EightInARow", eightInARow, {}, {WIDE_NAME, WIDE_LOWER_NAME}},
      {"CrowdAtTheArrival", crowdAtTheArrival, {}, {}, {}, {}, "", {}, {}, std::nullopt, {std::string(15, 'W') + 'B'}},
      {"CrowdAtTheArrivalByNight", crowdAtTheArrivalByNight, {}, {}, {}, {}, "", {}, {}, std::nullopt,
       {std::string(15, 'W') + 'B'}},
      {"FriendBesideTheClock", friendBesideTheClock, {}, {FRIEND_BY_THE_CLOCK}, {}, {}, "", {}, {}, std::nullopt,
       {FRIEND_BY_THE_CLOCK}},
      {"FriendBesideTheClockOfAHost", friendBesideTheClockOfAHost, {}, {FRIEND_BY_THE_CLOCK}, {}, {}, "", {}, {},
       std::nullopt, {FRIEND_BY_THE_CLOCK}},
      {"OnAnItemByABush", onAnItemByABush, {}, {}, {}, {}, "", {}, {"Camellia", "Berries"}},
      {"PausedOverABanner", pausedOverABanner, {{"PAUSED", std::nullopt}, {"Resume", std::nullopt}}},
      {"ResultAtTheStation", resultAtTheStation, {}},
      {"BookAtTheStation", bookAtTheStation, {{"", std::nullopt}}},
      {"PauseOverAResultAtTheStation", pauseOverAResultAtTheStation, {{"PAUSED", std::nullopt}}},
      {"ShopkeeperAmongFriends", talkingAmongFriends, {}, {}, {}, {}, "", {}, {}, HIS_PANEL},
      {"TitleWithDamagedFiles", bothFilesDamaged, {{"could not be read", std::nullopt}}, {}, {}, {}, "could not be read"},
      {"TitleOfASecondCopy", secondCopyWithDamagedFiles,
       {{"could not be read", std::nullopt}, {"Another copy", std::nullopt}}},
      {"ChatUnderTheShopkeeper", chatUnderTheShopkeeper, {}, {}, {}, {}, "", {}, {}, HIS_PANEL},
      {"ChatUnderTheBackpack", chatUnderTheBackpack, {{"", std::nullopt}, {"", BAG}}},
      {"ChatUnderTheBook", chatUnderTheBook, {{"", std::nullopt}}},
      {"CardsByTheTentAtNight", cardsByTheTentAtNight, {}},
      {"CardUnderTheAreaCaption", cardUnderTheAreaCaption, {}, {}, {{"Whispering", "ACHIEVEMENT UNLOCKED"}}},
      {"StallSignAtTheFarEdge", stallSignAtTheFarEdge, {}},
      {"ChatTypedUnderCards", chatTypedUnderCards, {}, {}, {}, {"Enter to send", "Say: "}},
      {"HisWordsOverTheSign", hisWordsOverTheSign, {}},
      {"FriendAtTheSign", friendAtTheSign, {}, {}, {}, {}, "", {}, {}, std::nullopt, {WIDE_NAME}},
      {"FriendUnderTheTopBar", friendUnderTheTopBar, {}, {}, {}, {}, "", {}, {}, std::nullopt, {WIDE_NAME}},
      {"FriendsAtTheLeftEdge", friendsAtTheLeftEdge, {}, {}, {}, {}, "", {}, {}, std::nullopt, {WIDE_LOWER_NAME}},
  };
  return all;
}

bool overlaps(const Box& a, const Box& b, double gap = 0) {
  return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

bool holds(const Box& outer, const Box& inner) {
  constexpr double SLACK = 0.01;
  return inner.x0 >= outer.x0 - SLACK && inner.y0 >= outer.y0 - SLACK && inner.x1 <= outer.x1 + SLACK &&
         inner.y1 <= outer.y1 + SLACK;
}

std::string describe(const Box& box) {
  std::ostringstream out;
  out << "(" << box.x0 << ", " << box.y0 << ") to (" << box.x1 << ", " << box.y1 << ")";
  return out.str();
}

std::string describe(const DrawnText& text) { return "\"" + text.text + "\" at " + describe(text.ink); }

// Whether a box drawn after the text covers every one of its glyphs.
bool hiddenBy(const DrawnText& text, const DrawnBox& box) {
  return box.order > text.order && box.alpha >= COVERING &&
         std::all_of(text.glyphs.begin(), text.glyphs.end(), [&](const Box& g) { return holds(box.box, g); });
}

class TextFit : public UiWindowTest, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
 protected:
  const Scene& scene() const { return scenes()[std::get<0>(GetParam())]; }
  const WindowShape& shape() const { return SHAPES[std::get<1>(GetParam())]; }

  void SetUp() override {
    cleanGame();
    ASSERT_NO_FATAL_FAILURE(openUiWindow(unsigned(shape().width), unsigned(shape().height)));
    scene().enter();
    double scale = computeLetterbox();
    startRecording(scale);
    lg::resetTransform();
    renderFrame();
    lg::endFrame();
    drawn = stopRecording();
    // World labels far off the screen are laid out all the same.
    Box screen{0, 0, virtualWidth, virtualHeight};
    for (const DrawnText& text : drawn.texts) {
      bool hidden = std::any_of(drawn.boxes.begin(), drawn.boxes.end(),
                                [&](const DrawnBox& box) { return hiddenBy(text, box); });
      if (text.alpha >= SEEN && !hidden && overlaps(screen, text.ink)) shown.push_back(&text);
    }
  }

  // The latest box drawn before the text under the middle of its first glyph.
  std::optional<Box> boxUnder(const DrawnText& text) const {
    const Box& first = text.glyphs.front();
    double x = (first.x0 + first.x1) / 2;
    double y = (first.y0 + first.y1) / 2;
    std::optional<Box> under;
    for (const DrawnBox& box : drawn.boxes) {
      if (box.order < text.order && holds(box.box, {x, y, x, y})) under = box.box;
    }
    return under;
  }

  void staysOnTheScreen() const {
    Box screen{0, 0, virtualWidth, virtualHeight};
    for (const DrawnText* text : shown) {
      EXPECT_TRUE(holds(screen, text->ink)) << describe(*text) << " leaves the screen";
    }
  }

  void keepsClearOfOtherTexts() const {
    for (size_t i = 0; i < shown.size(); i++) {
      for (size_t j = i + 1; j < shown.size(); j++) {
        const DrawnText& a = *shown[i];
        const DrawnText& b = *shown[j];
        // A text drawn twice is its own drop shadow.
        if (a.text == b.text || !overlaps(a.ink, b.ink, GAP)) continue;
        bool meet = std::any_of(a.glyphs.begin(), a.glyphs.end(), [&](const Box& g) {
          return std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const Box& h) { return overlaps(g, h, GAP); });
        });
        EXPECT_FALSE(meet) << describe(a) << " runs into " << describe(b);
      }
    }
  }

  void isNotPartlyCovered() const {
    for (const DrawnText* text : shown) {
      for (const DrawnBox& box : drawn.boxes) {
        if (box.order < text->order || box.alpha < COVERING) continue;
        bool touched = std::any_of(text->glyphs.begin(), text->glyphs.end(),
                                   [&](const Box& g) { return overlaps(box.box, g); });
        EXPECT_FALSE(touched) << describe(*text) << " is partly under the box " << describe(box.box);
      }
    }
  }

  void staysInsideItsBox(const Inside& rule) const {
    bool found = false;
    for (const DrawnText* text : shown) {
      if (text->text.find(rule.words) == std::string::npos) continue;
      found = true;
      std::optional<Box> box = rule.box;
      if (box) {
        *box = {box->x0 + letterboxOffsetX, box->y0 + letterboxOffsetY, box->x1 + letterboxOffsetX,
                box->y1 + letterboxOffsetY};
      } else {
        box = boxUnder(*text);
      }
      if (!box) {
        ADD_FAILURE() << describe(*text) << " has no box under it";
        continue;
      }
      EXPECT_TRUE(holds(*box, text->ink)) << describe(*text) << " leaves its box " << describe(*box);
    }
    EXPECT_TRUE(found) << "nothing shows \"" << rule.words << "\"";
  }

  // Every text holding the words is as tall as the first: none is shrunk to fit.
  void isDrawnAtOneSize(const std::string& words) const {
    std::optional<double> height;
    for (const DrawnText* text : shown) {
      if (text->text.find(words) == std::string::npos) continue;
      double h = text->ink.y1 - text->ink.y0;
      if (!height) height = h;
      EXPECT_NEAR(h, *height, 0.01) << describe(*text) << " is drawn at another size";
    }
    EXPECT_TRUE(height) << "nothing shows \"" << words << "\"";
  }

  // The top bar is the box across the top of the screen, as near as the window's pixels
  // give it back; the right-hand column's boxes all start where its minimap does.
  static bool isTopBar(const Box& b) {
    constexpr double ROUNDING = 0.01;
    return std::abs(b.x0) < ROUNDING && std::abs(b.y0) < ROUNDING && std::abs(b.x1 - virtualWidth) < ROUNDING &&
           std::abs(b.y1 - HUD_TOP_BAR_HEIGHT) < ROUNDING;
  }

  std::vector<Box> hudBoxes() const {
    std::vector<Box> hud;
    double column = hudLayout().right - 3;
    for (const DrawnBox& box : drawn.boxes) {
      const Box& b = box.box;
      if (isTopBar(b) || std::abs(b.x0 - column) < 0.01) hud.push_back(b);
    }
    return hud;
  }

  // The world's texts, drawn before the HUD's top bar, keep clear of its boxes: a sign
  // painted in the world reads at 2:1 through the bar's dark glass, under the slots' counts.
  void worldKeepsClearOfTheHud() const {
    auto topBar = std::find_if(drawn.boxes.begin(), drawn.boxes.end(),
                               [](const DrawnBox& box) { return isTopBar(box.box); });
    if (topBar == drawn.boxes.end()) return;
    std::vector<Box> hud = hudBoxes();
    for (const DrawnText* text : shown) {
      if (text->order > topBar->order) continue;
      for (const Box& box : hud) {
        EXPECT_FALSE(glyphsMeet(*text, box, 0)) << describe(*text) << " runs under the HUD's box " << describe(box);
      }
    }
  }

  void keepsClearOfTheHud(const std::string& words) const {
    std::vector<Box> hud = hudBoxes();
    ASSERT_FALSE(hud.empty());
    bool found = false;
    for (const DrawnText* text : shown) {
      if (text->text.find(words) == std::string::npos) continue;
      found = true;
      for (const Box& box : hud) {
        bool touched = std::any_of(text->glyphs.begin(), text->glyphs.end(),
                                   [&](const Box& g) { return overlaps(box, g); });
        EXPECT_FALSE(touched) << describe(*text) << " runs under the HUD's box " << describe(box);
      }
    }
    EXPECT_TRUE(found) << "nothing shows \"" << words << "\"";
  }

  // Every text drawn, shown or under a veil, that holds the words.
  std::vector<const DrawnText*> drawnWith(const std::string& words) const {
    std::vector<const DrawnText*> found;
    for (const DrawnText& text : drawn.texts) {
      if (text.alpha >= SEEN && text.text.find(words) != std::string::npos) found.push_back(&text);
    }
    return found;
  }

  void keepsApart(const Apart& rule) const {
    std::vector<const DrawnText*> ones = drawnWith(rule.words);
    EXPECT_FALSE(ones.empty()) << "nothing shows \"" << rule.words << "\"";
    for (const DrawnText* a : ones) {
      for (const DrawnText* b : drawnWith(rule.others)) {
        EXPECT_FALSE(overlaps(a->ink, b->ink, GAP)) << describe(*a) << " shares a line with " << describe(*b);
      }
    }
  }

  void isDrawnOnce(const std::string& words) const {
    std::vector<const DrawnText*> copies = drawnWith(words);
    EXPECT_EQ(copies.size(), 1u) << "\"" << words << "\" is drawn " << copies.size() << " times";
  }

  // Where each overlay screen begins: its veil over the whole screen, or its panel. A
  // screen opened over another, like the pause over a brew result, begins a layer of its
  // own, and the screen under it must give way to it as the world does. So does each
  // achievement card, see-through while it fades.
  std::vector<size_t> overlayStarts() const {
    std::vector<size_t> starts;
    if (fullScreenFor(gameState)) return starts;
    for (const DrawnBox& box : drawn.boxes) {
      const Box& b = box.box;
      bool card = std::abs(b.x1 - b.x0 - CARD_WIDTH) < 0.01 && std::abs(b.y1 - b.y0 - CARD_HEIGHT) < 0.01 &&
                  std::abs(b.x0 + b.x1 - virtualWidth) < 0.01;
      if (card) starts.push_back(box.order);
      bool veil = b.x0 <= 0 && b.y0 <= 0 && b.x1 >= virtualWidth && b.y1 >= virtualHeight;
      bool panel = scene().overlayPanel &&
                   holds({b.x0 - 0.5, b.y0 - 0.5, b.x1 + 0.5, b.y1 + 0.5}, shiftedToScreen(*scene().overlayPanel)) &&
                   holds(shiftedToScreen(*scene().overlayPanel), b);
      if (veil || panel) starts.push_back(box.order);
    }
    return starts;
  }

  static Box shiftedToScreen(const Box& box) {
    return {box.x0 + letterboxOffsetX, box.y0 + letterboxOffsetY, box.x1 + letterboxOffsetX,
            box.y1 + letterboxOffsetY};
  }

  static bool glyphsMeet(const DrawnText& text, const Box& box, double gap) {
    return std::any_of(text.glyphs.begin(), text.glyphs.end(), [&](const Box& g) { return overlaps(g, box, gap); });
  }

  // A text under an overlay screen, dimmed by its veil, does not stand behind the screen's
  // texts, nor under a box of the screen that lets it show through. An opaque box covers.
  void isCoveredByTheOverlay() const {
    for (size_t start : overlayStarts()) isCoveredFrom(start);
  }

  void isCoveredFrom(size_t start) const {
    for (const DrawnText& under : drawn.texts) {
      if (under.order > start || under.alpha < SEEN) continue;
      bool covered = std::any_of(drawn.boxes.begin(), drawn.boxes.end(), [&](const DrawnBox& box) {
        return box.order > start && box.alpha >= 1 &&
               std::all_of(under.glyphs.begin(), under.glyphs.end(), [&](const Box& g) { return holds(box.box, g); });
      });
      if (covered) continue;
      for (const DrawnText& over : drawn.texts) {
        if (over.order < start || over.alpha < SEEN) continue;
        bool meet = std::any_of(over.glyphs.begin(), over.glyphs.end(),
                                [&](const Box& g) { return glyphsMeet(under, g, GAP); });
        EXPECT_FALSE(meet) << describe(under) << " stands behind the overlay's " << describe(over);
      }
      for (const DrawnBox& box : drawn.boxes) {
        const Box& b = box.box;
        bool whole = b.x0 <= 0 && b.y0 <= 0 && b.x1 >= virtualWidth && b.y1 >= virtualHeight;
        if (box.order <= start || whole || box.alpha >= 1 || box.alpha < SEEN) continue;
        EXPECT_FALSE(glyphsMeet(under, b, 0)) << describe(under) << " shows through the overlay's box " << describe(b);
      }
    }
  }

  void isDrawnAfterTheDarkness(const std::string& words) const {
    ASSERT_FALSE(drawn.darkness.empty()) << "no darkness is drawn";
    std::vector<const DrawnText*> labels = drawnWith(words);
    EXPECT_FALSE(labels.empty()) << "nothing shows \"" << words << "\"";
    for (const DrawnText* label : labels) {
      EXPECT_GT(label->order, drawn.darkness.back()) << describe(*label) << " is drawn before the darkness";
    }
  }

  void keepsOffTheCap(const std::string& words) const {
    Box cap{player->x + GLOOMCAP_HEAD.x - std::floor(cameraX), player->y + GLOOMCAP_HEAD.y - std::floor(cameraY), 0, 0};
    cap.x1 = cap.x0 + GLOOMCAP_HEAD.w;
    cap.y1 = cap.y0 + GLOOMCAP_HEAD.h;
    std::vector<const DrawnText*> labels = drawnWith(words);
    EXPECT_FALSE(labels.empty()) << "nothing shows \"" << words << "\"";
    for (const DrawnText* label : labels) {
      EXPECT_FALSE(glyphsMeet(*label, cap, 0)) << describe(*label) << " stands on the hero's cap " << describe(cap);
    }
  }

  // A plate moved sideways just clear of a HUD box, its owner still under it.
  bool movedAsideFromTheHud(const Box& plate, double ownerX) const {
    if (ownerX < plate.x0 || ownerX > plate.x1) return false;
    std::vector<Box> hud = hudBoxes();
    return std::any_of(hud.begin(), hud.end(), [&](const Box& box) {
      return std::abs(box.x0 - GAP - plate.x1) < 0.5 || std::abs(plate.x0 - GAP - box.x1) < 0.5;
    });
  }

  // Moved in from the screen's side edge, its owner still under it.
  static bool movedInFromTheEdge(const Box& plate, double ownerX) {
    if (ownerX < plate.x0 || ownerX > plate.x1) return false;
    return std::abs(plate.x0) < 0.5 || std::abs(plate.x1 - virtualWidth) < 0.5;
  }

  // The hero and the other players, in the virtual screen's units.
  static std::vector<Place> figuresOnScreen() {
    std::vector<Place> figures{{player->x - std::floor(cameraX), player->y - std::floor(cameraY)}};
    for (const auto& [id, other] : remotePlayers) {
      figures.push_back({other.shownX - std::floor(cameraX), other.shownY - std::floor(cameraY)});
    }
    return figures;
  }
  static Box headAt(const Place& figure) {
    return {figure.x + GLOOMCAP_HEAD.x, figure.y + GLOOMCAP_HEAD.y, figure.x + GLOOMCAP_HEAD.x + GLOOMCAP_HEAD.w,
            figure.y + GLOOMCAP_HEAD.y + GLOOMCAP_HEAD.h};
  }

  // Every tag that shows stands over its owner: centred on it (or moved aside just clear of
  // a HUD box or in from the screen's edge, its owner still under it), its plate's bottom no
  // more than a tag's height and the gap over the top of the owner's cap, its top no more
  // than that below where it stands unmoved (66 over the owner's middle), and off the head
  // of every figure apart from its owner. So a tag is never more than 22 units above the
  // owner's cap, nor 22 lower than its own place. No two tags' plates meet, and the named
  // ones show.
  void tagsStandOverTheirOwners(const std::vector<std::string>& mustShow) const {
    constexpr double TAG_HEIGHT = 20;
    constexpr double TAG_TOP = -66;
    constexpr double REACH = TAG_HEIGHT + GAP;
    // What the window's scale leaves of a unit.
    constexpr double SLACK = 0.01;
    std::vector<Box> plates;
    for (const DrawnText* text : shown) {
      // Its owner: of the players of that name, the one it is nearest to centred on.
      std::optional<Place> owner;
      std::optional<Box> plate = boxUnder(*text);
      for (const auto& [id, other] : remotePlayers) {
        if ((other.hasName ? other.name : std::string("Friend")) != text->text || !plate) continue;
        Place at{other.shownX - std::floor(cameraX), other.shownY - std::floor(cameraY)};
        double centre = (plate->x0 + plate->x1) / 2;
        if (!owner || std::abs(centre - at.x) < std::abs(centre - owner->x)) owner = at;
      }
      if (!owner) continue;
      EXPECT_TRUE(std::abs((plate->x0 + plate->x1) / 2 - owner->x) <= 1 || movedAsideFromTheHud(*plate, owner->x) ||
                  movedInFromTheEdge(*plate, owner->x))
          << describe(*text) << " is not over its owner";
      EXPECT_GE(plate->y1, owner->y + GLOOMCAP_HEAD.y - REACH - SLACK) << describe(*text) << " climbs away from its owner";
      EXPECT_LE(plate->y0, owner->y + TAG_TOP + REACH + SLACK) << describe(*text) << " drops below its owner's head";
      // Across the head of a figure apart from its owner, a name reads as that figure's.
      Box ownerHead = headAt(*owner);
      for (const Place& figure : figuresOnScreen()) {
        Box head = headAt(figure);
        if (!overlaps(head, ownerHead)) {
          EXPECT_FALSE(overlaps(*plate, head, -SLACK))
              << describe(*text) << " stands on the head of the figure at " << figure.x << "," << figure.y;
        }
      }
      for (const Box& other : plates) {
        EXPECT_FALSE(overlaps(*plate, other)) << describe(*text) << " stands on the plate " << describe(other);
      }
      plates.push_back(*plate);
    }
    for (const std::string& name : mustShow) {
      bool found = std::any_of(shown.begin(), shown.end(), [&](const DrawnText* text) { return text->text == name; });
      EXPECT_TRUE(found) << "no tag shows \"" << name << "\"";
    }
  }

  DrawnFrame drawn;
  std::vector<const DrawnText*> shown;
};

TEST_P(TextFit, EveryTextFitsWhereItIsDrawn) {
  ASSERT_FALSE(shown.empty());
  staysOnTheScreen();
  keepsClearOfOtherTexts();
  isNotPartlyCovered();
  for (const Inside& rule : scene().inside) staysInsideItsBox(rule);
  if (!scene().oneSize.empty()) isDrawnAtOneSize(scene().oneSize);
  for (const std::string& words : scene().clearOfHud) keepsClearOfTheHud(words);
  for (const Apart& rule : scene().apart) keepsApart(rule);
  for (const std::string& words : scene().once) isDrawnOnce(words);
  isCoveredByTheOverlay();
  worldKeepsClearOfTheHud();
  for (const std::string& words : scene().afterDarkness) isDrawnAfterTheDarkness(words);
  for (const std::string& words : scene().clearOfCap) keepsOffTheCap(words);
  if (!scene().tagsOverOwners.empty()) tagsStandOverTheirOwners(scene().tagsOverOwners);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  const WindowShape& shape = SHAPES[std::get<1>(info.param)];
  return std::string(scenes()[std::get<0>(info.param)].name) + "_" + std::to_string(shape.width) + "x" +
         std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Combine(::testing::Range(size_t(0), scenes().size()),
                                            ::testing::Range(size_t(0), std::size(SHAPES))),
                         caseName);

}  // namespace
