/*
 * Plays a Wi-Fi radio in memory: a fixed list of access points in range, and a list of known
 * networks that callers add, enable and remove by id. `joinedId_` names the network in use, and
 * Settle corrects it after changes that could cut the connection. It therefore is either
 * kNoNetwork or an enabled network whose name and password match a point in range, which
 * KnownNetworks relies on. Joining a chosen network takes EnableNetwork with `prefer`, then
 * Reconnect.
 */
#include "engine/device/simulated_wifi.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"

namespace tesslo {
namespace {

constexpr int kChannelMegahertz = 2437;

std::string CapabilitiesOf(const AccessPoint& point) {
  if (!point.capabilities.empty()) return point.capabilities;
  return point.password.empty() ? "[ESS]" : "[WPA2-PSK-CCMP][ESS]";
}

}  // namespace

std::vector<AccessPoint> WifiSetup::SampleNetworks() {
  return {{"Library", "", -66},
          {"Classroom", "crayons123", -81},
          {"Home", "sunflower", -48},
          {"", "unlisted", -70},
          {"Corner Cafe", "", -88},
          {"Classroom", "crayons123", -58},
          {"Attic", "thirteenchars", -76, "[WEP][ESS]"}};
}

SimulatedWifi::SimulatedWifi(WifiSetup setup) : inRange_(std::move(setup.networks)) {
  const auto point = std::ranges::find(inRange_, setup.joined, &AccessPoint::ssid);
  // Comes before SetEnabled, because AddNetwork refuses while the radio is off.
  if (point != inRange_.end()) EnableNetwork(AddNetwork(point->ssid, point->password), false);
  SetEnabled(setup.enabled);
}

// Null while the radio is off, which makes enabling, disabling and removing fail then too.
SimulatedWifi::Entry* SimulatedWifi::Find(int id) {
  const auto entry = std::ranges::find(known_, id, &Entry::id);
  return isOn_ && entry != known_.end() ? &*entry : nullptr;
}

// The strongest point with the entry's name and password, or null. Of the two "Classroom" samples,
// at -81 and -58, it picks the one at -58.
const AccessPoint* SimulatedWifi::Reach(const Entry* entry) const {
  if (!entry || !entry->isEnabled) return nullptr;
  const AccessPoint* best = nullptr;
  for (const AccessPoint& point : inRange_) {
    const bool letsIn = point.ssid == entry->ssid && point.password == entry->password;
    if (letsIn && (!best || point.levelDbm > best->levelDbm)) best = &point;
  }
  return best;
}

// Built from the place in `inRange_`, counted from 1, so `point` must be an element of that list
// and not a copy. The third one gets 02:00:00:00:00:03.
std::string SimulatedWifi::AddressOf(const AccessPoint& point) const {
  return fmt::format("02:00:00:00:00:{:02x}", &point - inRange_.data() + 1);
}

// Keeps a connection that still works. Otherwise it joins the last reachable entry of `known_`, as
// the loop goes on after a match, or none.
void SimulatedWifi::Settle() {
  if (Reach(Find(joinedId_))) return;
  joinedId_ = kNoNetwork;
  for (const Entry& entry : known_) {
    if (isOn_ && Reach(&entry)) joinedId_ = entry.id;
  }
}

bool SimulatedWifi::SetEnabled(bool isEnabled) {
  isOn_ = isEnabled;
  Settle();
  return true;
}

std::vector<WifiSighting> SimulatedWifi::ScanResults() {
  std::vector<WifiSighting> sightings;
  if (!isOn_) return sightings;
  for (const AccessPoint& point : inRange_) {
    sightings.push_back({point.ssid, AddressOf(point), CapabilitiesOf(point), kChannelMegahertz,
                         point.levelDbm, static_cast<int64_t>(Clock::RealTime() * 1e6)});
  }
  return sightings;
}

std::vector<KnownWifi> SimulatedWifi::KnownNetworks() {
  using enum KnownWifi::Status;
  std::vector<KnownWifi> networks;
  for (const Entry& entry : known_) {
    if (entry.id == joinedId_) {
      // Reach cannot be null here, since a joined network is reachable.
      networks.push_back({entry.id, entry.ssid, AddressOf(*Reach(&entry)), Current});
    } else {
      networks.push_back({entry.id, entry.ssid, {}, entry.isEnabled ? Enabled : Disabled});
    }
  }
  return networks;
}

int SimulatedWifi::AddNetwork(const std::string& ssid, const std::string& password) {
  if (!isOn_ || ssid.empty()) return kNoNetwork;
  // Ids only count up, so that of a removed network is not given out again.
  known_.push_back({nextId_, ssid, password});
  return nextId_++;
}

bool SimulatedWifi::RemoveNetwork(int id) {
  // Disabling first moves the connection elsewhere, so `joinedId_` never names an erased entry.
  if (!DisableNetwork(id)) return false;
  std::erase_if(known_, [id](const Entry& entry) { return entry.id == id; });
  return true;
}

bool SimulatedWifi::EnableNetwork(int id, bool prefer) {
  Entry* entry = Find(id);
  if (!entry) return false;
  entry->isEnabled = true;
  // Only noted here; the switch happens in Reconnect.
  if (prefer) preferredId_ = id;
  return true;
}

bool SimulatedWifi::DisableNetwork(int id) {
  Entry* entry = Find(id);
  if (!entry) return false;
  entry->isEnabled = false;
  Settle();
  return true;
}

// The network stays enabled, so a later Settle may join it again.
bool SimulatedWifi::Disconnect() {
  joinedId_ = kNoNetwork;
  return isOn_;
}

// The preference counts for one call. If the wanted network is out of reach, Settle may join
// another, and the result is still false.
bool SimulatedWifi::Reconnect() {
  const int wantedId = std::exchange(preferredId_, kNoNetwork);
  if (wantedId != kNoNetwork) joinedId_ = wantedId;
  Settle();
  return IsJoined() && (wantedId == kNoNetwork || joinedId_ == wantedId);
}

int SimulatedWifi::SignalDbm() {
  const AccessPoint* point = Reach(Find(joinedId_));
  return point ? point->levelDbm : kNoSignalDbm;
}

}  // namespace tesslo
