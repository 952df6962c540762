// Version check, regions, terms and signed addresses. None of them needs an account.

#include "engine/store/digest.h"
#include "service/messages/startup_messages.h"
#include "tools/service/course.h"
#include "tools/service/operations.h"
#include "tools/service/signed_files.h"

namespace tesslo::server {
namespace {

template <class Request>
void Acknowledge(State&, const Request&) {}

/// The phase names the master database that the app will ask for, so the content decides it.
VersionCheckGetRegionsAck ListRegions(State& state, const VersionCheckGetRegionsReq& request) {
  const std::optional<Course> course = Course::Find(state.contentDir);
  VersionCheckGetRegionsAck reply{.phase = course ? course->Phase() : request.phase};
  for (const Region& region : state.regions) {
    const std::string address = state.baseUrl + Region::PathOf(EscapeUrl(region.name));
    reply.regionURLs.push_back({region.name, address, address + "datacollection/"});
  }
  return reply;
}

AcceptTermsInfoAck GetTerms(State& state, const AcceptTermsInfoReq& request) {
  Statement row = state.database.Query(
      "SELECT privacy_policy, terms_of_service, data_privacy, accepted FROM terms "
      "WHERE device = ? AND app = ?",
      request.uId, request.appIdentificationMid);
  if (!row.Next()) return {};
  return {.IsExistHistory = true,
          .privacyPolicy = row.Integer(0) != 0,
          .termsOfService = row.Integer(1) != 0,
          .dataPrivacy = row.Integer(2) != 0,
          .acceptTm = row.Integer(3)};
}

void SaveTerms(State& state, const AcceptTermsSaveReq& request) {
  Require(!request.uId.empty(), ErrCode::SYS_PARAM_REQUIRED);
  state.database.Execute("INSERT OR REPLACE INTO terms VALUES(?, ?, ?, ?, ?, ?)", request.uId,
                         request.appIdentificationMid, request.privacyPolicy,
                         request.termsOfService, request.dataPrivacy, state.Now());
}

/// The token is not looked at: guests download too, and so does a start-up before its refresh.
GABucketAssetSignedURLAck SignAddresses(State& state, const GABucketAssetSignedURLReq& request) {
  GABucketAssetSignedURLAck reply;
  for (const std::string& path : request.paths)
    reply.signedURLs.push_back(SignedFiles::Sign(state, path));
  return reply;
}

}  // namespace

void AddStartUpOperations(Operations& operations) {
  operations.Add(Acknowledge<PingReq>);
  operations.Add(Acknowledge<embed_VersionCheckReq>);
  operations.Add(ListRegions);
  operations.Add(GetTerms);
  operations.Add(SaveTerms);
  operations.Add(SignAddresses);
}

}  // namespace tesslo::server
