/*
 * Blends clips through channels, one for each distinct property that a bound clip moves. Bind
 * resolves a clip's tracks to channels and must come before that clip is sampled; then follow the
 * AddLayer calls, lowest layer first, and one Write. A layer gathers its changes against the value
 * left by the layers below and adds them at its end.
 */
#include "engine/anim/pose_mixer.h"

namespace tesslo {
namespace {

Object* FindTarget(Object& root, const std::string& path) {
  if (path.empty()) return &root;
  if (Object* child = root.FindChild(path)) return child;
  // The path now counts as a bare name at any depth, and the first match wins.
  for (Object* object : root.Subtree(Search::All)) {
    if (object->name == path) return object;
  }
  return nullptr;
}

unsigned PlacesOf(const AnimationTrack& track, const PropertyName& name) {
  if (name.place) return 1u << *name.place;
  // Keys that give only x and y leave z alone.
  const size_t given = track.keys.front().size() - 1;
  // Two numbers give binary 11, x and y; a single one covers the full width, 111 for a width of 3.
  return (1u << (given == 1 ? name.width : given)) - 1;
}

Vec4 Mask(unsigned places) {
  return Vec4(places & 1, places >> 1 & 1, places >> 2 & 1, places >> 3 & 1);
}

}  // namespace

void PoseMixer::Bind(Object& root, const AnimationClip& clip) {
  // A second Bind of a clip does nothing. The clip must live as long as it is sampled, since
  // pointers to its tracks are kept.
  const auto [entry, isNew] = clips_.try_emplace(&clip);
  if (!isNew) return;
  for (const AnimationTrack& track : clip.tracks) {
    const PropertyName name = PropertyName::Parse(track.property);
    // One clip may serve several figures, not all of which have every part.
    Object* object = FindTarget(root, track.path);
    const auto property = object ? AnimatedProperty::Find(*object, name) : std::nullopt;
    if (!property) continue;
    const size_t channel =
        std::ranges::find(channels_, *property, &Channel::property) - channels_.begin();
    if (channel == channels_.size()) channels_.push_back({*property, property->Get()});
    entry->second.push_back({&track, channel, PlacesOf(track, name)});
  }
}

void PoseMixer::Add(const BoundTrack& bound, const Sample& sample) {
  Channel& channel = channels_[bound.channel];
  Vec4 value = bound.track->Sample(sample.time);
  if (bound.track->relative) {
    value = channel.property.IsScale() ? channel.rest * value : channel.rest + value;
  }
  // `value` stays fixed until the layer ends, so the order of samples does not matter: over 2,
  // samples of 4 at weight 0.75 and 10 at 0.25 add 1.5 and 2, giving 5.5.
  channel.change += (value - channel.value) * Mask(bound.places) * sample.weight;
  channel.moved |= bound.places;
}

void PoseMixer::AddLayer(std::span<const Sample> samples) {
  for (const Sample& sample : samples) {
    if (!sample.clip || sample.weight <= 0) continue;
    for (const BoundTrack& bound : clips_[sample.clip]) Add(bound, sample);
  }
  for (Channel& channel : channels_) channel.value += std::exchange(channel.change, Vec4(0));
}

void PoseMixer::Write() {
  for (Channel& channel : channels_) {
    // The next round starts from rest again, so a place that is only in `movedBefore` gets its
    // rest value here.
    const Vec4 value = std::exchange(channel.value, channel.rest);
    const unsigned places = channel.moved | channel.movedBefore;
    channel.movedBefore = std::exchange(channel.moved, 0);
    if (places == 0) continue;
    // Angles read back from a rotation need not be the ones that made it, so they are not mixed.
    const Vec4 current = channel.property.IsRotation() ? value : channel.property.Get();
    channel.property.Set(value * Mask(places) + current * Mask(~places));
  }
}

}  // namespace tesslo
