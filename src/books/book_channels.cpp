/*
 * Hands out channels by a busy flag and a generation number, both of which must match before a
 * hold can free its channel.
 */
#include "books/book_channels.h"

namespace tesslo {

BookChannels::Hold BookChannels::Take() {
  int chosen = 0;
  for (int i = 0; i < kChannelCount; ++i) {
    if (!channels_[i].isBusy) {
      chosen = i;
      break;
    }
  }
  Channel& channel = channels_[chosen];
  channel.isBusy = true;
  // Taking over busy channel 0 at generation 4 makes it 5, so the former holder's 4 no longer
  // matches.
  ++channel.generation;
  return {chosen, channel.generation};
}

bool BookChannels::Release(Hold hold) {
  if (hold.channel < 0 || hold.channel >= kChannelCount) return false;
  Channel& channel = channels_[hold.channel];
  if (!channel.isBusy || channel.generation != hold.generation) return false;
  channel.isBusy = false;
  return true;
}

void BookChannels::ReleaseAll() {
  for (Channel& channel : channels_) channel.isBusy = false;
}

bool BookChannels::IsFree(int channel) const {
  return channel >= 0 && channel < kChannelCount && !channels_[channel].isBusy;
}

}  // namespace tesslo
