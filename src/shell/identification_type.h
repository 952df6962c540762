/// The apps of the family. A member's name is that app's key in the master tables.
#pragma once

#include "engine/core/describe.h"

namespace tesslo {

// clang-format off
BOOST_DEFINE_ENUM_CLASS(IdentificationType,
  Flotters, Tunelet, Pagewick, Chimsy, Tesslo, WuzzTalk, WuzzSound, WuzzRead, WuzzStem, Chimsy2,
  Blinkets, Drizzlet, Globbin, Ringabout, Keltrune, Bramwyn, Mindlark, Yammerline, Toddlemark,
  WuzzTalk1, WuzzTalk2, Fennicle, Grottamo, Lofthane, Numbrel, Tunelet_Crateview,
  Pagewick_Crateview, Tesslo2_Nature, Tesslo2_Stem, Pindora, WuzzamoStories, FennicleESL,
  GrottamoESL, LofthaneESL, YammerlineESL, MindlarkESL, ToddlemarkESL, Blinkets2, Portalo,
  Refreshel)
// clang-format on

}  // namespace tesslo
