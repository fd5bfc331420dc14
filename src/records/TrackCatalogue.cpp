/*
 * Finds the tab a track belongs to by searching kTrackGroups, and its caption in a table filled on
 * first use.
 */
#include "records/TrackCatalogue.h"

#include <algorithm>
#include <string>

#include "records/SaveGameLayout.h"

namespace vt2 {

namespace {

// Captions are kept as static text so that callers can hold on to the views.
const std::array<std::string, kTrackCount>& Captions() {
  // Built once, even when several threads make the first call together.
  static const std::array<std::string, kTrackCount> captions = [] {
    std::array<std::string, kTrackCount> result;
    for (int t = 0; t <= kLastTrack; ++t) {
      result[static_cast<std::size_t>(t)] = (t >= 62 && t <= 64) ? "???" : "Track " + std::to_string(t);
    }
    return result;
  }();
  return captions;
}

}  // namespace

int TrackGroupOf(int track) {
  for (std::size_t g = 0; g < kTrackGroups.size(); ++g) {
    const auto& tracks = kTrackGroups[g].tracks;
    // The lists are in display order, not sorted, so the search is linear; track 65 is found in
    // group 5.
    if (std::find(tracks.begin(), tracks.end(), track) != tracks.end()) {
      return static_cast<int>(g);
    }
  }
  return -1;
}

std::string_view TrackCaption(int track) {
  // Must come before the cast, which would turn -1 into a huge index.
  if (track < 0 || track > kLastTrack) {
    return {};
  }
  return Captions()[static_cast<std::size_t>(track)];
}

}  // namespace vt2
