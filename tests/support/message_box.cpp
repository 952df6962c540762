/*
 * Waits for the message box, then finds its message among the objects that the driver sees.
 */
#include "tests/support/message_box.h"

#include <gtest/gtest.h>

#include "shell/message_box_popup.h"
#include "tools/drive/view.h"

namespace tesslo {

std::string MessageBoxText(Driver& app) {
  EXPECT_TRUE(app.StepUntil(MessageBoxPopup::IsShowing)) << "no box came";
  app.Step(0.3);
  for (const SeenObject& seen : app.Look().objects) {
    if (seen.path.ends_with("MessageBox/Dialog/Panel/Body/Message")) return seen.text;
  }
  // Also reached when no box came, since the failed expectation above does not stop the function.
  return "";
}

}  // namespace tesslo
