/// The parent dashboard's figures. Times are in milliseconds.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

/// `productId` contains "video" for a song and "book" for a book.
TESSLO_UNIT(DashBoardFavoriteContent, (std::string, productId), (int, completedTrials),
            (int64_t, masterDataContentId));

TESSLO_REPLY(GADashBoardAppprogressAck, DASHBOARD_GA_APPPROGRESS, (int64_t, timeSpentLastWeek),
             (int64_t, timeSpentLastMonth), (int64_t, timeSpentCurrentWeek),
             (int64_t, timeSpentCurrentMonth), (double, appProgress),
             (std::vector<int>, completedContents), (int64_t, lastMetricCreateTime),
             (std::vector<DashBoardFavoriteContent>, favoriteContents));
TESSLO_TOKEN_REQUEST(GADashBoardAppprogressReq, GADashBoardAppprogressAck, (std::string, profId),
                     (std::string, appId));

}  // namespace tesslo
