#include "view/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A few labels' height: a label covers a few cells, and a cell holds only the few labels
// that fit in it, as placed labels never overlap.
constexpr double CELL = 64;

// A placed label in a cell's list.
struct CellEntry {
  uint32_t label;
  int32_t next;  // -1 ends the list
};

// Reused from frame to frame, so a steady frame does not allocate.
Rect view{};
int columns = 0;
int rows = 0;
std::vector<Rect> fixedPlaces;
std::vector<Rect> placed;
// The last look-up each placed label was seen in, so one spanning several cells counts once.
std::vector<uint32_t> seenIn;
uint32_t lookUp = 0;
std::vector<int32_t> cellHeads;
std::vector<CellEntry> entries;
// The moves the places near a room rule out: each the open range between its two ends.
std::vector<std::pair<double, double>> ruledOut;

// Labels keep the gap between them; a fixed place may touch one.
bool meet(const Rect& a, const Rect& b, double gap) {
  return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

int cellIndex(double offset, int cells) { return std::clamp(int(std::floor(offset / CELL)), 0, cells - 1); }

// Calls visit for every cell the area, widened by the gap, meets.
template <class Visit>
void forCellsOf(const Rect& area, const Visit& visit) {
  int firstColumn = cellIndex(area.x - LABEL_GAP - view.x, columns);
  int lastColumn = cellIndex(area.x + area.w + LABEL_GAP - view.x, columns);
  int firstRow = cellIndex(area.y - LABEL_GAP - view.y, rows);
  int lastRow = cellIndex(area.y + area.h + LABEL_GAP - view.y, rows);
  for (int row = firstRow; row <= lastRow; row++) {
    for (int column = firstColumn; column <= lastColumn; column++) visit(row * columns + column);
  }
}

void rememberPlaced(const Rect& room) {
  auto label = uint32_t(placed.size());
  placed.push_back(room);
  seenIn.push_back(0);
  forCellsOf(room, [&](int cell) {
    entries.push_back({label, cellHeads[size_t(cell)]});
    cellHeads[size_t(cell)] = int32_t(entries.size() - 1);
  });
}

// The moves that would bring the room to meet the place.
void ruleOut(const Rect& room, const Rect& place, double gap) {
  ruledOut.emplace_back(place.y - gap - (room.y + room.h), place.y + place.h + gap - room.y);
}

bool isRuledOut(double dy) {
  return std::any_of(ruledOut.begin(), ruledOut.end(), [dy](const auto& r) { return r.first < dy && dy < r.second; });
}

}  // namespace

void beginPlacing(const Rect& area) {
  view = area;
  columns = std::max(1, int(std::ceil(view.w / CELL)));
  rows = std::max(1, int(std::ceil(view.h / CELL)));
  cellHeads.assign(size_t(columns) * size_t(rows), -1);
  entries.clear();
  placed.clear();
  seenIn.clear();
  lookUp = 0;
  fixedPlaces.clear();
}

void keepClearOf(const Rect& place) { fixedPlaces.push_back(place); }

std::optional<double> placeRoom(const Rect& room, Allowance allowance, std::span<const Rect> alsoClearOf) {
  if (!(room.x >= view.x && room.x + room.w <= view.x + view.w)) return std::nullopt;
  double highest = std::max(-allowance.up, view.y - room.y);
  double lowest = std::min(allowance.down, view.y + view.h - (room.y + room.h));
  if (!(highest <= lowest)) return std::nullopt;
  Rect reach{room.x, room.y + highest, room.w, room.h + lowest - highest};
  ruledOut.clear();
  for (const Rect& place : fixedPlaces) {
    if (meet(place, reach, 0)) ruleOut(room, place, 0);
  }
  for (const Rect& place : alsoClearOf) {
    if (meet(place, reach, 0)) ruleOut(room, place, 0);
  }
  lookUp++;
  forCellsOf(reach, [&](int cell) {
    for (int32_t at = cellHeads[size_t(cell)]; at >= 0; at = entries[size_t(at)].next) {
      uint32_t label = entries[size_t(at)].label;
      if (seenIn[label] == lookUp) continue;
      seenIn[label] = lookUp;
      if (meet(placed[label], reach, LABEL_GAP)) ruleOut(room, placed[label], LABEL_GAP);
    }
  });
  // The nearest free move is its home, an end of the reach or just beyond a place it meets.
  std::optional<double> best;
  auto consider = [&](double dy) {
    if (dy < highest || dy > lowest || isRuledOut(dy)) return;
    // Up wins a tie: a label over its owner reads better than one across it.
    if (!best || std::abs(dy) < std::abs(*best) || (std::abs(dy) == std::abs(*best) && dy < *best)) best = dy;
  };
  consider(0);
  consider(highest);
  consider(lowest);
  for (size_t i = 0, n = ruledOut.size(); i < n; i++) {
    consider(ruledOut[i].first);
    consider(ruledOut[i].second);
  }
  if (best) rememberPlaced({room.x, room.y + *best, room.w, room.h});
  return best;
}
