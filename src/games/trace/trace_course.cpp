/*
 * Counts strokes 0 to indexMax twice: with indexMax 2, six strokes are traced before Finished,
 * which then repeats.
 */
#include "games/trace/trace_course.h"

namespace tesslo {

TraceCourse::Next TraceCourse::NextStep() {
  if (isFinished) return Next::Finished;
  if (index < indexMax) {
    ++index;
    return Next::Stroke;
  }
  if (mode == 0) {
    mode = 1;
    index = 0;
    return Next::SecondPass;
  }
  isFinished = true;
  return Next::Finished;
}

}  // namespace tesslo
