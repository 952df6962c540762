/*
 * Checks two small records directly, without the app or the service: when a stored sign-in
 * expires, and when a launcher's authentication counts as complete or as a match.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "service/accounts/account_info.h"
#include "shell/kids_apps_message.h"

namespace tesslo {
namespace {

TEST(LegacyRecord, ExpiresFromTheFifteenthWholeDayAfterItsSignIn) {
  constexpr int64_t kHour = int64_t{60} * 60 * 1000;
  constexpr int64_t kDay = 24 * kHour;
  AccountInfo record(Account{.email = "a@example.com"});
  EXPECT_FALSE(record.IsExpired());
  // 14 days and 23 hours hold 14 whole days, so the record is still good. The missing hour keeps
  // the time the test itself takes from tipping the count to 15.
  record.signInDate = Clock::UnixMilliseconds() - (14 * kDay + 23 * kHour);
  EXPECT_FALSE(record.IsExpired());
  record.signInDate = Clock::UnixMilliseconds() - 15 * kDay;
  EXPECT_TRUE(record.IsExpired());
  EXPECT_FALSE(record.IsNullOrEmpty());
  record.Reset();
  EXPECT_TRUE(record.IsNullOrEmpty());
  EXPECT_FALSE(record.IsExpired());
}

TEST(LauncherAuthentication, NeedsBothTheAccountAndItsTokenAndMatchesNoEmptyId) {
  const KidsAppAuthentication none;
  EXPECT_FALSE(none.IsSameAccountID(""));
  EXPECT_FALSE(none.HasAccountInfo());
  EXPECT_FALSE(KidsAppAuthentication{.accountId = "a"}.HasAccountInfo());
  EXPECT_FALSE(KidsAppAuthentication{.refreshToken = "r"}.HasAccountInfo());
  const KidsAppAuthentication both{.accountId = "a", .refreshToken = "r"};
  EXPECT_TRUE(both.HasAccountInfo());
  EXPECT_TRUE(both.IsSameAccountID("a"));
  EXPECT_FALSE(both.IsSameAccountID("A"));
}

}  // namespace
}  // namespace tesslo
